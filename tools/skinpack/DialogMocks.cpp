// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLinearGradient>

#include "PreviewControls.h"
#include "PreviewSections.h"
#include "skin/DialogRecord.h"
#include "skin/DrawNineSlice.h"
#include "skin/DrawTextCentred.h"
#include "skin/SkinManager.h"

namespace preview {
namespace {

constexpr SkinColour kText = 0x004D4D4D;

// A plain system edit box or combo box, which the skin does not draw.
void SystemBox(QPainter& p, const QRect& rect, const QStringList& lines, bool dropDown) {
    p.setPen(QColor(0xAB, 0xC3, 0xD8));
    p.setBrush(Qt::white);
    // Shrinking the rectangle by one pixel keeps the 1-pixel outline inside rect. Each text line
    // is 18 pixels tall, starting 3 pixels below the top, so a 94-pixel box holds lines at 3, 21
    // and 39.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.setFont(LabelFont(12));
    p.setPen(QColor(0x4D, 0x4D, 0x4D));
    for (int i = 0; i < lines.size(); ++i) {
        p.drawText(QRect(rect.left() + 6, rect.top() + 3 + i * 18, rect.width() - 12, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    if (dropDown) {
        // The arrow's centre is 10 pixels in from the right edge and one pixel below the vertical
        // middle.
        const QPoint c(rect.right() - 10, rect.center().y() + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6A, 0x7B, 0x8C));
        p.drawPolygon(QPolygon{c + QPoint(-4, -2), c + QPoint(4, -2), c + QPoint(0, 3)});
    }
}

void SeparatorPair(QPainter& p, int left, int right, int y) {
    p.fillRect(QRect(left, y, right - left, 1), QColor(0xD5, 0xE3, 0xF1));
    p.fillRect(QRect(left, y + 1, right - left, 1), Qt::white);
}

QSize SettingsDialog(QPainter& p, const SkinManager& skin, QPoint origin) {
    const QSize size(570, 434);
    const QRect window(origin, size);
    FrameOptions options;
    options.minimise = options.maximise = false;
    DrawFrame(p, skin, 100033, window, QStringLiteral("设置"), options);
    const int caption = CaptionHeight(skin, 100033);
    const int bottom = BottomHeight(skin, 100033);
    // save and the final restore bracket both the clip and the translation. Clipping to the frame
    // region keeps the face paint inside the frame's outline, and after the translation everything
    // below uses dialog coordinates.
    p.save();
    p.setClipRegion(FrameRegion(skin, 100033, window));
    p.translate(origin);
    // The dialog's own painting: a cool face, a gradient band for the buttons, the page frame.
    p.fillRect(QRect(1, caption, size.width() - 2, size.height() - caption - 40),
               QColor(0xEB, 0xF3, 0xF9));
    QLinearGradient band(0, size.height() - 40, 0, size.height());
    band.setColorAt(0, QColor(0xD7, 0xED, 0xFD));
    band.setColorAt(1, QColor(0xDD, 0xF0, 0xFE));
    // The band fills the last 40 pixels minus the frame's bottom border height, and a white line
    // sits 2 pixels above it.
    p.fillRect(QRect(1, size.height() - 40, size.width() - 2, 40 - bottom), band);
    p.fillRect(QRect(1, size.height() - 42, size.width() - 2, 1), Qt::white);
    // The page frame is 405 wide and starts 40 pixels below the caption. Its height is the dialog
    // height minus the caption and 96 more pixels.
    const QRect page(151, caption + 40, 405, size.height() - caption - 40 - 56);
    if (const QImage* frame = skin.ImageOf(10100)) {
        // The nine-slice image is stretched over a rectangle 5 pixels larger than the page on
        // every side. It is skipped if the skin has no image 10100.
        DrawNineSlice(p, *frame, frame->rect(), QSize(2, 2), page.adjusted(-5, -5, 5, 5));
    }
    ButtonState general;
    general.checked = true;
    DrawButton(p, skin, 100044, QRect(10, caption + 15, 135, 39), ButtonKind::kPushLike, general,
               QStringLiteral("常规选项"));
    ButtonState hover;
    hover.hovering = true;
    // This hover state is used again for the Cancel button below.
    DrawButton(p, skin, 100044, QRect(10, caption + 60, 135, 39), ButtonKind::kPushLike, hover,
               QStringLiteral("高级选项"));

    // The general page, in its own coordinates (dialog units x 1.5).
    p.translate(page.topLeft());
    DrawStatic(p, skin, 100042, QRect(18, 12, 120, 16), QStringLiteral("摄像头选择"), false, false,
               true);
    SystemBox(p, QRect(18, 37, 219, 23), {QStringLiteral("USB 2.0 高清摄像头")}, true);
    SeparatorPair(p, 20, page.width() - 45, 75);
    DrawStatic(p, skin, 100042, QRect(18, 92, 120, 16), QStringLiteral("声音设置"), false, false,
               true);
    DrawStatic(p, skin, 100043, QRect(18, 118, 100, 18), QStringLiteral("拍照倒计时声音"), false,
               false, true);
    ButtonState on;
    on.checked = true;
    DrawButton(p, skin, 100009, QRect(132, 119, 40, 15), ButtonKind::kCheck, {},
               QStringLiteral("关"));
    DrawButton(p, skin, 100009, QRect(196, 119, 40, 15), ButtonKind::kCheck, on,
               QStringLiteral("开"));
    SeparatorPair(p, 20, page.width() - 45, 155);
    DrawStatic(p, skin, 100042, QRect(18, 172, 120, 16), QStringLiteral("水印选择"), false, false,
               true);
    DrawButton(p, skin, 100009, QRect(27, 199, 60, 15), ButtonKind::kCheck, {},
               QStringLiteral("无水印"));
    DrawButton(p, skin, 100009, QRect(112, 199, 110, 15), ButtonKind::kCheck, on,
               QStringLiteral("Zemra默认水印"));
    ButtonState radioHover;
    radioHover.hovering = true;
    DrawButton(p, skin, 100009, QRect(234, 199, 110, 15), ButtonKind::kCheck, radioHover,
               QStringLiteral("自定义水印图片"));
    DrawStatic(p, skin, 100043, QRect(28, 236, 300, 18), QStringLiteral("照片保存在："), false,
               false, true);
    DrawStatic(p, skin, 100026, QRect(110, 236, 90, 18), QStringLiteral("打开相册>>"), false, false,
               true);
    // Unlike the other text on the page, this link is drawn with the first flag set.
    DrawStatic(p, skin, 100026, QRect(200, 236, 120, 18), QStringLiteral("恢复默认地址>>"), true,
               false, true);
    // The page translation is undone here because the bottom buttons are positioned in dialog
    // coordinates.
    p.translate(-page.topLeft());

    const int buttonsTop = size.height() - 31;
    DrawButton(p, skin, 100006, QRect(304, buttonsTop, 75, 22), ButtonKind::kPush, {},
               QStringLiteral("确定"));
    DrawButton(p, skin, 100006, QRect(393, buttonsTop, 75, 22), ButtonKind::kPush, hover,
               QStringLiteral("取消"));
    ButtonState disabled;
    disabled.disabled = true;
    DrawButton(p, skin, 100006, QRect(482, buttonsTop, 75, 22), ButtonKind::kPush, disabled,
               QStringLiteral("应用"));
    p.restore();
    return size;
}

QSize UpdatePrompt(QPainter& p, const SkinManager& skin, QPoint origin) {
    const QSize size(347, 252);
    const QRect window(origin, size);
    FrameOptions options;
    options.minimise = options.maximise = false;
    // This is passed to DrawFrame as options.hotButton, set to the dialog close style 100005 from
    // the catalogue's table.
    options.hotButton = 100005;
    DrawFrame(p, skin, 100033, window, QStringLiteral("升级提示"), options);
    p.save();
    p.setClipRegion(FrameRegion(skin, 100033, window));
    p.translate(origin);
    const QFont* font = skin.FontHandle(10040);
    // If the skin has no font 10040, the caption falls back to a 12-point label font.
    p.setFont(font != nullptr ? *font : LabelFont(12));
    p.setPen(QColor(0x4D, 0x4D, 0x4D));
    // The message wraps inside a 283x30 box.
    p.drawText(QRect(30, 45, 283, 30), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Zemra拍照检测到有最新版本1.2.0.8, 您是否要升级到最新版本?"));
    DrawStatic(p, skin, 100010, QRect(30, 84, 120, 16), QStringLiteral("功能改进列表"), false,
               false, true);
    SystemBox(p, QRect(30, 102, 283, 94),
              {QStringLiteral("1. 新增多款场景相框"), QStringLiteral("2. 拍照和保存更快"),
               QStringLiteral("3. 修正了若干问题")},
              false);
    DrawButton(p, skin, 100006, QRect(33, 214, 75, 22), ButtonKind::kPush, {},
               QStringLiteral("立即升级(&U)"));
    DrawButton(p, skin, 100006, QRect(135, 214, 75, 22), ButtonKind::kPush, {},
               QStringLiteral("详细信息(&I)"));
    ButtonState pressed;
    pressed.pressed = true;
    DrawButton(p, skin, 100006, QRect(237, 214, 75, 22), ButtonKind::kPush, pressed,
               QStringLiteral("暂不升级(&C)"));
    p.restore();
    return size;
}

QSize DownloadDialog(QPainter& p, const SkinManager& skin, QPoint origin) {
    const QSize size(366, 142);
    const QRect window(origin, size);
    FrameOptions options;
    options.minimise = options.maximise = false;
    DrawFrame(p, skin, 100033, window, QStringLiteral("下载场景：春日相框"), options);
    p.save();
    p.setClipRegion(FrameRegion(skin, 100033, window));
    p.translate(origin);
    DrawStatic(p, skin, 100010, QRect(9, 40, 318, 16),
               QStringLiteral("正在下载高清场景，请稍候..."), false, false, true);
    // The bar shows 0.35, matching the 35 % label and the byte counts beside it.
    DrawProgress(p, skin, 100011, QRect(9, 63, 318, 17), 0.35);
    DrawStatic(p, skin, 100010, QRect(330, 63, 34, 17), QStringLiteral("35 %"), false, false, true);
    DrawStatic(p, skin, 100010, QRect(9, 86, 318, 16),
               QStringLiteral("已下载：175.03 KB / 500.09 KB"), false, false, true);
    DrawButton(p, skin, 100006, QRect(138, 108, 86, 22), ButtonKind::kPush, {},
               QStringLiteral("取消下载(&X)"));
    p.restore();
    return size;
}

}  // namespace

QSize DrawDialogMocks(QPainter& p, const SkinManager& skin, QPoint origin, int width) {
    const QSize settings = SettingsDialog(p, skin, origin);
    // The prompt goes 30 pixels to the right of the settings dialog, and the download dialog goes
    // 20 pixels below the prompt.
    const int right = origin.x() + settings.width() + 30;
    const QSize prompt = UpdatePrompt(p, skin, QPoint(right, origin.y()));
    const QSize download =
        DownloadDialog(p, skin, QPoint(right, origin.y() + prompt.height() + 20));
    Q_UNUSED(width);
    // For example, the width is 570 + 30 + max(347, 366) = 966. The height is max(434, 252 + 20 +
    // 142 = 414) = 434.
    return QSize(settings.width() + 30 + qMax(prompt.width(), download.width()),
                 qMax(settings.height(), prompt.height() + 20 + download.height()));
}

}  // namespace preview
