// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPreview.h"

#include <QPainter>

#include "PreviewControls.h"
#include "PreviewSections.h"
#include "skin/SkinManager.h"

namespace {

// Sizes are in pixels: a 1062-wide column with a 32-pixel margin on each side gives a 1126-wide
// sheet. Anything drawn below kMaxHeight is lost.
constexpr int kMargin = 32;
constexpr int kContentWidth = 1062;
constexpr int kMaxHeight = 6000;

// A soft shadow under a window, so the sheet reads like a desktop.
void Shadow(QPainter& p, const QRect& window) {
    // Eight rings, each one pixel wider and fainter (alpha 8 down to 1), all shifted 3 pixels down
    // so the shade falls mostly below the window.
    for (int i = 1; i <= 8; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1E, 0x3A, 0x56, 9 - i));
        p.drawRoundedRect(window.adjusted(-i, -i + 3, i, i + 3), 8 + i, 8 + i);
    }
}

}  // namespace

// Paints onto a fixed 1126×6000 canvas, with y marking the next free row. It then crops to the
// rows used, capped at kMaxHeight, and drops the alpha channel.
QImage SkinPreview::Render() const {
    const int width = kContentWidth + 2 * kMargin;
    QImage sheet(width, kMaxHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xF6, 0xF9, 0xFC));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    int y = kMargin;
    p.setFont(preview::LabelFont(22, true));
    p.setPen(QColor(0x2E, 0x3A, 0x46));
    p.drawText(QRect(kMargin, y, kContentWidth, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("皮肤预览"));
    p.setFont(preview::LabelFont(12));
    p.setPen(QColor(0x8A, 0x94, 0x9E));
    p.drawText(QRect(kMargin + 110, y + 2, kContentWidth, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1 个样式记录 · 主窗口按程序的布局摆放，下面是每个控件的每种状态")
                   .arg(manager_.Records().size()));
    y += 50;

    // The shadow uses a fixed 1062×727 rectangle, but y advances by the height the mock reports.
    const QRect mainWindow(kMargin, y, 1062, 727);
    Shadow(p, mainWindow);
    y += preview::DrawMainWindowMock(p, manager_, mainWindow.topLeft()).height() + 40;

    // The dialog band is always 480 high, whatever size DrawDialogMocks returns.
    p.fillRect(QRect(kMargin - 12, y - 12, kContentWidth + 24, 480), Qt::white);
    const QSize dialogs =
        preview::DrawDialogMocks(p, manager_, QPoint(kMargin + 20, y + 8), kContentWidth);
    Q_UNUSED(dialogs);
    y += 480;

    // This white panel runs to the canvas bottom; the final crop trims it to the content.
    p.fillRect(QRect(kMargin - 12, y, kContentWidth + 24, kMaxHeight - y), Qt::white);
    y += 16;
    y +=
        preview::DrawControlCatalogue(p, manager_, QPoint(kMargin, y), kContentWidth).height() + 28;
    y += preview::DrawPictureSection(p, manager_, QPoint(kMargin, y), kContentWidth).height() +
         kMargin;
    p.end();
    // If the sections run past kMaxHeight, the sheet is clipped there.
    return sheet.copy(0, 0, width, qMin(y, kMaxHeight)).convertToFormat(QImage::Format_RGB32);
}
