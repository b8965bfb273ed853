// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/SkinPictureView.h"

#include <QPainter>

#include <algorithm>

#include "skin/ImageWrapper.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/layout/LayoutItem.h"

SkinPictureView::SkinPictureView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every pixel itself, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single-shot: each frame restarts the timer with its own delay.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SkinPictureView::ShowNextFrame);
}

SkinPictureView::~SkinPictureView() {
    // The timer is stopped before Release, so ShowNextFrame can never run on a deleted picture.
    timer_.stop();
    Release();
}

// Deletes the picture only when the view owns it; the timer is left to the caller.
void SkinPictureView::Release() {
    if (owned_) {
        delete picture_;
    }
    picture_ = nullptr;
    owned_ = false;
    frameCount_ = 0;
    nextFrame_ = 0;
}

void SkinPictureView::SetPicture(std::unique_ptr<ImageWrapper> picture) {
    SetPicture(picture.release(), false);
}

void SkinPictureView::SetPicture(ImageWrapper* picture, bool keepOwnership) {
    timer_.stop();
    // Passing the picture already shown does not delete it; only its ownership is set again.
    if (picture != picture_) {
        Release();
    }
    picture_ = picture;
    owned_ = picture != nullptr && !keepOwnership;
    frameCount_ = picture ? picture->FrameCount() : 0;
    nextFrame_ = 0;
    // Only pictures with more than one frame animate: frame 0 is shown now, frame 1 comes after
    // frame 0's delay.
    if (frameCount_ > 1) {
        picture_->SelectActiveFrame(0);
        nextFrame_ = 1;
        timer_.start(FrameDelayMs(0));
    }
    update();
}

int SkinPictureView::CurrentFrame() const {
    return picture_ ? picture_->ActiveFrame() : 0;
}

// Delays are in centiseconds, and a missing entry counts as 0. For example, 7 gives 70 ms, and 0
// gives kDefaultFrameDelayMs.
int SkinPictureView::FrameDelayMs(int frame) const {
    const QList<int>& delaysCs = picture_->FrameDelaysCs();
    const int delayCs = frame < delaysCs.size() ? delaysCs[frame] : 0;
    // A delay of 0 would make the timer spin; such frames get a short pause instead.
    return delayCs > 0 ? delayCs * 10 : kDefaultFrameDelayMs;
}

void SkinPictureView::ShowNextFrame() {
    if (picture_ == nullptr || frameCount_ <= 1) {
        return;
    }
    const int frame = nextFrame_;
    picture_->SelectActiveFrame(frame);
    // Wraps around: with 3 frames, nextFrame_ runs 1, 2, 0, 1, and so on.
    nextFrame_ = (frame + 1) % frameCount_;
    timer_.start(FrameDelayMs(frame));
    update();
}

QRect SkinPictureView::PictureRect() const {
    if (picture_ == nullptr || picture_->IsNull()) {
        return QRect();
    }
    const int pw = picture_->width();
    const int ph = picture_->height();
    const int bw = width();
    const int bh = height();
    int w = pw;
    int h = ph;
    // A picture that fits keeps its size. Otherwise the wider-ratio side is fitted: a 400x200
    // picture in a 100x100 view has ratio 2 > 1, so w = 100 and h = trunc(200*100/400) = 50,
    // giving QRect(0, 25, 100, 50). Each side is at least 1 pixel.
    if (pw > bw || ph > bh) {
        if (double(pw) / ph > double(bw) / bh) {
            w = bw;
            h = TruncToInt(double(ph) * bw / pw);
        } else {
            h = bh;
            w = TruncToInt(double(pw) * bh / ph);
        }
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    return QRect((bw - w) / 2, (bh - h) / 2, w, h);
}

void SkinPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintParentBackground(painter, this);
    const QRect target = PictureRect();
    if (target.isEmpty()) {
        return;
    }
    // Smoothing only when scaled, so an unscaled picture is drawn pixel for pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          target.size() != picture_->image().size());
    painter.drawImage(target, picture_->image());
}
