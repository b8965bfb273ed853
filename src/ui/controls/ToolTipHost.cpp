// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ToolTipHost.h"

#include <QEvent>
#include <QString>
#include <QWidget>

void RegisterToolTip(QWidget* control, const QString& text) {
    // A null or non-host parent makes the cast yield null, so the text goes on the control itself.
    if (auto* host = dynamic_cast<ToolTipHost*>(control->parentWidget())) {
        host->AddTool(control, text);
    } else {
        control->setToolTip(text);
    }
}

void RemoveToolTip(QWidget* control) {
    // This must reach the same host the text was registered with. OnChangeEvent removes it on
    // ParentAboutToChange, while the old parent is still in place.
    if (auto* host = dynamic_cast<ToolTipHost*>(control->parentWidget())) {
        host->DelTool(control);
    } else {
        control->setToolTip(QString());
    }
}

ControlToolTip::~ControlToolTip() {
    Remove();
}

void ControlToolTip::Set(const std::optional<QString>& text) {
    // The old registration is removed first, so a changed text is registered afresh. An empty
    // optional leaves nothing registered.
    Remove();
    text_ = text;
    Register();
}

void ControlToolTip::OnChangeEvent(const QEvent* event) {
    if (event->type() == QEvent::ParentAboutToChange) {
        Remove();
    } else if (event->type() == QEvent::ParentChange) {
        Register();
    }
}

void ControlToolTip::Register() {
    // registered_ keeps a control from being added to a host twice or removed when it was never
    // added.
    if (text_ && !registered_) {
        RegisterToolTip(control_, *text_);
        registered_ = true;
    }
}

void ControlToolTip::Remove() {
    if (registered_) {
        RemoveToolTip(control_);
        registered_ = false;
    }
}
