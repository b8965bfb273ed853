// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <cstdint>

#include "skin/SkinLooks.h"
#include "ui/controls/HoverTracker.h"
#include "ui/controls/ToolTipHost.h"

// A text drawn from a `Static` record over its parent's picture; with `Style` bit 0 it acts as a
// link (hand cursor, clicked()), with bit 1 it turns the hover colour under the mouse, with bit 2
// it shows the record's tooltip text. Without a record it is a plain label.
class SkinStatic : public QLabel {
    Q_OBJECT

  public:
    explicit SkinStatic(QWidget* parent = nullptr);
    explicit SkinStatic(const QString& text, QWidget* parent = nullptr);
    ~SkinStatic() override;

    // False, keeping what was resolved, when the record or its font is missing.
    bool ApplyStaticStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    const StaticLook& Look() const { return look_; }
    bool IsSkinned() const { return styleId_ != 0; }

    void SetVisited(bool visited);
    bool IsVisited() const { return visited_; }
    bool IsHovering() const { return hover_.IsHovering(); }
    // The colour the text is drawn in now: hover, visited, normal or disabled.
    QColor TextColour() const;

  signals:
    // A click on a link.
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void UpdateToolTip();

    bool visited_ = false;
    HoverTracker hover_{this};
    ControlToolTip tip_{this};
    bool pressed_ = false;
    std::uint32_t styleId_ = 0;
    StaticLook look_;
};
