// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include <cstdint>

#include "skin/ButtonPainter.h"
#include "skin/SkinLooks.h"
#include "ui/controls/HoverTracker.h"
#include "ui/controls/ToolTipHost.h"

// A push, check or radio button drawn from a `Button` record: one image holds a strip of frames,
// one per visual state (two per state, unchecked and checked, for check and radio buttons). The
// button picks the frame for its state, draws it over its parent's picture and writes its text
// over it. Clicks reach the parent as the usual clicked() signal; the check state is set before.
class SkinButton : public QPushButton {
    Q_OBJECT

  public:
    enum Kind { kPush, kCheck, kRadio };

    explicit SkinButton(Kind kind = kPush, QWidget* parent = nullptr);
    SkinButton(const QString& text, Kind kind, QWidget* parent = nullptr);
    ~SkinButton() override;

    // Takes the look of the `Button` record: false, keeping what was resolved, when the record,
    // its font or its image is missing.
    bool ApplyButtonStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    const ButtonLook& Look() const { return look_; }
    bool IsSkinned() const { return !look_.image.isNull(); }

    Kind ButtonKind() const { return kind_; }
    // A check or radio button drawn as a push button: image fills it, text over it.
    void SetPushLike(bool pushLike);
    bool IsPushLike() const { return pushLike_; }
    // Whether a click changes the check state itself (check: toggles; radio: checks the button
    // and clears the rest of its group). On by default.
    void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
    bool AutoCheck() const { return autoCheck_; }

    // 1 = checked. Setting the value the button already has does not repaint it.
    int GetCheck() const { return isChecked() ? 1 : 0; }
    void SetCheck(int check) { setChecked(check == 1); }

    bool IsHovering() const { return hover_.IsHovering(); }
    // The frame drawn for the current state and its place in the image.
    int FrameIndex() const;
    QRect FrameSource() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;

  private:
    // How the button is to be drawn now.
    ButtonFace Face() const;
    void UpdateToolTip();
    void PaintUnskinned(QPainter& painter);

    Kind kind_;
    bool pushLike_ = false;
    bool autoCheck_ = true;
    HoverTracker hover_{this};
    ControlToolTip tip_{this};
    std::uint32_t styleId_ = 0;
    ButtonLook look_;
};
