// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ShootingSequence.h"

#include <QBuffer>
#include <QImage>

#include <cerrno>

#include "base/PlaySoundFile.h"
#include "base/Settings.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureWnd.h"
#include "imaging/ApplyWatermark.h"
#include "imaging/FindEncoderClsid.h"
#include "imaging/ToImageObject.h"
#include "modules/imagelib/ImageObject.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "skin/LoadImageFile.h"
#include "skin/SkinManager.h"
#include "ui/main/FlashWindow.h"
#include "ui/main/PictureCommands.h"
#include "ui/main/ShotTimer.h"
#include "ui/photos/NewPictureFile.h"
#include "ui/photos/PictureNames.h"
#include "ui/photos/ShootBar.h"
#include "ui/photos/ThumbStrip.h"

namespace {

// The skin's own watermark, for watermark kind 1.
constexpr std::uint32_t kSkinWatermarkImage = 10102;

// A photo as a JPEG file in memory, at the encoder's default quality; errno-like error when
// there is no JPEG encoder.
int EncodeJpeg(const QImage& picture, QByteArray* bytes) {
    // Returns 0 on success, ENOTSUP without a JPEG encoder, ENOMEM when encoding fails.
    EncoderClsid jpeg;
    if (FindEncoderClsid(QStringLiteral("image/jpeg"), &jpeg) < 0) {
        return ENOTSUP;
    }
    return EncodeImage(picture, jpeg, bytes) ? 0 : ENOMEM;
}

}  // namespace

// The series drives the shots through the timer and calls RequestNextShot for each one.
ShootingSequence::ShootingSequence(const Parts& parts, Services& services)
    : parts_(parts),
      services_(services),
      timer_(std::make_unique<QtShotTimer>()),
      series_(*timer_, [this] { RequestNextShot(); }),
      animation_(MakeImageObject()) {}

ShootingSequence::~ShootingSequence() {
    // Ends any running series before the members are destroyed.
    series_.End();
}

void ShootingSequence::SetTimer(std::unique_ptr<ShotTimer> timer) {
    // The series is pointed at the new timer before the move assignment destroys the old one it
    // still refers to.
    series_.SetTimer(*timer);
    timer_ = std::move(timer);
}

void ShootingSequence::StartSeries(int shotMode) {
    // In emoticon mode the animation is emptied and given room for a full series of frames before
    // the first shot.
    if (shotMode == kModeEmoticon) {
        animation_->ReleasePicture();
        animation_->ReleaseFrames();
        animation_->SetKeepFrames(1);
        animation_->ReserveFrames(ShotSeries::kShotsPerSeries, 0);
    }
    series_.Start(shotMode);
}

void ShootingSequence::RequestNextShot() {
    // The panel leaves Busy when the series is cut short (a camera change, another effect).
    if (!parts_.capture->CameraAvailable() || parts_.shootBar->GetState() != ShootBarState::Busy) {
        series_.End();
        return;
    }
    // The picture comes back through OnPhotoCaptured.
    parts_.capture->RequestSnapshot();
}

void ShootingSequence::Abort() {
    series_.End();
}

void ShootingSequence::OnPhotoCaptured(std::unique_ptr<ImageWrapper> shot) {
    // Three checks drop a shot: a series that has ended, a panel that has left Busy, and an empty
    // or null picture, which also returns the centre to live view.
    if (!series_.IsActive()) {
        // Asked for by a series that has ended since.
        return;
    }
    if (parts_.shootBar->GetState() != ShootBarState::Busy) {
        series_.End();
        return;
    }
    if (!shot || shot->IsNull()) {
        EndAtLiveView();
        return;
    }
    Announce();
    // The image is copied out and the wrapper released before any encoding.
    const QImage frame = shot->image();
    shot.reset();
    if (series_.Mode() == kModeEmoticon) {
        TakeEmoticonFrame(frame);
    } else {
        TakePhoto(frame);
    }
}

void ShootingSequence::Announce() {
    // The flash window is made on the first shot and reused after that.
    if (!flash_) {
        flash_ = std::make_unique<FlashWindow>(parts_.window);
    }
    flash_->Flash();
    parts_.shootBar->CountShot();
    // The sound plays only when the sound switch is on.
    if (GetSoundSwitch() != 0) {
        PlaySoundFile(*services_.sound, QStringLiteral("paizhao.wav"));
    }
    flash_->Close();
}

void ShootingSequence::TakePhoto(const QImage& shot) {
    const QString folder = GetPhotoFolder(true);
    QByteArray bytes;
    int error = EncodeJpeg(shot, &bytes);
    const NewPictureFile photo =
        error == 0 ? WriteNewPictureFile(folder, kPhotoExtension, bytes) : NewPictureFile{};
    if (!photo.ok()) {
        SaveFailed(false, folder, error != 0 ? error : photo.error);
        return;
    }
    parts_.pictures->AddToStrip(shot, photo.path, true);
    if (series_.Mode() == kModeContinuous) {
        // In continuous mode each photo is also placed on the sheet at its index in the series.
        sheet_.Place(shot, series_.ShotIndex());
    }
    // Until the last shot of the series, nothing more happens here.
    if (!series_.ShotDone()) {
        return;
    }
    if (series_.Mode() == kModeContinuous) {
        // Above the fourth photo's number, so that the sheet follows its photos.
        error = EncodeJpeg(sheet_.Image(), &bytes);
        const NewPictureFile sheet =
            error == 0 ? WriteNewPictureFile(folder, kPhotoExtension, bytes, photo.number + 1)
                       : NewPictureFile{};
        if (!sheet.ok()) {
            SaveFailed(false, folder, error != 0 ? error : sheet.error);
            return;
        }
        parts_.pictures->AddToStrip(sheet_.Image(), sheet.path, true);
    }
    // Shows the last picture added: the sheet in continuous mode, otherwise the photo just taken.
    parts_.pictures->ShowSelectedPicture();
}

void ShootingSequence::TakeEmoticonFrame(const QImage& shot) {
    ImageObjectPtr converted = ImageObjectFromImage(shot);
    if (!converted) {
        EndAtLiveView();
        return;
    }
    const QSize size = EmoticonSize();
    // Each frame is scaled with bicubic resampling to the emoticon size and then watermarked; a
    // missing skin mark is passed as an empty image.
    converted->ScaleTo(size.width(), size.height(), kImageResampleBicubic, kImageResampleBicubic, 0,
                       0);
    const QImage* skinMark = SkinManager::Instance().ImageOf(kSkinWatermarkImage);
    ApplyWatermark(converted.get(), GetWatermarkKind(), GetWatermarkPath(),
                   skinMark != nullptr ? *skinMark : QImage());
    const int index = series_.ShotIndex();
    // The frame slot for this shot index, from those reserved in StartSeries; without one the
    // series ends at live view.
    ImageObject* frame = animation_->FrameAt(index);
    if (frame != nullptr) {
        frame->CopyFrom(converted.get(), 1, 1, 1, 1);
        frame->PrepareAsFrame();
        frame->SetTransparentEntry(kImageNoTransparentEntry);
        frame->SetPlacement(0, 0);
        frame->SetFrameDuration(EmoticonFrameDelay());
        frame->SetFrameIndex(index);
    }
    // The converted image is released before the check, whether or not its frame was found.
    converted.reset();
    if (frame == nullptr) {
        EndAtLiveView();
        return;
    }
    if (!series_.ShotDone()) {
        return;
    }
    const QString folder = GetGifFolder(true);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded =
        animation_->ReduceToPalette(8, 1, 1) && animation_->SaveToDevice(buffer, kImageFileGif);
    const NewPictureFile gif =
        encoded ? WriteNewPictureFile(folder, kEmoticonExtension, bytes) : NewPictureFile{};
    if (!gif.ok()) {
        SaveFailed(true, folder, encoded ? gif.error : ENOMEM);
        return;
    }
    // The written file is read back to take its first frame as the thumbnail; if the read fails, a
    // null image goes to the strip unchanged.
    const std::unique_ptr<ImageWrapper> written = LoadImageFile(gif.path);
    parts_.pictures->AddToStrip(written ? written->Frames().value(0) : QImage(), gif.path, true);
    parts_.pictures->CurrentStrip().repaint();
    parts_.pictures->ShowSelectedPicture();
}

void ShootingSequence::EndAtLiveView() {
    series_.End();
    // Ends the series, turns the panel to Idle and shows the live view, in that order.
    parts_.shootBar->SetState(ShootBarState::Idle);
    parts_.pictures->ShowLiveView();
}

void ShootingSequence::SaveFailed(bool emoticon, const QString& folder, int error) {
    // The series ends and the live view returns before the message box opens.
    EndAtLiveView();
    services_.dialogs->MessageBox(parts_.window, SaveFailedMessage(emoticon, folder, error),
                                  QStringLiteral("温馨提示"), MB_OK | MB_ICONWARNING);
}
