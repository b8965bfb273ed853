// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <span>

#include "resources/WindowTemplate.h"

class SkinDialog;

// Makes the widget for one control of a template, as a child of parent; used for the controls a
// window implements with classes of its own (see ControlOverride).
using ControlCreator = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// A window's own class for one of its controls, by id.
struct ControlOverride {
    int id = 0;
    ControlCreator create;
};

// Creates the control as a child of parent at its rectangle (converted from dialog units), with
// its id and group start, its text, hidden and disabled states and kind-specific style bits; a
// skinned control gets its style record applied. `styleApplied` reports whether that succeeded
// (true when the control has no style id).
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent,
                       const ControlCreator& create = {}, bool* styleApplied = nullptr);

// Builds a window from its template: window style, caption, font and size (the client size plus
// the caption and borders the style asks for), then every control in template order, then the
// window's start-up (SkinDialog::InitDialog). Apply the window's own style record before this,
// since the caption height places the controls. False when a control's style record did not
// apply or the window's start-up failed; every control is made all the same.
bool CreateDialogFromTemplate(SkinDialog& dialog, const WindowTemplate& window,
                              std::span<const ControlOverride> overrides = {});
// The same with the window template of that id (Templates.h); false when there is none.
bool CreateDialogFromTemplate(SkinDialog& dialog, int templateId,
                              std::span<const ControlOverride> overrides = {});
