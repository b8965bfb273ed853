#include "PreviewControls.h"

#include <QBrush>
#include <QRegion>

#include <algorithm>

#include "skin/ButtonRecord.h"
#include "skin/DialogRecord.h"
#include "skin/DrawNineSlice.h"
#include "skin/DrawTextCentred.h"
#include "skin/ProgressRecord.h"
#include "skin/RegionFromColour.h"
#include "skin/SkinManager.h"
#include "skin/SliderRecord.h"
#include "skin/StaticRecord.h"

namespace preview {

QFont LabelFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void DrawImagePart(QPainter& painter, const QImage& image, const QRect& dest, const QRect& source,
                   bool tile) {
    if (dest.width() <= 0 || dest.height() <= 0 || source.width() <= 0 || source.height() <= 0) {
        return;
    }
    if (tile) {
        painter.save();
        painter.setBrushOrigin(dest.topLeft());
        painter.fillRect(dest, QBrush(image.copy(source)));
        painter.restore();
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(dest, image, source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawImage(QPainter& painter, const SkinManager& skin, uint32_t imageId, QPoint at) {
    if (const QImage* image = skin.ImageOf(imageId)) {
        painter.drawImage(at, *image);
    }
}

void DrawButton(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                ButtonKind kind, const ButtonLook& look, const QString& text) {
    const ButtonRecord* style = skin.FindStyle<ButtonRecord>(styleId);
    const QImage* image = style != nullptr ? skin.ImageOf(style->imageRes) : nullptr;
    if (image == nullptr) {
        return;
    }
    const bool pairs = kind != ButtonKind::kPush;
    const uint32_t state = ChooseSkinState(style->stateLayout, look.disabled, look.pressed,
                                           look.hovering, look.focused);
    const int frameWidth = style->FrameWidthFor(image->width(), pairs);
    int index = style->FrameIndex(state);
    if (pairs) {
        index = index * 2 + (look.checked ? 1 : 0);
    }
    const QRect source(index * frameWidth, 0, frameWidth, image->height());
    QRect imageBox = rect;
    QRect textBox = rect;
    if (kind == ButtonKind::kCheck) {
        imageBox = QRect(rect.left(), rect.top(), frameWidth, rect.height());
        textBox = rect.adjusted(frameWidth + 2, 0, 0, 0);
    }
    if (style->roundSize.IsZero()) {
        DrawImagePart(painter, *image, imageBox, source, false);
    } else {
        DrawNineSlice(painter, *image, source, style->roundSize.AsSize(), imageBox);
    }
    if (text.isEmpty()) {
        return;
    }
    const QFont* font = skin.FontHandle(style->font);
    if (kind == ButtonKind::kPush && state == kSkinStatePressed) {
        textBox.translate(1, 1);
    }
    const SkinColour colour =
        state == kSkinStateDisabled ? style->disableColor : style->normalColor;
    DrawTextCentred(painter, text, font != nullptr ? *font : LabelFont(12), colour, textBox,
                    style->format);
}

void DrawStatic(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                const QString& text, bool hovering, bool visited, bool enabled) {
    const StaticRecord* style = skin.FindStyle<StaticRecord>(styleId);
    if (style == nullptr) {
        return;
    }
    SkinColour colour = style->normalColor;
    if (hovering) {
        colour = style->hoverColor;
    } else if (visited) {
        colour = style->visitedColor;
    } else if (!enabled) {
        colour = style->disableColor;
    }
    const QFont* font = skin.FontHandle(style->font);
    DrawTextCentred(painter, text, font != nullptr ? *font : LabelFont(12), colour, rect,
                    style->format);
}

void DrawProgress(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                  double fraction) {
    const ProgressRecord* style = skin.FindStyle<ProgressRecord>(styleId);
    if (style == nullptr) {
        return;
    }
    const QImage* frame = skin.ImageOf(style->imageFrame);
    const QImage* step = skin.ImageOf(style->imageStep);
    if (frame == nullptr || step == nullptr) {
        return;
    }
    if (style->roundSize.IsZero()) {
        DrawImagePart(painter, *frame, rect, frame->rect(), false);
    } else {
        DrawNineSlice(painter, *frame, frame->rect(), style->roundSize.AsSize(), rect);
    }
    const QMargins inset = style->marginRect.AsMargins();
    const int filled = int(fraction * (rect.width() - inset.left() - inset.right()));
    if (filled > 0) {
        DrawImagePart(painter, *step,
                      QRect(rect.left() + inset.left(), rect.top() + inset.top(), filled,
                            rect.height() - inset.top() - inset.bottom()),
                      step->rect(), style->imageAttri != 0);
    }
}

void DrawSlider(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& rect,
                double position, uint32_t thumbState) {
    const SliderRecord* style = skin.FindStyle<SliderRecord>(styleId);
    if (style == nullptr) {
        return;
    }
    const QImage* channel = skin.ImageOf(style->imageChannel);
    const QImage* thumb = skin.ImageOf(style->imageThumb);
    if (channel == nullptr || thumb == nullptr) {
        return;
    }
    const int frameWidth = style->FrameWidthFor(thumb->width());
    const int thumbHeight = std::min(rect.height(), thumb->height());
    // The track bar's own geometry: the channel runs between half-thumb margins.
    const QRect channelRect(rect.left() + frameWidth / 2, rect.top(), rect.width() - frameWidth,
                            rect.height());
    if (style->channelSize.IsZero()) {
        DrawImagePart(painter, *channel, channelRect, channel->rect(), false);
    } else {
        DrawNineSlice(painter, *channel, channel->rect(), style->channelSize.AsSize(), channelRect);
    }
    const int x = channelRect.left() + int(position * (channelRect.width())) - frameWidth / 2;
    const QRect thumbRect(x, rect.top() + (rect.height() - thumbHeight) / 2, frameWidth,
                          thumbHeight);
    const QRect source(style->FrameIndex(thumbState) * frameWidth, 0, frameWidth, thumb->height());
    if (style->thumbSize.IsZero()) {
        DrawImagePart(painter, *thumb, thumbRect, source, false);
    } else {
        DrawNineSlice(painter, *thumb, source, style->thumbSize.AsSize(), thumbRect);
    }
}

int CaptionHeight(const SkinManager& skin, uint32_t styleId) {
    const DialogRecord* style = skin.FindStyle<DialogRecord>(styleId);
    return style != nullptr ? int(style->captionHeight) : 0;
}

QRegion FrameRegion(const SkinManager& skin, uint32_t styleId, const QRect& window) {
    QRegion region(window);
    const DialogRecord* style = skin.FindStyle<DialogRecord>(styleId);
    if (style == nullptr || (style->style & 1) == 0) {
        return region;
    }
    const QImage* tl = skin.ImageOf(style->captionLeftRes);
    const QImage* tr = skin.ImageOf(style->captionRightRes);
    const QImage* bl = skin.ImageOf(style->bottomLeftRes);
    const QImage* br = skin.ImageOf(style->bottomRightRes);
    if (tl == nullptr || tr == nullptr || bl == nullptr || br == nullptr) {
        return region;
    }
    const int w = window.width(), h = window.height();
    region -= RegionFromColour(*tl, kSkinKeyColour).translated(window.topLeft());
    region -= RegionFromColour(*tr, kSkinKeyColour)
                  .translated(window.topLeft() + QPoint(w - tr->width(), 0));
    region -= RegionFromColour(*bl, kSkinKeyColour)
                  .translated(window.topLeft() + QPoint(0, h - bl->height()));
    region -= RegionFromColour(*br, kSkinKeyColour)
                  .translated(window.topLeft() + QPoint(w - br->width(), h - br->height()));
    return region;
}

void DrawFrame(QPainter& painter, const SkinManager& skin, uint32_t styleId, const QRect& window,
               const QString& title, const FrameOptions& options) {
    const DialogRecord* style = skin.FindStyle<DialogRecord>(styleId);
    if (style == nullptr) {
        return;
    }
    painter.save();
    painter.setClipRegion(FrameRegion(skin, styleId, window), Qt::IntersectClip);
    painter.translate(window.topLeft());
    const int w = window.width(), h = window.height();
    const uint32_t ids[9] = {style->captionLeftRes, style->captionMidRes, style->captionRightRes,
                             style->borderLeftRes,  style->bkgImageRes,   style->borderRightRes,
                             style->bottomLeftRes,  style->bottomMidRes,  style->bottomRightRes};
    const QImage* parts[9];
    bool all = true;
    for (int i = 0; i < 9; ++i) {
        parts[i] = skin.ImageOf(ids[i]);
        all = all && parts[i] != nullptr;
    }
    if (all) {
        const int ch = parts[0]->height();
        const int bh = parts[6]->height();
        auto stretch = [&](const QImage* image, QRect dest) {
            DrawImagePart(painter, *image, dest, image->rect(), false);
        };
        stretch(parts[0], QRect(0, 0, parts[0]->width(), ch));
        stretch(parts[2], QRect(w - parts[2]->width(), 0, parts[2]->width(), ch));
        stretch(parts[1],
                QRect(parts[0]->width(), 0, w - parts[0]->width() - parts[2]->width(), ch));
        stretch(parts[6], QRect(0, h - bh, parts[6]->width(), bh));
        stretch(parts[8], QRect(w - parts[8]->width(), h - bh, parts[8]->width(), bh));
        stretch(parts[7],
                QRect(parts[6]->width(), h - bh, w - parts[6]->width() - parts[8]->width(), bh));
        stretch(parts[3], QRect(0, ch, parts[3]->width(), h - ch - bh));
        stretch(parts[5], QRect(w - parts[5]->width(), ch, parts[5]->width(), h - ch - bh));
        DrawImagePart(
            painter, *parts[4],
            QRect(parts[3]->width(), ch, w - parts[3]->width() - parts[5]->width(), h - ch - bh),
            parts[4]->rect(), style->bkgImageAttri != 0);
    } else if (style->bkgColor != kSkinKeyColour) {
        painter.fillRect(QRect(0, 0, w, h), ToQColor(style->bkgColor));
    }
    if (const QImage* icon = skin.ImageOf(style->iconRes)) {
        DrawImagePart(painter, *icon, style->iconRect.AsRect(), icon->rect(), false);
    }
    if (!title.isEmpty() && (style->style & 2) == 0) {
        const QFont* font = skin.FontHandle(style->titleFont);
        painter.setFont(font != nullptr ? *font : LabelFont(12));
        painter.setPen(style->titleColor == kSkinKeyColour ? QColor(Qt::black)
                                                           : ToQColor(style->titleColor));
        const QFontMetrics metrics(painter.font());
        painter.drawText(style->titleOffset.AsPoint() + QPoint(0, metrics.ascent()), title);
    }
    auto place = [w](const StyleRect& r) {
        return QRect(w - r.values[0], r.values[1], r.values[2], r.values[3]);
    };
    struct Caption {
        bool shown;
        uint32_t id;
        StyleRect rect;
    };
    const Caption buttons[] = {{options.minimise, style->btnMinRes, style->btnMinRect},
                               {options.maximise, style->btnMaxRes, style->btnMaxRect},
                               {true, style->btnClsRes, style->btnClsRect}};
    for (const Caption& b : buttons) {
        if (b.shown && b.id != 0) {
            ButtonLook look;
            look.hovering = b.id == options.hotButton;
            DrawButton(painter, skin, b.id, place(b.rect), ButtonKind::kPush, look, QString());
        }
    }
    painter.restore();
}

}  // namespace preview
