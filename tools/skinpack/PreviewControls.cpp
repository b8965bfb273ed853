// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewControls.h"

#include <QRegion>

#include "platform/Metrics.h"
#include "skin/ButtonPainter.h"
#include "skin/DrawImagePart.h"
#include "skin/FramePainter.h"
#include "skin/FrameShape.h"
#include "skin/ProgressPainter.h"
#include "skin/SkinLooks.h"
#include "skin/SkinManager.h"
#include "skin/SliderPainter.h"
#include "skin/StaticPainter.h"

namespace preview {
namespace {

// The look of a Dialog record with its pictures; false when the record is missing.
bool LoadFrameLook(const SkinManager& skin, uint32_t styleId, DialogLook& look) {
    // Fails only when LoadDialogLook does, since resolving pictures cannot fail, so the callers'
    // fallbacks of 0 or the whole rect apply only to a missing record.
    if (!LoadDialogLook(skin, styleId, look)) {
        return false;
    }
    // A picture that cannot be found leaves its part out, as in the program.
    ResolveDialogLook(skin, look);
    return true;
}

}  // namespace

// The family list gives fallbacks in order, and a pixel size keeps the labels the same size on any
// screen resolution.
QFont LabelFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void DrawImage(QPainter& painter, const SkinManager& skin, uint32_t imageId, QPoint at) {
    if (const QImage* image = skin.ImageOf(imageId)) {
        painter.drawImage(at, *image);
    }
}

void DrawButton(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                ButtonKind kind, const ButtonState& state, const QString& text) {
    ButtonLook look;
    LoadButtonLook(skin, styleId, look);
    ButtonFace face;
    // Push gives pairs off with image fills, check gives pairs with no image fills, and push-like
    // (the tabs) gives both.
    face.pairs = kind != ButtonKind::kPush;
    face.imageFills = kind != ButtonKind::kCheck;
    // The record's state layout maps the four flags to one skin state; checked and down are passed
    // beside it.
    face.state = ChooseSkinState(look.record.stateLayout, state.disabled, state.pressed,
                                 state.hovering, state.focused);
    face.checked = state.checked;
    face.down = state.pressed;
    PaintButtonFace(painter, look, rect, face, text, LabelFont(12));
}

void DrawStatic(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                const QString& text, bool hovering, bool visited, bool enabled) {
    StaticLook look;
    // Returns before loading when the record is absent, so no text is drawn; the colour depends on
    // hover, visited and enabled.
    if (skin.FindStyle<StaticRecord>(styleId) == nullptr) {
        return;
    }
    LoadStaticLook(skin, styleId, look);
    PaintStaticText(painter, look, rect, text,
                    StaticTextColour(look.record, hovering, visited, enabled), LabelFont(12));
}

void DrawProgress(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                  double fraction) {
    ProgressLook look;
    if (!LoadProgressLook(skin, styleId, look)) {
        return;
    }
    // The filled width comes from the record, the rect's width and the fraction together.
    PaintProgressBar(painter, look, rect, ProgressFilledWidth(look.record, rect.width(), fraction));
}

void DrawSlider(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                double position, uint32_t thumbState) {
    SliderLook look;
    if (!LoadSliderLook(skin, styleId, look)) {
        return;
    }
    // The channel is inset by half a thumb on each side: a 92 px rect at x 0 with a 10 px thumb
    // gives channel 5..86 (82 px), position 0.5 puts the thumb at 5 + 41 - 5 = 41, and position 1
    // ends it on the rect's right edge.
    const int frameWidth = SliderThumbFrameWidth(look);
    const int thumbHeight = std::min(rect.height(), look.thumb.height());
    // As the track bar lays itself out: the channel runs between half-thumb margins.
    const QRect channel(rect.left() + frameWidth / 2, rect.top(), rect.width() - frameWidth,
                        rect.height());
    const int x = channel.left() + int(position * channel.width()) - frameWidth / 2;
    const QRect thumb(x, rect.top() + (rect.height() - thumbHeight) / 2, frameWidth, thumbHeight);
    PaintSlider(painter, look, rect, channel, thumb, Qt::Horizontal, thumbState);
}

int CaptionHeight(const SkinManager& skin, uint32_t styleId) {
    const DialogRecord* style = skin.FindStyle<DialogRecord>(styleId);
    // Metrics::kCaptionHeight is the fallback when the record gives no caption height.
    return style != nullptr ? FrameCaptionHeight(*style, Metrics::kCaptionHeight) : 0;
}

int BottomHeight(const SkinManager& skin, uint32_t styleId) {
    DialogLook look;
    // The bottom row's height is that of its bottom-left picture.
    return LoadFrameLook(skin, styleId, look) ? look.bottomLeft.height() : 0;
}

QRegion FrameRegion(const SkinManager& skin, uint32_t styleId, const QRect& window) {
    DialogLook look;
    if (!LoadFrameLook(skin, styleId, look)) {
        // Without the record the region is the whole window, so clipping to it hides nothing.
        return QRegion(window);
    }
    // The outline is built from the size alone, then moved to the window's place.
    return FrameShape(look).Outline(window.size()).translated(window.topLeft());
}

void DrawFrame(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& window,
               const QString& title, const FrameOptions& options) {
    DialogLook look;
    if (!LoadFrameLook(skin, styleId, look)) {
        return;
    }
    painter.save();
    // IntersectClip keeps any clip already set on the painter; the clip is set before the
    // translate so it lands on the window.
    painter.setClipRegion(FrameShape(look).Outline(window.size()).translated(window.topLeft()),
                          Qt::IntersectClip);
    painter.translate(window.topLeft());
    const int w = window.width();
    PaintFrameRows(painter, look, window.size(), FrameRows::kAll);
    PaintFrameCaption(painter, look, title, LabelFont(12), Qt::black);
    struct Caption {
        bool shown;
        uint32_t id;
        StyleRect place;
    };
    const DialogRecord& r = look.record;
    // Close is always listed while minimise and maximise follow the options; an id of 0 is
    // skipped, and the hovered button is matched by the same id passed to DrawButton as its style.
    const Caption buttons[] = {{options.minimise, r.btnMinRes, r.btnMinRect},
                               {options.maximise, r.btnMaxRes, r.btnMaxRect},
                               {true, r.btnClsRes, r.btnClsRect}};
    for (const Caption& b : buttons) {
        if (b.shown && b.id != 0) {
            ButtonState state;
            state.hovering = b.id == options.hotButton;
            DrawButton(painter, skin, b.id, CaptionButtonRect(b.place, w), ButtonKind::kPush, state,
                       QString());
        }
    }
    painter.restore();
}

}  // namespace preview
