// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>

#include "ArtCanvas.h"
#include "ArtGlyphs.h"
#include "ArtPalette.h"
#include "ArtSet.h"

namespace {

// Edit boxes and drop-down lists share one face: white, a light border that turns blue under
// the mouse and deeper blue while typing (or while the list is open), grey when disabled.
enum class FieldState { kNormal, kPressed, kDisabled, kFocused, kHover };

struct FieldLook {
    QColor fill, border;
};

FieldLook LookOf(FieldState state) {
    switch (state) {
        case FieldState::kNormal:
            return {palette::kWhite, QColor(0xAB, 0xC8, 0xE2)};
        case FieldState::kHover:
            return {palette::kWhite, palette::kAccentHover};
        case FieldState::kPressed:
        case FieldState::kFocused:
            return {palette::kWhite, palette::kAccent};
        case FieldState::kDisabled:
            return {palette::kDisabledFace, palette::kDisabledLine};
    }
    return {};
}

constexpr int kFieldRadius = 2;

QImage FieldFrame(int width, int height, FieldState state) {
    QImage frame = art::Blank(width, height);
    QPainter p(&frame);
    art::Prepare(p);
    const FieldLook look = LookOf(state);
    art::Box(p, QRectF(0, 0, width, height), kFieldRadius, look.fill, look.border);
    return frame;
}

// Normal, disabled, focused and hover frames (StateLayout 29), 10 x 10: drawn nine-sliced with
// 3-pixel corners.
QImage EditBox() {
    QList<QImage> frames;
    for (FieldState state :
         {FieldState::kNormal, FieldState::kDisabled, FieldState::kFocused, FieldState::kHover}) {
        frames << FieldFrame(10, 10, state);
    }
    return art::Strip(frames);
}

// Normal, pressed (list open), disabled and hover frames (StateLayout 23), 48 x 22: the right
// 20 pixels hold the arrow and are kept whole (RoundSize 20 4), so the box is exactly as high.
constexpr int kComboWidth = 48;
constexpr int kComboHeight = 22;
constexpr int kArrowPart = 20;

QImage ComboFrame(FieldState state) {
    QImage frame = FieldFrame(kComboWidth, kComboHeight, state);
    QPainter p(&frame);
    art::Prepare(p);
    const FieldLook look = LookOf(state);
    const QRectF arrowPart(kComboWidth - kArrowPart, 1, kArrowPart - 1, kComboHeight - 2);
    if (state == FieldState::kHover || state == FieldState::kPressed) {
        const QColor tint =
            state == FieldState::kHover ? QColor(0xE6, 0xF2, 0xFD) : QColor(0xD3, 0xE8, 0xFA);
        p.fillRect(arrowPart.adjusted(0, 1, -2, -1), tint);
    }
    p.setPen(QPen(state == FieldState::kNormal ? QColor(0xDD, 0xE8, 0xF2) : look.border, 1.0));
    p.drawLine(QPointF(arrowPart.left() + 0.5, 4),
               QPointF(arrowPart.left() + 0.5, kComboHeight - 4));
    const QColor ink = state == FieldState::kDisabled ? palette::kDisabledText : palette::kGlyph;
    glyph::ChevronDown(p, QRectF(arrowPart.left() + 5, 6, 10, 10), ink);
    return frame;
}

QImage ComboBox() {
    QList<QImage> frames;
    for (FieldState state :
         {FieldState::kNormal, FieldState::kPressed, FieldState::kDisabled, FieldState::kHover}) {
        frames << ComboFrame(state);
    }
    return art::Strip(frames);
}

}  // namespace

void DrawFieldArt(ArtSet& art) {
    art["control/edit.png"] = EditBox();
    art["control/combo.png"] = ComboBox();
}
