#include <QPainterPath>

#include "PreviewControls.h"
#include "PreviewSections.h"
#include "skin/DialogRecord.h"
#include "skin/DrawTextCentred.h"
#include "skin/SkinManager.h"
#include "skin/SkinStates.h"

namespace preview {
namespace {

// The window as the program opens it: its client size plus the system's frame and caption.
constexpr int kWidth = 1062;
constexpr int kHeight = 727;
constexpr int kFrame = 4;  // the sizing frame the layout keeps free

const QColor kBand(0xEB, 0xF8, 0xFF);
const QColor kThumbOutline(0xC6, 0xC6, 0xC6);

const char* const kEffectNames[5] = {"影楼效果(冷蓝)", "影楼效果(冷绿)", "影楼效果(冷紫)", "怀旧",
                                     "黑白"};

// A group caption row: the caption's three-part background, the caption and the reset button.
void GroupRow(QPainter& p, const SkinManager& skin, QPoint rowTopLeft, int rowHeight,
              const QString& caption) {
    const QRect captionRect(rowTopLeft.x() + 12, rowTopLeft.y() + (rowHeight - 22) / 2, 60, 22);
    if (const QImage* back = skin.ImageOf(10061)) {
        const QRect area(captionRect.left() - 6, captionRect.top() - 3, captionRect.width() + 110,
                         back->height());
        DrawImagePart(p, *back, QRect(area.left(), area.top(), 2, area.height()),
                      QRect(0, 0, 2, back->height()), false);
        DrawImagePart(p, *back, QRect(area.left() + 2, area.top(), area.width() - 4, area.height()),
                      QRect(2, 0, 1, back->height()), false);
        DrawImagePart(p, *back, QRect(area.right() - 1, area.top(), 2, area.height()),
                      QRect(back->width() - 2, 0, 2, back->height()), false);
    }
    DrawStatic(p, skin, 100034, captionRect, caption, false, false, true);
    DrawButton(p, skin, 100032,
               QRect(rowTopLeft.x() + 150 - 11 - 42, rowTopLeft.y() + (rowHeight - 17) / 2, 42, 17),
               ButtonKind::kPush, {}, QStringLiteral("重置"));
}

void LeftColumn(QPainter& p, const SkinManager& skin, int left, int top) {
    int y = top + 5;
    GroupRow(p, skin, QPoint(left, y), 28, QStringLiteral("调整摄像头"));
    y += 28;
    const char* labels[4] = {"亮度:", "对比度:", "饱和度:", "清晰度:"};
    const double positions[4] = {0.5, 0.62, 0.45, 0.3};
    for (int i = 0; i < 4; ++i) {
        DrawStatic(p, skin, 100021, QRect(left + 12, y + 3, 46, 22), QString::fromUtf8(labels[i]),
                   false, false, true);
        DrawSlider(p, skin, 100020, QRect(left + 58, y + 2, 92, 24), positions[i],
                   i == 1 ? kSkinStateHover : kSkinStateNormal);
        y += 28;
    }
    ButtonLook mirrorOn;
    mirrorOn.checked = true;
    DrawButton(p, skin, 100018, QRect(left + 21, y + 3, 54, 22), ButtonKind::kPushLike, mirrorOn,
               QStringLiteral("镜像"));
    DrawButton(p, skin, 100019, QRect(left + 75, y + 3, 54, 22), ButtonKind::kPushLike, {},
               QStringLiteral("正像"));
    y += 28 + 6;
    GroupRow(p, skin, QPoint(left, y), 30, QStringLiteral("颜色效果"));
    y += 30;
    // The effect list: white margins beside it, items of 90 x 85 with their names.
    const QRect list(left + (150 - 92) / 2, y, 92, 427);
    p.fillRect(QRect(list.left() - 16, list.top(), 16, list.height()), Qt::white);
    p.fillRect(QRect(list.right() + 1, list.top(), 16, list.height()), Qt::white);
    p.fillRect(list, Qt::white);
    const QFont font = LabelFont(12);
    for (int i = 0; i < 5; ++i) {
        const QPoint item(list.left() + 1, list.top() + i * 85);
        if (i == 0) {
            p.fillRect(QRect(item.x() - 1, item.y(), 92, 85), QColor(0xDC, 0xEE, 0xFD));
        }
        DrawImage(p, skin, uint32_t(10055 + i), item);
        DrawTextCentred(p, QString::fromUtf8(kEffectNames[i]), font, 0x004D4D4D,
                        QRect(item.x() - 1, item.y() + 65, 92, 18), 1);
    }
}

void RightColumn(QPainter& p, const SkinManager& skin, int left, int top, int bottom) {
    const int width = 231;
    const int tabsLeft = left + (width - 140) / 2;
    ButtonLook online;
    online.checked = true;
    DrawButton(p, skin, 100037, QRect(tabsLeft, top + 5 + 2, 70, 26), ButtonKind::kPushLike, online,
               QStringLiteral("在线素材"));
    DrawButton(p, skin, 100038, QRect(tabsLeft + 70, top + 5 + 2, 70, 26), ButtonKind::kPushLike,
               {}, QStringLiteral("本 地"));
    // The gallery page belongs to the content server; a quiet stand-in shows where it goes.
    const QRect page(left + 7, top + 35, width - 14, bottom - 10 - (top + 35));
    p.setPen(QColor(0xD6, 0xE8, 0xF6));
    p.setBrush(Qt::white);
    p.drawRect(page.adjusted(0, 0, -1, -1));
    const QFont font = LabelFont(12);
    for (int i = 0; i < 8; ++i) {
        const QRect card(page.left() + 10 + (i % 2) * 102, page.top() + 12 + (i / 2) * 100, 94, 86);
        p.fillRect(card.adjusted(0, 0, 0, -20), QColor(0xEE, 0xF5, 0xFB));
        if (const QImage* sample = skin.ImageOf(uint32_t(10055 + (i % 5)))) {
            p.drawImage(card.adjusted(14, 8, -14, -28), *sample);
        }
        p.setPen(QPen(QColor(0xF3, 0x9C, 0xB8), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(card.adjusted(14, 8, -14, -28)).adjusted(1.5, 1.5, -1.5, -1.5), 4,
                          4);
        DrawTextCentred(p, QStringLiteral("场景 %1").arg(i + 1), font, 0x004D4D4D,
                        QRect(card.left(), card.bottom() - 18, card.width(), 18), 1);
    }
}

void ShootBar(QPainter& p, const SkinManager& skin, const QRect& bar) {
    if (const QImage* edge = skin.ImageOf(10068)) {
        const int eh = edge->height();
        DrawImagePart(p, *edge, QRect(bar.left(), bar.top(), 2, eh), QRect(0, 0, 2, eh), false);
        DrawImagePart(p, *edge, QRect(bar.left() + 2, bar.top(), bar.width() - 4, eh),
                      QRect(2, 0, 1, eh), false);
        DrawImagePart(p, *edge, QRect(bar.right() - 1, bar.top(), 2, eh),
                      QRect(edge->width() - 2, 0, 2, eh), false);
    }
    // Idle: stretch, clear 58, gap 10, shutter 66, mode 83, stretch, folder 39, gap 20.
    const int stretch = (bar.width() - 276) / 2;
    const int x0 = bar.left() + stretch;
    auto centred = [&](int x, int w, int h) { return QRect(x, bar.top() + (73 - h) / 2, w, h); };
    DrawButton(p, skin, 100024, centred(x0, 58, 58), ButtonKind::kPush, {}, QString());
    ButtonLook hover;
    hover.hovering = true;
    DrawButton(p, skin, 100030, centred(x0 + 68, 66, 67), ButtonKind::kPush, hover, QString());
    DrawButton(p, skin, 100031, centred(x0 + 134, 83, 38), ButtonKind::kPush, {},
               QStringLiteral(" 单拍模式"));
    DrawButton(p, skin, 100025, centred(bar.right() + 1 - 20 - 39, 39, 46), ButtonKind::kPush, {},
               QString());
}

void Strip(QPainter& p, const SkinManager& skin, const QRect& strip) {
    DrawButton(p, skin, 100039, QRect(strip.left(), strip.top(), 23, strip.height()),
               ButtonKind::kPush, {}, QString());
    DrawButton(p, skin, 100040, QRect(strip.right() - 22, strip.top(), 23, strip.height()),
               ButtonKind::kPush, {}, QString());
    p.save();
    p.setClipRect(QRect(strip.left() + 28, strip.top(), strip.width() - 64, strip.height()));
    const int pageCount = (strip.width() - 53) / 98;
    for (int k = 0; k <= pageCount && k < 7; ++k) {
        const int x = strip.left() + 28 + 98 * k;
        if (const QImage* photo = skin.ImageOf(uint32_t(10055 + (k + 3) % 5))) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRect(x + 2, strip.top() + 2, 80, 60), *photo);
        }
        if (k == 1 && skin.ImageOf(10060) != nullptr) {
            DrawImagePart(p, *skin.ImageOf(10060), QRect(x, strip.top(), 83, 63),
                          skin.ImageOf(10060)->rect(), false);
        } else {
            p.setPen(kThumbOutline);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(x, strip.top(), 82, 62));
        }
    }
    p.restore();
}

}  // namespace

QSize DrawMainWindowMock(QPainter& p, const SkinManager& skin, QPoint origin) {
    const QRect window(origin, QSize(kWidth, kHeight));
    FrameOptions options;
    DrawFrame(p, skin, 100016, window, QStringLiteral("Zemra拍照"), options);

    p.save();
    p.setClipRegion(FrameRegion(skin, 100016, window));
    p.translate(origin);
    const int caption = qMax(CaptionHeight(skin, 100016), 23);
    const DialogRecord* style = skin.FindStyle<DialogRecord>(100016);
    const QImage* bottom = style != nullptr ? skin.ImageOf(style->bottomLeftRes) : nullptr;
    const QImage* rightBorder = style != nullptr ? skin.ImageOf(style->borderRightRes) : nullptr;
    const int bottomHeight = bottom != nullptr ? bottom->height() : 0;
    const int borderWidth = rightBorder != nullptr ? rightBorder->width() : 0;

    // The window's own painting: light side bands.
    p.fillRect(QRect(1, caption, 172, kHeight - caption - bottomHeight), kBand);
    p.fillRect(QRect(kWidth - borderWidth - 229, caption, 229, kHeight - caption - bottomHeight),
               kBand);

    // Controls in the caption band: the mode tabs and the settings link.
    ButtonLook chosen;
    chosen.checked = true;
    DrawButton(p, skin, 100022, QRect(174, caption - 29, 98, 29), ButtonKind::kPushLike, chosen,
               QString());
    DrawButton(p, skin, 100023, QRect(286, caption - 29, 98, 29), ButtonKind::kPushLike, {},
               QString());
    DrawStatic(p, skin, 100026, QRect(kWidth - 140, 1, 40, 20), QStringLiteral("设置"), false,
               false, true);

    // The box layout: three columns in the client area less frame, caption and bottom.
    const int top = kFrame + caption;
    const int layoutBottom = kHeight - kFrame - bottomHeight - 10;
    LeftColumn(p, skin, kFrame, top);
    RightColumn(p, skin, kWidth - kFrame - 231, top, layoutBottom);

    const int centreLeft = kFrame + 150;
    const int centreWidth = kWidth - 2 * kFrame - 150 - 231;
    const int fixedBelow = 75 + 3 + 81;
    const int previewArea = layoutBottom - top - fixedBelow;
    const QPoint previewAt(centreLeft + (centreWidth - 640) / 2, top + (previewArea - 480) / 2);
    DrawImage(p, skin, 10099, previewAt);
    const QFont linkFont =
        skin.FontHandle(10042) != nullptr ? *skin.FontHandle(10042) : LabelFont(13);
    const QString driverHelp = QStringLiteral("点此查看如何安装驱动程序");
    DrawStatic(p, skin, 100041,
               QRect(previewAt + QPoint(414, 252),
                     QSize(QFontMetrics(linkFont).horizontalAdvance(driverHelp) + 2, 18)),
               driverHelp, true, false, true);
    DrawStatic(p, skin, 100041, QRect(previewAt + QPoint(410, 308), QSize(30, 18)),
               QStringLiteral("设置"), false, false, true);

    ShootBar(p, skin, QRect(centreLeft + 1, top + previewArea + 1, centreWidth - 2, 73));
    Strip(p, skin, QRect(centreLeft, top + previewArea + 78, centreWidth, 81));
    p.restore();
    return window.size();
}

}  // namespace preview
