#include "ui/main/FirstFrameReport.h"

#include <QEvent>

#include <cstdio>

#include "capture/CaptureWnd.h"

namespace {

class FirstFrameWatcher : public QObject {
  public:
    explicit FirstFrameWatcher(CCaptureWnd* preview) : QObject(preview), preview_(preview) {
        preview_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The frame the preview holds at a paint is the one it draws.
        if (watched == preview_ && event->type() == QEvent::Paint &&
            !preview_->CurrentFrame().isNull()) {
            std::fputs("zemra: first frame painted\n", stdout);
            std::fflush(stdout);
            preview_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    CCaptureWnd* preview_;
};

}  // namespace

void ReportFirstFramePainted(QWidget* preview) {
    auto* capture = qobject_cast<CCaptureWnd*>(preview);
    if (capture != nullptr && qEnvironmentVariable("ZEMRA_REPORT_FIRST_FRAME") == "1") {
        new FirstFrameWatcher(capture);
    }
}
