// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/FontRecord.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

#include "skin/StyleReader.h"

namespace {

// Heights beyond this are no use on a screen, and clamping keeps the arithmetic defined.
constexpr int kMaxPixelHeight = 1024;
// The height a size of 0 asks for: the desktop's usual dialog text.
constexpr int kDefaultPixelHeight = 12;

}  // namespace

QFont FontRecord::MakeFont(const QString& name, int32_t size, bool bold, bool italic,
                           bool underline, bool strikeout) {
    QFont font;
    font.setFamilies({name, QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeout);

    int pixels = kDefaultPixelHeight;
    if (size < 0) {
        pixels = size < -kMaxPixelHeight ? kMaxPixelHeight : -size;
    } else if (size > 0) {
        pixels = size > kMaxPixelHeight ? kMaxPixelHeight : size;
        // A cell height includes the space above and below the characters: scale it down by
        // the face's own proportion, which needs the application's font database.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            QFont probe = font;
            probe.setPixelSize(256);
            const QFontMetricsF metrics(probe);
            const qreal cell = metrics.ascent() + metrics.descent();
            if (cell > 0) {
                pixels = qMax(1, int(std::lround(pixels * 256.0 / cell)));
            }
        }
    }
    font.setPixelSize(pixels);
    return font;
}

std::unique_ptr<StyleRecord> FontRecord::Read(StyleReader& reader) {
    auto record = std::make_unique<FontRecord>();
    if (!reader.Text(u"Name", record->name)) {
        reader.Fail(u"Name", QStringLiteral("missing"));
        return nullptr;
    }
    if (!reader.Int(u"Size", record->size)) {
        reader.Fail(u"Size", QStringLiteral("missing, or not a number"));
        return nullptr;
    }
    reader.Int(u"Bold", record->bold);
    reader.Int(u"Italic", record->italic);
    reader.Int(u"Underline", record->underline);
    reader.Int(u"Strikeout", record->strikeout);
    record->font = MakeFont(record->name, record->size, record->bold != 0, record->italic != 0,
                            record->underline != 0, record->strikeout != 0);
    return record;
}
