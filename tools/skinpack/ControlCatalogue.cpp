// SPDX-License-Identifier: GPL-3.0-or-later
#include <QList>

#include <set>

#include "PreviewControls.h"
#include "PreviewSections.h"
#include "skin/ButtonRecord.h"
#include "skin/SkinManager.h"
#include "skin/SkinStates.h"
#include "skin/StaticRecord.h"

namespace preview {
namespace {

const QColor kLabel(0x4D, 0x4D, 0x4D);
const QColor kNote(0x8A, 0x94, 0x9E);
const QColor kCellBack(0xF4, 0xF9, 0xFD);

// How the program uses a button style: its size, its kind and a caption it carries.
struct ButtonUse {
    uint32_t id;
    const char* name;
    int width;
    int height;
    ButtonKind kind;
    const char* caption;
};

// Blocks are laid out in this table's order. ButtonSection drops any entry whose id the skin has
// no button style for.
const ButtonUse kButtonUses[] = {
    {100030, "快门", 66, 67, ButtonKind::kPush, ""},
    {100024, "清除场景和效果", 58, 58, ButtonKind::kPush, ""},
    {100031, "拍照模式", 83, 38, ButtonKind::kPush, " 单拍模式"},
    {100025, "打开相册", 39, 46, ButtonKind::kPush, ""},
    {100035, "打开表情", 39, 46, ButtonKind::kPush, ""},
    {100028, "另存为", 98, 41, ButtonKind::kPush, ""},
    {100027, "用编辑器打开", 163, 41, ButtonKind::kPush, ""},
    {100029, "返回拍照", 113, 41, ButtonKind::kPush, ""},
    {100036, "复制到QQ", 118, 41, ButtonKind::kPush, ""},
    {100006, "对话框按钮", 75, 22, ButtonKind::kPush, "确定"},
    {100032, "重置", 42, 17, ButtonKind::kPush, "重置"},
    {100039, "上一张", 23, 81, ButtonKind::kPush, ""},
    {100040, "下一张", 23, 81, ButtonKind::kPush, ""},
    {100001, "最小化", 31, 26, ButtonKind::kPush, ""},
    {100002, "最大化", 31, 26, ButtonKind::kPush, ""},
    {100003, "还原", 31, 26, ButtonKind::kPush, ""},
    {100004, "关闭", 31, 26, ButtonKind::kPush, ""},
    {100005, "对话框关闭", 30, 26, ButtonKind::kPush, ""},
    {100022, "拍照页签", 98, 29, ButtonKind::kPushLike, ""},
    {100023, "表情页签", 98, 29, ButtonKind::kPushLike, ""},
    {100018, "镜像", 54, 22, ButtonKind::kPushLike, "镜像"},
    {100019, "正像", 54, 22, ButtonKind::kPushLike, "正像"},
    {100037, "在线素材", 70, 26, ButtonKind::kPushLike, "在线素材"},
    {100038, "本地场景", 70, 26, ButtonKind::kPushLike, "本 地"},
    {100044, "设置页", 135, 39, ButtonKind::kPushLike, "常规选项"},
    {100045, "输入框", 120, 21, ButtonKind::kPush, ""},
    {100046, "下拉列表", 120, 22, ButtonKind::kPush, ""},
    {100009, "单选按钮", 76, 16, ButtonKind::kCheck, "正常"},
};

struct Column {
    const char* title;
    ButtonState look;
};

// Push buttons get four columns. Every other kind also gets the checked variants, which makes six
// columns. A default-constructed ButtonState stands for the normal look.
QList<Column> ColumnsFor(ButtonKind kind) {
    ButtonState hover, pressed, disabled;
    hover.hovering = true;
    pressed.pressed = true;
    disabled.disabled = true;
    if (kind == ButtonKind::kPush) {
        return {{"正常", {}}, {"悬停", hover}, {"按下", pressed}, {"禁用", disabled}};
    }
    ButtonState on, onHover, onPressed;
    on.checked = onHover.checked = onPressed.checked = true;
    onHover.hovering = true;
    onPressed.pressed = true;
    return {{"正常", {}}, {"悬停", hover},       {"按下", pressed},
            {"选中", on}, {"选中悬停", onHover}, {"选中按下", onPressed}};
}

// One button style: its name, then a cell per state. Returns the block's size.
QSize ButtonBlock(QPainter& p, const SkinManager& skin, const ButtonUse& use, QPoint at,
                  bool measureOnly) {
    const QList<Column> columns = ColumnsFor(use.kind);
    // A cell is never narrower than 54 pixels, so that its column title fits. For a 31x26 button,
    // the cell is max(47, 54) = 54 wide and 42 tall, and the block is 4*(54+4) = 232 wide and
    // 36+42 = 78 tall.
    const int cellWidth = qMax(use.width + 16, 54);
    const int cellHeight = use.height + 16;
    const QSize size(int(columns.size()) * (cellWidth + 4), 36 + cellHeight);
    // In measuring mode the size comes back before anything is painted, which lets ButtonSection
    // decide where to put the block first.
    if (measureOnly) {
        return size;
    }
    p.setFont(LabelFont(12, true));
    p.setPen(kLabel);
    p.drawText(QRect(at.x(), at.y(), size.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1  %2").arg(use.id).arg(QString::fromUtf8(use.name)));
    for (int i = 0; i < columns.size(); ++i) {
        const QRect cell(at.x() + i * (cellWidth + 4), at.y() + 20, cellWidth, 14);
        p.setFont(LabelFont(11));
        p.setPen(kNote);
        p.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8(columns[i].title));
        const QRect back(cell.left(), cell.bottom() + 2, cellWidth, cellHeight);
        p.fillRect(back, kCellBack);
        // The button is centred across the cell and placed 8 pixels below its top. The cell is 16
        // pixels taller than the button, so there are 8 pixels below it as well.
        DrawButton(
            p, skin, use.id,
            QRect(back.left() + (cellWidth - use.width) / 2, back.top() + 8, use.width, use.height),
            use.kind, columns[i].look, QString::fromUtf8(use.caption));
    }
    return size;
}

QSize ButtonSection(QPainter& p, const SkinManager& skin, QPoint origin, int width) {
    QList<ButtonUse> uses;
    std::set<uint32_t> known;
    for (const ButtonUse& use : kButtonUses) {
        if (skin.FindStyle<ButtonRecord>(use.id) != nullptr) {
            uses << use;
        }
        // Ids from the table go into known even when the skin lacks their style. That keeps them
        // out of the fallback pass below as well.
        known.insert(use.id);
    }
    // Button styles this sheet does not know by use are shown at their frame size.
    for (const auto& [id, record] : skin.Records()) {
        if (record->TypeCode() != StyleTypeCode::kButton || known.count(id) != 0) {
            continue;
        }
        const auto* button = static_cast<const ButtonRecord*>(record.get());
        // A button record without an image is skipped. Otherwise its width is what FrameWidthFor
        // gives for the image width, and its height is the image's height.
        const QImage* image = skin.ImageOf(button->imageRes);
        if (image != nullptr) {
            uses << ButtonUse{id,
                              "",
                              button->FrameWidthFor(image->width(), false),
                              image->height(),
                              ButtonKind::kPush,
                              ""};
        }
    }
    // Blocks flow left to right and wrap; each row is as tall as its tallest block.
    int x = 0, y = 0, rowHeight = 0;
    for (const ButtonUse& use : uses) {
        const QSize size = ButtonBlock(p, skin, use, {}, true);
        // A row is wrapped only after its first block, so a block wider than the section still
        // gets placed at the start of its own row. For example, with width 1000 and blocks 232
        // wide, blocks go at x 0, 260 and 520; the next one would end at 780 + 232 > 1000, so it
        // starts a new row.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + 14;
            rowHeight = 0;
        }
        ButtonBlock(p, skin, use, origin + QPoint(x, y), false);
        x += size.width() + 28;
        rowHeight = qMax(rowHeight, size.height());
    }
    // The returned width is always the given width, whatever the widest row measured.
    return QSize(width, y + rowHeight);
}

struct StaticUse {
    uint32_t id;
    const char* name;
    const char* sample;
};

const StaticUse kStaticUses[] = {
    {100010, "文字", "如果升级失败，请点击以下链接下载"},
    {100021, "滑块标签", "亮度:"},
    {100034, "分组标题", "调整摄像头"},
    {100042, "设置分节标题", "摄像头选择"},
    {100043, "设置标签", "拍照倒计时速度"},
    {100026, "链接", "打开相册>>"},
    {100041, "无摄像头面板链接", "点此查看如何安装驱动程序"},
};

QSize StaticSection(QPainter& p, const SkinManager& skin, QPoint origin, int width) {
    const char* titles[4] = {"正常", "悬停", "已访问", "禁用"};
    const int nameWidth = 210;
    // The 210-pixel name column comes first and the rest is split into four state cells. For
    // example, a width of 1010 gives cells 200 pixels wide.
    const int cell = (width - nameWidth) / 4;
    int y = 0;
    p.setFont(LabelFont(11));
    p.setPen(kNote);
    for (int c = 0; c < 4; ++c) {
        p.drawText(QRect(origin.x() + nameWidth + c * cell, origin.y(), cell, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(titles[c]));
    }
    y += 20;
    for (const StaticUse& use : kStaticUses) {
        const StaticRecord* style = skin.FindStyle<StaticRecord>(use.id);
        if (style == nullptr) {
            continue;
        }
        // Rows start at y 20 and are 26 tall, so (y/26)%2 alternates: y 20 gives 0 (tinted), 46
        // gives 1 (white) and 72 gives 2 (tinted). Skipped styles add no row, so the stripes still
        // alternate.
        p.fillRect(QRect(origin.x(), origin.y() + y, width, 26),
                   (y / 26) % 2 == 0 ? kCellBack : QColor(Qt::white));
        p.setFont(LabelFont(12, true));
        p.setPen(kLabel);
        p.drawText(QRect(origin.x() + 8, origin.y() + y, nameWidth, 26),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1  %2").arg(use.id).arg(QString::fromUtf8(use.name)));
        // If bit 2 of the style is clear, the hover cell stays empty; if bit 1 is clear, the
        // visited cell stays empty. The flags passed to DrawStatic are set for the hover column
        // and the visited column, and the last flag is false only for the disabled column.
        const bool hovers = (style->style & 2) != 0;
        const bool link = (style->style & 1) != 0;
        for (int c = 0; c < 4; ++c) {
            if ((c == 1 && !hovers) || (c == 2 && !link)) {
                continue;
            }
            DrawStatic(p, skin, use.id,
                       QRect(origin.x() + nameWidth + c * cell, origin.y() + y, cell - 8, 26),
                       QString::fromUtf8(use.sample), c == 1, c == 2, c != 3);
        }
        y += 26;
    }
    return QSize(width, y);
}

QSize BarSection(QPainter& p, const SkinManager& skin, QPoint origin, int width) {
    const double fractions[4] = {0.0, 0.35, 0.7, 1.0};
    const int column = width / 4;
    p.setFont(LabelFont(11));
    p.setPen(kNote);
    for (int i = 0; i < 4; ++i) {
        p.drawText(QRect(origin.x() + i * column, origin.y(), column, 16),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("100011 进度 %1%").arg(int(fractions[i] * 100)));
        // The bars are 30 pixels narrower than their columns, which leaves a gap between
        // neighbours.
        DrawProgress(p, skin, 100011,
                     QRect(origin.x() + i * column, origin.y() + 20, column - 30, 17),
                     fractions[i]);
    }
    const uint32_t states[3] = {kSkinStateNormal, kSkinStateHover, kSkinStatePressed};
    const char* names[3] = {"正常", "悬停", "按下"};
    for (int i = 0; i < 3; ++i) {
        p.setFont(LabelFont(11));
        p.setPen(kNote);
        p.drawText(QRect(origin.x() + i * column, origin.y() + 50, column, 16),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("100020 滑块 %1").arg(QString::fromUtf8(names[i])));
        // The three sliders show positions 0.25, 0.5 and 0.75, each in the state named by its
        // label, at a fixed 130x24 size.
        DrawSlider(p, skin, 100020, QRect(origin.x() + i * column, origin.y() + 68, 130, 24),
                   0.25 + i * 0.25, states[i]);
    }
    // The height 96 is the slider top at 68, plus the 24-pixel slider, plus 4 pixels.
    return QSize(width, 96);
}

}  // namespace

QSize DrawControlCatalogue(QPainter& p, const SkinManager& skin, QPoint origin, int width) {
    // Each section is placed below the previous one. Each heading adds 44 pixels, and a 24-pixel
    // gap follows the button and text sections but not the bar section. The returned height is
    // everything drawn below origin.
    int y = origin.y();
    y += DrawSectionHeading(p, QPoint(origin.x(), y), width, QStringLiteral("按钮"),
                            QStringLiteral("每个按钮样式的各个状态"));
    y += ButtonSection(p, skin, QPoint(origin.x(), y), width).height() + 24;
    y += DrawSectionHeading(p, QPoint(origin.x(), y), width, QStringLiteral("文字"),
                            QStringLiteral("Static 样式：正常、悬停、已访问、禁用"));
    y += StaticSection(p, skin, QPoint(origin.x(), y), width).height() + 24;
    y += DrawSectionHeading(p, QPoint(origin.x(), y), width, QStringLiteral("进度条与滑块"),
                            QString());
    y += BarSection(p, skin, QPoint(origin.x(), y), width).height();
    return QSize(width, y - origin.y());
}

int DrawSectionHeading(QPainter& p, QPoint origin, int width, const QString& title,
                       const QString& note) {
    p.fillRect(QRect(origin.x(), origin.y() + 4, 3, 18), QColor(0x2B, 0x8F, 0xE0));
    p.setFont(LabelFont(16, true));
    p.setPen(kLabel);
    p.drawText(QRect(origin.x() + 12, origin.y(), width, 26), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    if (!note.isEmpty()) {
        // The title is measured with the same font it was drawn in. The note therefore starts 12
        // pixels past the title's end, since the title itself starts at x + 12.
        const int titleWidth = QFontMetrics(LabelFont(16, true)).horizontalAdvance(title);
        p.setFont(LabelFont(12));
        p.setPen(kNote);
        p.drawText(QRect(origin.x() + 24 + titleWidth, origin.y() + 2, width, 26),
                   Qt::AlignLeft | Qt::AlignVCenter, note);
    }
    p.fillRect(QRect(origin.x(), origin.y() + 32, width, 1), QColor(0xE3, 0xEC, 0xF4));
    // The fixed 44 is the rule at y + 32 plus space below it. Callers add this value to move to
    // the next section.
    return 44;
}

}  // namespace preview
