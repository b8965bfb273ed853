// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/DrawTextCentred.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>

#include "skin/SkinTextFormat.h"

namespace {

// Draws skin text centred vertically in a box. CentredTextRect sizes a band that holds one font
// line per explicit break and centres it in the box. DrawTextCentred draws each paragraph into
// consecutive lines of that band, wrapping, eliding and underlining mnemonics as the format bits
// ask.
QStringList SplitLines(const QString& text) {
    // CR LF is tried first so that a pair counts as one break: "a\r\nb" gives "a" and "b" with no
    // empty line between. The expression is static so it is built once.
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(kBreak);
}

// The text as shown when "&" marks mnemonics: "&&" is one "&", a single "&" disappears.
QString StripMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A trailing "&" has nothing after it and is kept. For example, "&&x" gives "&x" and "a&"
        // stays "a&".
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

QStringList WrapToWidth(const QString& paragraph, const QFont& font, int width) {
    QStringList lines;
    QTextLayout layout(paragraph, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The floor of 1 keeps the line width positive even for an empty or inverted box.
        line.setLineWidth(qMax(1, width));
        // Each laid-out line is taken back from the paragraph by its start and length.
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // The result never comes back empty, which the caller relies on when it reads lines.front().
    return lines.isEmpty() ? QStringList{paragraph} : lines;
}

}  // namespace

QRect CentredTextRect(const QFont& font, const QString& text, const QRect& box) {
    const QFontMetrics metrics(font);
    // Only explicit breaks count here; lines made by word wrapping do not add height.
    const int textHeight = metrics.height() * int(SplitLines(text).size());
    const int spare = box.height() - textHeight;
    // The odd pixel goes above. A spare of 5 gives 3 above and 2 below. A spare of -5 gives top =
    // box.y - 1, so the band overhangs the box by 4 pixels below.
    const int top = box.y() + spare / 2 + (spare % 2 != 0 ? 1 : 0);
    return QRect(box.x(), top, box.width(), textHeight);
}

void DrawTextCentred(QPainter& painter, const QString& text, const QFont& font, SkinColour colour,
                     const QRect& box, uint32_t format) {
    if (text.isEmpty()) {
        return;
    }
    using namespace SkinTextFormat;
    const QRect rect = CentredTextRect(font, text, box);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    // "&" marks mnemonics unless kNoPrefix is set.
    const bool mnemonics = (format & kNoPrefix) == 0;

    // Each drawText call below draws exactly one line; TextSingleLine keeps Qt from breaking it
    // further.
    int alignment = Qt::AlignTop | Qt::TextSingleLine;
    // The two low bits choose the horizontal alignment. Any value other than kCenter or kRight
    // gives left.
    if ((format & 0x3) == kCenter) {
        alignment |= Qt::AlignHCenter;
    } else if ((format & 0x3) == kRight) {
        alignment |= Qt::AlignRight;
    } else {
        alignment |= Qt::AlignLeft;
    }
    if ((format & kExpandTabs) != 0) {
        alignment |= Qt::TextExpandTabs;
    }

    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    painter.setBackgroundMode(Qt::TransparentMode);
    // The clip is intersected with any clip the caller already set; restore() undoes it.
    if ((format & kNoClip) == 0) {
        painter.setClipRect(rect, Qt::IntersectClip);
    }

    QStringList paragraphs = SplitLines(text);
    if ((format & kSingleLine) != 0) {
        // Paragraphs are joined with nothing between them, so "ab\ncd" becomes "abcd".
        paragraphs = QStringList{paragraphs.join(QString())};
    }
    int y = rect.y();
    for (const QString& paragraph : paragraphs) {
        QStringList lines{paragraph};
        if ((format & kWordBreak) != 0 && (format & kSingleLine) == 0) {
            // Mnemonics are stripped before measuring, so wrapped lines show "&&" as "&" and carry
            // no underline.
            lines =
                WrapToWidth(mnemonics ? StripMnemonics(paragraph) : paragraph, font, rect.width());
            // Only a paragraph that the wrap leaves unchanged falls through to the mnemonic path
            // below.
            if (lines.size() > 1 || lines.front() != paragraph) {
                // Wrapped lines are plain text.
                for (const QString& line : lines) {
                    // A single word wider than the box still ends in "..." here.
                    const QString shown =
                        metrics.elidedText(line, Qt::ElideRight, qMax(0, rect.width()));
                    painter.drawText(QRect(rect.x(), y, rect.width(), lineHeight), alignment,
                                     shown);
                    y += lineHeight;
                }
                continue;
            }
        }
        const QString plain = mnemonics ? StripMnemonics(paragraph) : paragraph;
        const QRect lineRect(rect.x(), y, rect.width(), lineHeight);
        // Width is judged on the shown text, without the "&" marks. Text that is too wide is drawn
        // elided and plain. Otherwise the original is drawn with TextShowMnemonic, and Qt
        // underlines the marked characters and collapses "&&".
        if (metrics.horizontalAdvance(plain) > rect.width()) {
            painter.drawText(lineRect, alignment,
                             metrics.elidedText(plain, Qt::ElideRight, qMax(0, rect.width())));
        } else {
            painter.drawText(lineRect, alignment | (mnemonics ? Qt::TextShowMnemonic : 0),
                             paragraph);
        }
        y += lineHeight;
    }
    painter.restore();
}
