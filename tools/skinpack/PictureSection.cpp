// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewControls.h"
#include "PreviewSections.h"
#include "resources/TemplateShootBar.h"
#include "skin/DrawImagePart.h"
#include "skin/DrawTextCentred.h"
#include "skin/SkinManager.h"
#include "skin/SkinStates.h"

namespace preview {
namespace {

const QColor kNote(0x8A, 0x94, 0x9E);

// The shooting panel while counting down, drawn as the panel draws itself.
void Countdown(QPainter& p, const SkinManager& skin, const QRect& panel, int countdownLeft,
               int shotsTaken) {
    // The shoot-bar edge's middle column is stretched across the panel's whole top, with no end
    // slices as ShootBar uses.
    p.fillRect(panel, Qt::white);
    if (const QImage* edge = skin.ImageOf(ShootBarIds::kTopEdgeImage)) {
        DrawImagePart(p, *edge, QRect(panel.left(), panel.top(), panel.width(), edge->height()),
                      QRect(2, 0, 1, edge->height()), false);
    }
    // The indicator id comes from shotsTaken: 0 gives 10054, otherwise 10086 + shotsTaken, so 2
    // gives 10088. Without any of the three pictures only the panel and edge are drawn.
    const QImage* cell = skin.ImageOf(10074);
    const QImage* indicator = skin.ImageOf(shotsTaken == 0 ? 10054 : uint32_t(10086 + shotsTaken));
    const QImage* one = skin.ImageOf(10051);
    if (cell == nullptr || indicator == nullptr || one == nullptr) {
        return;
    }
    const int w = panel.width(), h = panel.height();
    // The three cells with a 5 px gap after each (15 px in all) and the indicator are centred as
    // one row, and x0 is relative to the panel.
    const int x0 = (w - 3 * cell->width() - indicator->width() - 15) / 2;
    const int y0 = (h - cell->height()) / 2;
    for (int i = 0; i < 3; ++i) {
        // Digits run 3, 2, 1 from the left; only the cell for countdownLeft draws its background,
        // and digit d uses picture 10050 + d, so digit 1 draws the same picture as one.
        const int digit = 3 - i;
        const int x = x0 + i * (cell->width() + 5);
        if (countdownLeft == digit) {
            p.drawImage(panel.topLeft() + QPoint(x, y0), *cell);
        }
        if (const QImage* image = skin.ImageOf(uint32_t(10050 + digit))) {
            // Digits other than 1 shift 1 px right, and every digit takes its vertical offset from
            // one's height, not its own.
            const int dx = x + (cell->width() - image->width()) / 2 + (digit != 1 ? 1 : 0);
            p.drawImage(panel.topLeft() + QPoint(dx, y0 + (cell->height() - one->height()) / 2),
                        *image);
        }
    }
    // The indicator follows the third cell and its gap, centred on its own height.
    p.drawImage(
        panel.topLeft() + QPoint(x0 + 3 * (cell->width() + 5), (h - indicator->height()) / 2),
        *indicator);
}

}  // namespace

QSize DrawPictureSection(QPainter& p, const SkinManager& skin, QPoint origin, int width) {
    int y = origin.y();
    y += DrawSectionHeading(p, QPoint(origin.x(), y), width, QStringLiteral("倒计时与图片"),
                            QStringLiteral("拍照面板倒计时、连拍进度、效果缩略图、表情水印"));
    // Two samples side by side: three seconds left with no shots, and one second left after two
    // shots.
    Countdown(p, skin, QRect(origin.x(), y, 500, 73), 3, 0);
    Countdown(p, skin, QRect(origin.x() + 520, y, 500, 73), 1, 2);
    y += 73 + 16;

    const QFont font = LabelFont(11);
    int x = origin.x();
    // Each indicator is captioned with its own id number, and a missing picture takes no space.
    const uint32_t indicators[5] = {10054, 10087, 10088, 10089, 10090};
    for (uint32_t id : indicators) {
        if (const QImage* image = skin.ImageOf(id)) {
            p.drawImage(x, y, *image);
            DrawTextCentred(p, QString::number(id), font, 0x009E948A,
                            QRect(x, y + image->height() + 2, image->width(), 14), 1);
            x += image->width() + 24;
        }
    }
    // A fixed 44 px advance, whatever the indicators' heights.
    y += 44;

    x = origin.x();
    const char* names[5] = {"影楼效果(冷蓝)", "影楼效果(冷绿)", "影楼效果(冷紫)", "怀旧", "黑白"};
    for (int i = 0; i < 5; ++i) {
        // Pictures 10055 to 10059 pair in order with the five names; x keeps running from the last
        // one drawn.
        if (const QImage* image = skin.ImageOf(uint32_t(10055 + i))) {
            p.drawImage(x, y, *image);
            DrawTextCentred(p, QString::fromUtf8(names[i]), LabelFont(12), 0x004D4D4D,
                            QRect(x - 10, y + image->height() + 2, image->width() + 20, 18), 1);
            x += image->width() + 20;
        }
    }
    // An emoticon of the middle size with the default watermark in its corner.
    const QImage* sample = skin.ImageOf(10058);
    // The sample, 10058, is one of the effect pictures above, stretched to 260 x 194 just after
    // the last one and 10 px above the row; the watermark sits 2 px in from its bottom-right
    // corner.
    const QImage* watermark = skin.ImageOf(10102);
    if (sample != nullptr) {
        const QRect emoticon(x + 20, y - 10, 260, 194);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(emoticon, *sample);
        if (watermark != nullptr) {
            p.drawImage(emoticon.right() + 1 - watermark->width() - 2,
                        emoticon.bottom() + 1 - watermark->height() - 2, *watermark);
        }
        DrawTextCentred(p, QStringLiteral("QQ表情 260×194，默认水印"), font, 0x009E948A,
                        QRect(emoticon.left(), emoticon.bottom() + 4, emoticon.width(), 14), 1);
        // The height reaches 20 px below the emoticon; without the sample it is a fixed 90 px
        // below the row's start.
        return QSize(width, emoticon.bottom() + 20 - origin.y());
    }
    return QSize(width, y + 90 - origin.y());
}

}  // namespace preview
