// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <memory>

#include "imaging/ContactSheet.h"
#include "modules/imagelib/ImageObject.h"
#include "ui/main/ShotSeries.h"

class CCaptureWnd;
class CaptureSession;
class CShootBar;
class FlashWindow;
class ImageWrapper;
class PictureCommands;
class QWidget;
class ShotTimer;
struct Services;

// From the end of the countdown to the finished files: each shot flashes the screen, plays the
// shutter sound and is saved under the next free number — a JPEG per photo, after four
// continuous photos their contact sheet, after four emoticon frames one GIF — and the last
// picture is shown. A picture that cannot be saved ends the series with a message; nothing is
// then added to the strip.
class ShootingSequence {
  public:
    struct Parts {
        QWidget* window = nullptr;  // the main window: its screen flashes, it owns the messages
        CCaptureWnd* preview = nullptr;
        CaptureSession* capture = nullptr;  // the camera behind the preview
        CShootBar* shootBar = nullptr;
        PictureCommands* pictures = nullptr;
    };

    ShootingSequence(const Parts& parts, Services& services);
    ~ShootingSequence();

    // The pause between shots; tests put a timer of their own here.
    void SetTimer(std::unique_ptr<ShotTimer> timer);

    // The countdown is over: a series in the current shot mode.
    void StartSeries(int shotMode);
    // A processed frame arrived (null when the frame could not be copied).
    void OnPhotoCaptured(std::unique_ptr<ImageWrapper> shot);
    // The series stops here (the camera went, the window closes); what was saved stays.
    void Abort();

    bool IsRunning() const { return series_.IsActive(); }
    const ShotSeries& Series() const { return series_; }
    FlashWindow* Flash() const { return flash_.get(); }
    const ContactSheet& Sheet() const { return sheet_; }

  private:
    void RequestNextShot();
    void Announce();
    void TakePhoto(const QImage& shot);
    void TakeEmoticonFrame(const QImage& shot);
    // The series ends without a picture to show: back to the live view.
    void EndAtLiveView();
    void SaveFailed(bool emoticon, const QString& folder, int error);

    Parts parts_;
    Services& services_;
    std::unique_ptr<ShotTimer> timer_;
    ShotSeries series_;
    ContactSheet sheet_;
    ImageObjectPtr animation_;
    std::unique_ptr<FlashWindow> flash_;
};
