// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QStringView>

#include <cstdint>
#include <span>

#include "ui/controls/WindowStyle.h"

// A window declared as data: its caption, client size and style, and its controls with their
// numeric ids, kinds, texts and rectangles in dialog units. CreateDialogFromTemplate
// (ControlFactory.h) builds the controls; the window's code then finds them by id.

enum class ControlKind {
    PushButton,   // SkinButton, push kind
    CheckBox,     // SkinButton, check kind
    RadioButton,  // SkinButton, radio kind
    Static,       // SkinStatic
    Edit,         // QLineEdit, or QPlainTextEdit with kMultiLine
    ComboBox,     // QComboBox (drop-down list); the template height includes the list
    ListView,     // QListWidget in icon mode
    ScrollBar,    // QScrollBar, horizontal unless kVertical
    Progress,     // SkinProgress
    Slider,       // SkinSlider, horizontal unless kVertical
    PictureView,  // SkinPictureView
    Custom,       // a plain QWidget, for a window's own classes (see ControlCreator)
};

// Style bits of a control in a template.
namespace ControlStyle {
// Buttons: a check or radio button drawn as a push button (image fills it, text over it).
constexpr std::uint32_t kPushLike = 0x1;
// Radio buttons: a click checks the button and clears the rest of its group. Without it the
// window's code checks radio buttons itself.
constexpr std::uint32_t kAutoRadio = 0x2;
// The control starts a new group (radio groups, keyboard groups).
constexpr std::uint32_t kGroupStart = 0x4;
// Created hidden.
constexpr std::uint32_t kHidden = 0x8;
constexpr std::uint32_t kDisabled = 0x10;
// Edits.
constexpr std::uint32_t kReadOnly = 0x20;
constexpr std::uint32_t kMultiLine = 0x40;
// A visible border (edits, list views, progress bars).
constexpr std::uint32_t kBorder = 0x80;
// A vertical scroll bar (multi-line edits); vertical orientation (sliders, scroll bars).
constexpr std::uint32_t kVertical = 0x100;
// Push buttons: the dialog's default button (Enter presses it).
constexpr std::uint32_t kDefault = 0x200;
// Statics: centred text (used while the static has no skin style of its own).
constexpr std::uint32_t kCentre = 0x400;
// List views: no scrolling; labels not wrapped.
constexpr std::uint32_t kNoScroll = 0x800;
constexpr std::uint32_t kNoLabelWrap = 0x1000;
}  // namespace ControlStyle

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    QStringView text;
    // x, y, width, height in dialog units, in the client area under the caption.
    QRect rect;
    std::uint32_t style = 0;
    // The style record applied to a skinned control when it is created; 0 = none.
    std::uint32_t styleId = 0;
};

struct WindowTemplate {
    int id = 0;
    QStringView caption;
    // Client size (under the caption, inside the borders) in dialog units.
    int width = 0;
    int height = 0;
    // WindowStyle bits.
    std::uint32_t style = WindowStyle::kPopupDialog;
    std::span<const ControlTemplate> controls;
    // The dialog font; empty = the application's font.
    QStringView fontFamily;
    int fontPointSize = 0;
};
