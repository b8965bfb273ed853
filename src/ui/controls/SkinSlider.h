// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>

#include <cstdint>
#include <memory>

#include "skin/SkinLooks.h"

class QStyle;

// A slider that keeps all of its behaviour (range, keyboard, dragging, value changes) and only
// draws differently: a channel image stretched along the groove and a thumb image with one frame
// per visual state (hover and pressed included), both over its parent's picture.
class SkinSlider : public QSlider {
    Q_OBJECT

  public:
    explicit SkinSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    ~SkinSlider() override;

    // False, keeping what was resolved, when the record or one of its images is missing.
    bool ApplySliderStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    bool IsSkinned() const { return !look_.channel.isNull() && !look_.thumb.isNull(); }

    bool IsHovering() const { return hovering_; }
    bool IsPressed() const { return pressed_; }
    QRect ThumbRect() const;
    QRect ChannelRect() const;
    // The thumb frame drawn for the current state and its place in the thumb image.
    int ThumbFrameIndex() const;
    QRect ThumbSource() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int ThumbFrameWidth() const;
    // The thumb's visual state (a SkinStateBit).
    std::uint32_t ThumbState() const;
    void SetHovering(bool hovering);

    bool pressed_ = false;
    bool hovering_ = false;
    std::uint32_t styleId_ = 0;
    SliderLook look_;
    // Outlives nothing that uses it: the slider's style falls back to the application's once
    // this is gone.
    std::unique_ptr<QStyle> style_;
};
