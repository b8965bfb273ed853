// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainterPath>

#include "PreviewControls.h"
#include "PreviewSections.h"
#include "imaging/ColourEffects.h"
#include "resources/TemplateMainWindow.h"
#include "resources/TemplateNoCamera.h"
#include "resources/TemplateShootBar.h"
#include "skin/DialogRecord.h"
#include "skin/DrawImagePart.h"
#include "skin/DrawTextCentred.h"
#include "skin/SkinManager.h"
#include "skin/SkinStates.h"

namespace preview {
namespace {

// The window as the program opens it: its client size plus the system's frame and caption.
constexpr int kWidth = 1062;
// Each mock section is laid out inside this fixed 1062 x 727 rectangle, whatever the skin's frame
// pictures measure.
constexpr int kHeight = 727;
constexpr int kFrame = 4;  // the sizing frame the layout keeps free

// Fill for the two side bands, the 172 px one on the left and the 229 px one on the right, painted
// before any control.
const QColor kBand(0xEB, 0xF8, 0xFF);
// Outline for every thumbnail in the strip except the second one, which gets the chosen frame when
// that picture exists.
const QColor kThumbOutline(0xC6, 0xC6, 0xC6);

using namespace MainWindowIds;

// The thumbnail strip's scroll buttons and the frame of its chosen thumbnail.
constexpr uint32_t kStripPreviousStyleId = 100039;
constexpr uint32_t kStripNextStyleId = 100040;
// Stretched from its whole picture over the second thumbnail (k == 1) at 83 x 63; without this
// picture that thumbnail falls back to the plain outline.
constexpr uint32_t kChosenThumbnailImage = 10060;
// The font of the no-camera panel's links.
constexpr uint32_t kPanelLinkFontId = 10042;

// The style record and text of a control of a template.
const ControlTemplate* FindTemplateControl(const WindowTemplate& window, int id) {
    // Linear search in template order, where the first control with the id wins; nullptr when
    // nothing matches, which StyleOf turns into style 0 and TextOf into an empty string.
    for (const ControlTemplate& control : window.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

uint32_t StyleOf(const WindowTemplate& window, int id) {
    const ControlTemplate* control = FindTemplateControl(window, id);
    return control != nullptr ? control->styleId : 0;
}

QString TextOf(const WindowTemplate& window, int id) {
    const ControlTemplate* control = FindTemplateControl(window, id);
    return control != nullptr ? control->text.toString() : QString();
}

// The picture of an effect or a sample scene: the effect pictures in turn.
uint32_t EffectPicture(int i) {
    // The index wraps modulo the number of colour effects, so the ids cycle from
    // kFirstEffectPicture; e.g. i equal to that count plus 2 gives kFirstEffectPicture + 2, the
    // same as i = 2.
    return kFirstEffectPicture + uint32_t(i % int(kColourEffects.size()));
}

// A group caption row: the caption's three-part background, the caption and the reset button.
void GroupRow(QPainter& p, const SkinManager& skin, QPoint rowTopLeft, int rowHeight,
              const QString& caption) {
    // A 60 x 22 caption box 12 px in from the row's left, centred vertically: a 28 px row gives a
    // top offset of (28 - 22) / 2 = 3.
    const QRect captionRect(rowTopLeft.x() + 12, rowTopLeft.y() + (rowHeight - 22) / 2, 60, 22);
    if (const QImage* back = skin.ImageOf(kCaptionBackgroundImage)) {
        // The background starts 6 px left of and 3 px above the caption and is 60 + 110 = 170 px
        // wide, at the picture's own height, so it also runs behind the reset button.
        const QRect area(captionRect.left() - 6, captionRect.top() - 3, captionRect.width() + 110,
                         back->height());
        // Three-slice draw: the picture's first two columns at the left end, its column x = 2
        // stretched across the middle, and its last two columns ending on area.right(), so any
        // picture width fits the band.
        DrawImagePart(p, *back, QRect(area.left(), area.top(), 2, area.height()),
                      QRect(0, 0, 2, back->height()), false);
        DrawImagePart(p, *back, QRect(area.left() + 2, area.top(), area.width() - 4, area.height()),
                      QRect(2, 0, 1, back->height()), false);
        DrawImagePart(p, *back, QRect(area.right() - 1, area.top(), 2, area.height()),
                      QRect(back->width() - 2, 0, 2, back->height()), false);
    }
    DrawStatic(p, skin, kGroupCaptionStyleId, captionRect, caption, false, false, true);
    // The reset button's left is 150 - 11 - 42 = 97 px from the row's left, leaving 11 px before
    // the 150 px column edge; both group rows use the kResetCamera text.
    DrawButton(p, skin, kResetStyleId,
               QRect(rowTopLeft.x() + 150 - 11 - 42, rowTopLeft.y() + (rowHeight - 17) / 2, 42, 17),
               ButtonKind::kPush, {}, TextOf(kMainWindowTemplate, kResetCamera));
}

void LeftColumn(QPainter& p, const SkinManager& skin, int left, int top) {
    // The column starts 5 px below the layout top; y then advances by each row's height as the
    // rows are drawn.
    int y = top + 5;
    GroupRow(p, skin, QPoint(left, y), 28, TextOf(kMainWindowTemplate, kCameraCaption));
    y += 28;
    // Four labelled sliders, one per 28 px row, and positions are fractions of each slider's
    // channel; only the contrast row (i == 1) draws its thumb in the hover state.
    const int labels[4] = {kBrightnessLabel, kContrastLabel, kSaturationLabel, kSharpnessLabel};
    const double positions[4] = {0.5, 0.62, 0.45, 0.3};
    for (int i = 0; i < 4; ++i) {
        DrawStatic(p, skin, kLabelStyleId, QRect(left + 12, y + 3, 46, 22),
                   TextOf(kMainWindowTemplate, labels[i]), false, false, true);
        DrawSlider(p, skin, kSliderStyleId, QRect(left + 58, y + 2, 92, 24), positions[i],
                   i == 1 ? kSkinStateHover : kSkinStateNormal);
        y += 28;
    }
    // Mirror is drawn switched on and true-side off, two 54 px push-like buttons side by side from
    // 21 px in.
    ButtonState mirrorOn;
    mirrorOn.checked = true;
    DrawButton(p, skin, kMirrorStyleId, QRect(left + 21, y + 3, 54, 22), ButtonKind::kPushLike,
               mirrorOn, TextOf(kMainWindowTemplate, kMirror));
    DrawButton(p, skin, kTrueSideStyleId, QRect(left + 75, y + 3, 54, 22), ButtonKind::kPushLike,
               {}, TextOf(kMainWindowTemplate, kTrueSide));
    // The mirror row plus a 6 px gap before the effect group caption, whose row is 30 px tall
    // instead of 28.
    y += 28 + 6;
    GroupRow(p, skin, QPoint(left, y), 30, TextOf(kMainWindowTemplate, kEffectCaption));
    y += 30;
    // The effect list: white margins beside it, items of 90 x 85 with their names.
    const QRect list(left + (150 - 92) / 2, y, 92, 427);
    // The 92 px list is centred in the 150 px column at (150 - 92) / 2 = 29 px in, and the 16 px
    // white margins on each side widen the white area to 124 px.
    p.fillRect(QRect(list.left() - 16, list.top(), 16, list.height()), Qt::white);
    p.fillRect(QRect(list.right() + 1, list.top(), 16, list.height()), Qt::white);
    p.fillRect(list, Qt::white);
    const QFont font = LabelFont(12);
    // Items stack every 85 px from the list's top; the first is filled as the chosen effect, and
    // each name is centred in an 18 px band 65 px below the item's top.
    for (int i = 0; i < int(kColourEffects.size()); ++i) {
        const QPoint item(list.left() + 1, list.top() + i * 85);
        if (i == 0) {
            p.fillRect(QRect(item.x() - 1, item.y(), 92, 85), QColor(0xDC, 0xEE, 0xFD));
        }
        DrawImage(p, skin, EffectPicture(i), item);
        DrawTextCentred(p, QString::fromUtf8(kColourEffects[size_t(i)].nameUtf8), font, 0x004D4D4D,
                        QRect(item.x() - 1, item.y() + 65, 92, 18), 1);
    }
}

void RightColumn(QPainter& p, const SkinManager& skin, int left, int top, int bottom) {
    // The right column's fixed width, which must match the 231 px DrawMainWindowMock subtracts
    // when it places this column and sizes the centre.
    const int width = 231;
    // The two 70 px tabs (140 px together) are centred in the column, (231 - 140) / 2 = 45 px in,
    // with Online drawn checked.
    const int tabsLeft = left + (width - 140) / 2;
    ButtonState online;
    online.checked = true;
    DrawButton(p, skin, kOnlineTabStyleId, QRect(tabsLeft, top + 5 + 2, 70, 26),
               ButtonKind::kPushLike, online, TextOf(kMainWindowTemplate, kOnlineTab));
    DrawButton(p, skin, kLocalTabStyleId, QRect(tabsLeft + 70, top + 5 + 2, 70, 26),
               ButtonKind::kPushLike, {}, TextOf(kMainWindowTemplate, kLocalTab));
    // The gallery page belongs to the content server; a quiet stand-in shows where it goes.
    const QRect page(left + 7, top + 35, width - 14, bottom - 10 - (top + 35));
    // The page is inset 7 px on each side and runs from 35 px below top to 10 px above bottom.
    p.setPen(QColor(0xD6, 0xE8, 0xF6));
    p.setBrush(Qt::white);
    // Shrinking by one pixel keeps the one-pixel outline inside the page, since drawRect covers
    // one pixel past the right and bottom edges.
    p.drawRect(page.adjusted(0, 0, -1, -1));
    const QFont font = LabelFont(12);
    // Eight cards in a 2 x 4 grid, column i % 2 every 102 px and row i / 2 every 100 px; e.g. i =
    // 5 sits at (112, 212) from the page's top left.
    for (int i = 0; i < 8; ++i) {
        const QRect card(page.left() + 10 + (i % 2) * 102, page.top() + 12 + (i / 2) * 100, 94, 86);
        // The tinted block leaves out the card's bottom 20 px, where the caption goes.
        p.fillRect(card.adjusted(0, 0, 0, -20), QColor(0xEE, 0xF5, 0xFB));
        if (const QImage* sample = skin.ImageOf(EffectPicture(i))) {
            p.drawImage(card.adjusted(14, 8, -14, -28), *sample);
        }
        // The pen is set inside the loop because the page outline above used a different one; the
        // 1.5 px inset keeps the 3 px stroke within the picture's rect.
        p.setPen(QPen(QColor(0xF3, 0x9C, 0xB8), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(card.adjusted(14, 8, -14, -28)).adjusted(1.5, 1.5, -1.5, -1.5), 4,
                          4);
        DrawTextCentred(p, QStringLiteral("场景 %1").arg(i + 1), font, 0x004D4D4D,
                        QRect(card.left(), card.bottom() - 18, card.width(), 18), 1);
    }
}

void ShootBar(QPainter& p, const SkinManager& skin, const QRect& bar) {
    // The top edge is three-sliced as in GroupRow, at the edge picture's own height.
    if (const QImage* edge = skin.ImageOf(ShootBarIds::kTopEdgeImage)) {
        const int eh = edge->height();
        DrawImagePart(p, *edge, QRect(bar.left(), bar.top(), 2, eh), QRect(0, 0, 2, eh), false);
        DrawImagePart(p, *edge, QRect(bar.left() + 2, bar.top(), bar.width() - 4, eh),
                      QRect(2, 0, 1, eh), false);
        DrawImagePart(p, *edge, QRect(bar.right() - 1, bar.top(), 2, eh),
                      QRect(edge->width() - 2, 0, 2, eh), false);
    }
    // Idle: stretch, clear 58, gap 10, shutter 66, mode 83, stretch, folder 39, gap 20.
    const int stretch = (bar.width() - 276) / 2;
    // 276 = 58 + 10 + 66 + 83 + 39 + 20, the fixed widths, and half of what is left goes before
    // the clear button; the 671 px bar gives (671 - 276) / 2 = 197.
    const int x0 = bar.left() + stretch;
    // Centres a w x h button in the bar's 73 px height; e.g. h = 38 gives a top offset of (73 -
    // 38) / 2 = 17.
    auto centred = [&](int x, int w, int h) { return QRect(x, bar.top() + (73 - h) / 2, w, h); };
    const auto button = [&](int id, const QRect& place, const ButtonState& state) {
        DrawButton(p, skin, StyleOf(kShootBarTemplate, id), place, ButtonKind::kPush, state,
                   TextOf(kShootBarTemplate, id));
    };
    button(ShootBarIds::kClearScene, centred(x0, 58, 58), {});
    ButtonState hover;
    hover.hovering = true;
    // The shutter's x0 + 68 is the 58 px clear button plus the 10 px gap, and the mode's x0 + 134
    // follows the 66 px shutter; only the shutter is drawn hovering.
    button(ShootBarIds::kShutter, centred(x0 + 68, 66, 67), hover);
    button(ShootBarIds::kMode, centred(x0 + 134, 83, 38), {});
    // Placed from the right edge: a 20 px gap, then the 39 px button, so its left is bar.right() +
    // 1 - 59.
    button(ShootBarIds::kPhotoFolder, centred(bar.right() + 1 - 20 - 39, 39, 46), {});
}

void Strip(QPainter& p, const SkinManager& skin, const QRect& strip) {
    // The 23 px scroll buttons fill the strip's height at both ends; right - 22 puts the next
    // button's last column on the strip's right edge.
    DrawButton(p, skin, kStripPreviousStyleId, QRect(strip.left(), strip.top(), 23, strip.height()),
               ButtonKind::kPush, {}, QString());
    DrawButton(p, skin, kStripNextStyleId,
               QRect(strip.right() - 22, strip.top(), 23, strip.height()), ButtonKind::kPush, {},
               QString());
    // save and restore confine the clip and the smooth-transform hint set below to this strip.
    p.save();
    // Thumbnails are clipped to the space between the buttons, 28 px in from the left and 36 px
    // short of the right.
    p.setClipRect(QRect(strip.left() + 28, strip.top(), strip.width() - 64, strip.height()));
    // Thumbnails repeat every 98 px and the loop draws pageCount + 1 of them, at most 7; the 673
    // px strip gives (673 - 53) / 98 = 6, so k runs 0 to 6.
    const int pageCount = (strip.width() - 53) / 98;
    for (int k = 0; k <= pageCount && k < 7; ++k) {
        const int x = strip.left() + 28 + 98 * k;
        // Photos start at the picture EffectPicture gives for index 3 and cycle from there; each
        // 80 x 60 photo sits 2 px inside its 82 x 62 outline.
        if (const QImage* photo = skin.ImageOf(EffectPicture(k + 3))) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRect(x + 2, strip.top() + 2, 80, 60), *photo);
        }
        const QImage* chosen = skin.ImageOf(kChosenThumbnailImage);
        if (k == 1 && chosen != nullptr) {
            DrawImagePart(p, *chosen, QRect(x, strip.top(), 83, 63), chosen->rect(), false);
        } else {
            p.setPen(kThumbOutline);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(x, strip.top(), 82, 62));
        }
    }
    p.restore();
}

}  // namespace

// Draws the skinned frame first, then clips to its outline and translates to origin so that
// everything else uses window-local coordinates, and returns the fixed window size.
QSize DrawMainWindowMock(QPainter& p, const SkinManager& skin, QPoint origin) {
    const QRect window(origin, QSize(kWidth, kHeight));
    FrameOptions options;
    // Default options: minimise and maximise shown, with no caption button drawn hovered.
    DrawFrame(p, skin, kWindowStyleId, window, kMainWindowTemplate.caption.toString(), options);

    p.save();
    // The clip is fixed in place when it is set, so it goes on before the translate while the
    // region still sits at origin.
    p.setClipRegion(FrameRegion(skin, kWindowStyleId, window));
    p.translate(origin);
    const int caption = CaptionHeight(skin, kWindowStyleId);
    const DialogRecord* style = skin.FindStyle<DialogRecord>(kWindowStyleId);
    // Without the Dialog record or its right-border picture, borderWidth is 0 and the right band
    // reaches the window's edge.
    const QImage* rightBorder = style != nullptr ? skin.ImageOf(style->borderRightRes) : nullptr;
    const int bottomHeight = BottomHeight(skin, kWindowStyleId);
    const int borderWidth = rightBorder != nullptr ? rightBorder->width() : 0;

    // The window's own painting: light side bands.
    p.fillRect(QRect(1, caption, 172, kHeight - caption - bottomHeight), kBand);
    // Both bands run from the caption down to the bottom row; the right one ends where the right
    // border begins.
    p.fillRect(QRect(kWidth - borderWidth - 229, caption, 229, kHeight - caption - bottomHeight),
               kBand);

    // Controls in the caption band: the mode tabs and the settings link.
    ButtonState chosen;
    // The tabs occupy the caption's last 29 px, at x = 174 and x = 286, with Photo drawn chosen.
    chosen.checked = true;
    DrawButton(p, skin, kPhotoTabStyleId, QRect(174, caption - 29, 98, 29), ButtonKind::kPushLike,
               chosen, TextOf(kMainWindowTemplate, kPhotoTab));
    DrawButton(p, skin, kEmoticonTabStyleId, QRect(286, caption - 29, 98, 29),
               ButtonKind::kPushLike, {}, TextOf(kMainWindowTemplate, kEmoticonTab));
    DrawStatic(p, skin, kLinkStyleId, QRect(kWidth - 140, 1, 40, 20),
               TextOf(kMainWindowTemplate, kSettingsLink), false, false, true);

    // The box layout: three columns in the client area less frame, caption and bottom.
    const int top = kFrame + caption;
    // The layout keeps the frame, the bottom row and a further 10 px margin free below.
    const int layoutBottom = kHeight - kFrame - bottomHeight - 10;
    LeftColumn(p, skin, kFrame, top);
    RightColumn(p, skin, kWidth - kFrame - 231, top, layoutBottom);

    // The centre is what the 150 px left and 231 px right columns leave: 1062 - 8 - 150 - 231 =
    // 673 px from x = 154.
    const int centreLeft = kFrame + 150;
    const int centreWidth = kWidth - 2 * kFrame - 150 - 231;
    // Below the preview sit 75 px for the shoot bar, a 3 px gap and 81 px for the strip; the rest
    // of the height is the preview area.
    const int fixedBelow = 75 + 3 + 81;
    const int previewArea = layoutBottom - top - fixedBelow;
    // The 640 x 480 picture is centred in the preview area, so a 673 px centre gives x = 154 +
    // (673 - 640) / 2 = 170.
    const QPoint previewAt(centreLeft + (centreWidth - 640) / 2, top + (previewArea - 480) / 2);
    DrawImage(p, skin, NoCameraIds::kPictureId, previewAt);
    // The skin's panel-link font when it has one, else a 13 px label font; it sizes the
    // driver-help link's width.
    const QFont linkFont = skin.FontHandle(kPanelLinkFontId) != nullptr
                               ? *skin.FontHandle(kPanelLinkFontId)
                               : LabelFont(13);
    const QString driverHelp = TextOf(kNoCameraTemplate, NoCameraIds::kDriverHelpLink);
    const uint32_t linkStyle = StyleOf(kNoCameraTemplate, NoCameraIds::kDriverHelpLink);
    // The link rect is the text's advance plus 2 px, at a fixed offset inside the picture, and it
    // is drawn hovering.
    DrawStatic(p, skin, linkStyle,
               QRect(previewAt + QPoint(414, 252),
                     QSize(QFontMetrics(linkFont).horizontalAdvance(driverHelp) + 2, 18)),
               driverHelp, true, false, true);
    DrawStatic(p, skin, StyleOf(kNoCameraTemplate, NoCameraIds::kSettingsLink),
               QRect(previewAt + QPoint(410, 308), QSize(30, 18)),
               TextOf(kNoCameraTemplate, NoCameraIds::kSettingsLink), false, false, true);

    // The bar is inset 1 px on each side and starts 1 px below the preview area; the strip starts
    // 78 px below it.
    ShootBar(p, skin, QRect(centreLeft + 1, top + previewArea + 1, centreWidth - 2, 73));
    Strip(p, skin, QRect(centreLeft, top + previewArea + 78, centreWidth, 81));
    p.restore();
    return window.size();
}

}  // namespace preview
