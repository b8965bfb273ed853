// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/GalleryStart.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "capture/CaptureWnd.h"
#include "online/VorelHtmlView.h"

namespace {

class FirstFrameStart : public QObject {
  public:
    FirstFrameStart(CCaptureWnd* preview, CVorelHtmlView* gallery)
        : QObject(preview), preview_(preview), gallery_(gallery) {
        preview_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == preview_ && event->type() == QEvent::Paint &&
            !preview_->CurrentFrame().isNull()) {
            preview_->removeEventFilter(this);
            // After this paint has reached the screen.
            QTimer::singleShot(0, gallery_, [gallery = gallery_] {
                if (gallery != nullptr) {
                    gallery->Start();
                }
            });
            deleteLater();
        }
        return false;
    }

  private:
    CCaptureWnd* preview_;
    QPointer<CVorelHtmlView> gallery_;
};

}  // namespace

void StartGalleryAfterFirstFrame(CCaptureWnd* preview, CVorelHtmlView* gallery) {
    if (preview != nullptr && gallery != nullptr) {
        new FirstFrameStart(preview, gallery);
    }
}
