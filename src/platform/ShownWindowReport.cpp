// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShownWindowReport.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

class ShownWindowWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Sees every event in the application. Only Show events of top-level widgets are reported, and
    // returning false lets each event go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            const QByteArray line =
                "zemra: window shown: " + static_cast<QWidget*>(watched)->windowTitle().toUtf8() +
                "\n";
            // Flushed at once, so a test reading the pipe gets the line without waiting for the
            // buffer to fill.
            std::fputs(line.constData(), stdout);
            std::fflush(stdout);
        }
        return false;
    }
};

}  // namespace

void ReportShownWindows() {
    if (qApp != nullptr && qEnvironmentVariable("ZEMRA_REPORT_WINDOWS") == "1") {
        // The watcher is a child of qApp, which deletes it.
        qApp->installEventFilter(new ShownWindowWatcher(qApp));
    }
}
