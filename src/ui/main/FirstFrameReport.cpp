// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/FirstFrameReport.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>

#include "capture/CaptureWnd.h"

namespace {

// Parented to the preview, so it is destroyed with the preview; then() is never called in that
// case.
class FirstFrameWatcher : public QObject {
  public:
    FirstFrameWatcher(CCaptureWnd* preview, std::function<void()> then)
        : QObject(preview), preview_(preview), then_(std::move(then)) {
        preview_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The frame the preview holds at a paint is the one it draws.
        if (watched == preview_ && event->type() == QEvent::Paint &&
            !preview_->CurrentFrame().isNull()) {
            // The filter is removed at once, so only the first paint with a frame schedules
            // then().
            preview_->removeEventFilter(this);
            // After the paint itself.
            QTimer::singleShot(0, preview_, std::move(then_));
            // then_ was already moved into the timer, so deleting the watcher later does not drop
            // it.
            deleteLater();
        }
        // Always false: the paint itself goes on unchanged.
        return false;
    }

  private:
    CCaptureWnd* preview_;
    std::function<void()> then_;
};

}  // namespace

void WhenFirstFramePainted(QWidget* preview, std::function<void()> then) {
    auto* capture = qobject_cast<CCaptureWnd*>(preview);
    // A preview that is not a CCaptureWnd installs nothing, and then() is never called.
    if (capture == nullptr) {
        return;
    }
    new FirstFrameWatcher(capture, std::move(then));
}

void ReportFirstFramePainted(QWidget* preview) {
    // Only the exact value "1" turns the report on.
    if (qEnvironmentVariable("ZEMRA_REPORT_FIRST_FRAME") == "1") {
        WhenFirstFramePainted(preview, [] {
            std::fputs("zemra: first frame painted\n", stdout);
            // Flushing puts the line out at once even when standard output is a pipe.
            std::fflush(stdout);
        });
    }
}
