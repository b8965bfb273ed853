// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QEvent;
class QWidget;

// A window that hosts the tooltips of its skinned controls: a control registers its text with
// its parent when the parent is a host, and otherwise sets it on itself.
class ToolTipHost {
  public:
    virtual void AddTool(QWidget* control, const QString& text) = 0;
    virtual void DelTool(QWidget* control) = 0;

  protected:
    ~ToolTipHost() = default;
};

// Registers or removes a control's tooltip text with its parent host, or on the control itself.
void RegisterToolTip(QWidget* control, const QString& text);
void RemoveToolTip(QWidget* control);

// One control's tooltip as registered with its host: re-registered when the control moves to
// another parent, removed with the control. Controls keep one as a member.
class ControlToolTip {
  public:
    explicit ControlToolTip(QWidget* control) : control_(control) {}
    ~ControlToolTip();
    ControlToolTip(const ControlToolTip&) = delete;
    ControlToolTip& operator=(const ControlToolTip&) = delete;

    // The text to show, or none to remove the tooltip.
    void Set(const std::optional<QString>& text);
    // To be called from the control's changeEvent.
    void OnChangeEvent(const QEvent* event);

  private:
    void Register();
    void Remove();

    QWidget* control_;
    std::optional<QString> text_;
    bool registered_ = false;
};
