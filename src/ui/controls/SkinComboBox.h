// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

#include <cstdint>

#include "skin/SkinLooks.h"

// A drop-down list drawn from a `Button` record: the strip holds the closed box, arrow included,
// for each state of the record's StateLayout (normal, pressed while the list is open, disabled,
// hover), drawn over the parent's picture and nine-sliced by RoundSize, whose width is the
// arrow's part at the right. The chosen entry is written between the left edge and the arrow in
// the record's font, colours and Format. The box is as high as the picture. Without a record it
// is a plain combo box.
class SkinComboBox : public QComboBox {
    Q_OBJECT

  public:
    // Room between the left edge and the text (pixels).
    static constexpr int kTextIndent = 6;

    explicit SkinComboBox(QWidget* parent = nullptr);
    ~SkinComboBox() override;

    // False, keeping what was resolved, when the record, its font or its image is missing.
    bool ApplyComboStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    const ButtonLook& Look() const { return look_; }
    bool IsSkinned() const { return !look_.image.isNull(); }

    bool IsHovering() const { return hovering_; }
    bool IsListOpen() const { return listOpen_; }
    // The frame drawn for the current state and its place in the strip.
    int FrameIndex() const;
    QRect FrameSource() const;
    // Where the chosen entry's text is written.
    QRect TextBox() const;

    void showPopup() override;
    void hidePopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::uint32_t State() const;

    bool hovering_ = false;
    bool listOpen_ = false;
    std::uint32_t styleId_ = 0;
    ButtonLook look_;
};
