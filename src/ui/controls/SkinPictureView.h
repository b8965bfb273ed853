// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

class ImageWrapper;

// Shows one picture over its parent's picture, scaled down to fit (aspect kept) and centred, or
// at its own size when it fits; an animated picture plays its frames with their own delays.
class SkinPictureView : public QWidget {
    Q_OBJECT

  public:
    explicit SkinPictureView(QWidget* parent = nullptr);
    ~SkinPictureView() override;

    // Shows picture (null clears the view). The view deletes it later when keepOwnership is
    // false; otherwise the caller keeps it alive while it is shown. The old picture is deleted if
    // the view owned it.
    void SetPicture(ImageWrapper* picture, bool keepOwnership);
    void SetPicture(std::unique_ptr<ImageWrapper> picture);
    const ImageWrapper* Picture() const { return picture_; }

    int FrameCount() const { return frameCount_; }
    int CurrentFrame() const;
    bool IsAnimating() const { return timer_.isActive(); }
    // How long the current frame stays (milliseconds); 0 when nothing plays.
    int CurrentFrameDelayMs() const { return timer_.isActive() ? timer_.interval() : 0; }
    // Where the picture is drawn, in the view's coordinates.
    QRect PictureRect() const;

    // A frame without a delay of its own stays this long.
    static constexpr int kDefaultFrameDelayMs = 100;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int FrameDelayMs(int frame) const;
    void ShowNextFrame();
    void Release();

    ImageWrapper* picture_ = nullptr;
    bool owned_ = false;
    int frameCount_ = 0;
    int nextFrame_ = 0;
    QTimer timer_;
};
