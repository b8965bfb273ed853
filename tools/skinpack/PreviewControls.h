// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>

class SkinManager;

// Draws skin records for the preview sheet through the skin library's painters, the same code
// the skinned controls paint with. Every function draws nothing when the record or its pictures
// are missing.
namespace preview {

enum class ButtonKind { kPush, kCheck, kPushLike };

// The state a button is drawn in.
struct ButtonState {
    bool pressed = false;
    bool hovering = false;
    bool disabled = false;
    bool focused = false;
    bool checked = false;
};

// The picture of an Image record at a point, at its own size.
void DrawImage(QPainter& painter, const SkinManager& skin, uint32_t imageId, QPoint at);

void DrawButton(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                ButtonKind kind, const ButtonState& state, const QString& text);
void DrawStatic(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                const QString& text, bool hovering, bool visited, bool enabled);
void DrawProgress(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                  double fraction);
// position 0..1 along the channel; state is a SkinStateBit for the thumb.
void DrawSlider(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                double position, uint32_t thumbState);

// A whole framed window: outline, caption, background, icon, title and caption buttons, cut to
// its outline. hot is the caption button drawn as hovered (0 for none).
struct FrameOptions {
    bool minimise = true;
    bool maximise = true;
    uint32_t hotButton = 0;
};
void DrawFrame(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& window,
               const QString& title, const FrameOptions& options);
// The window's outline when its Dialog record asks for cut corners; the whole rect otherwise.
QRegion FrameRegion(const SkinManager& skin, uint32_t styleId, const QRect& window);
// The caption height of a Dialog record (the desktop's when the record gives none; 0 without
// the record) and the height of its bottom row (0 without its picture).
int CaptionHeight(const SkinManager& skin, uint32_t styleId);
int BottomHeight(const SkinManager& skin, uint32_t styleId);

// The interface font of the sheet's own labels.
QFont LabelFont(int pixels, bool bold = false);

}  // namespace preview
