// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include <cstdint>

#include "skin/SkinLooks.h"

// A single-line edit box framed by a `Button` record: its strip holds a frame for each state of
// the record's StateLayout (normal, disabled, focused, hover; the focused frame wins over the
// hover frame while the box has the keyboard), drawn over the parent's picture, stretched or
// nine-sliced by RoundSize. The text is written in the record's font, in NormalColor (enabled)
// or DisableColor. Without a record it is a plain line edit.
class SkinEdit : public QLineEdit {
    Q_OBJECT

  public:
    // Room between the frame and the text, left and right (pixels).
    static constexpr int kTextMargin = 5;

    explicit SkinEdit(QWidget* parent = nullptr);
    SkinEdit(const QString& text, QWidget* parent);
    ~SkinEdit() override;

    // False, keeping what was resolved, when the record, its font or its image is missing.
    bool ApplyEditStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    const ButtonLook& Look() const { return look_; }
    bool IsSkinned() const { return !look_.image.isNull(); }

    bool IsHovering() const { return hovering_; }
    // The frame drawn for the current state and its place in the strip.
    int FrameIndex() const;
    QRect FrameSource() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::uint32_t State() const;

    bool hovering_ = false;
    std::uint32_t styleId_ = 0;
    ButtonLook look_;
};
