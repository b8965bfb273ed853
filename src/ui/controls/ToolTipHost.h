#pragma once

class QString;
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
