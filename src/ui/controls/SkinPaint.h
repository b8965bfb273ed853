#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <cstdint>

class QPainter;
class QWidget;

// Text format bits of a record's `Format` word.
namespace TextFormat {
constexpr std::uint32_t kCentre = 0x1;
constexpr std::uint32_t kRight = 0x2;
constexpr std::uint32_t kVCentre = 0x4;
constexpr std::uint32_t kBottom = 0x8;
constexpr std::uint32_t kWordBreak = 0x10;
constexpr std::uint32_t kSingleLine = 0x20;
constexpr std::uint32_t kNoPrefix = 0x800;
}  // namespace TextFormat

// Draws the source part of a skin image into destination: by the nine-slice rule with corner
// when corner is not 0 × 0, otherwise stretched.
void PaintSkinImage(QPainter& painter, const QImage& image, const QRect& destination,
                    const QRect& source, QSize corner);

// Writes text in box, centred vertically, with font, colour and the format bits.
void PaintCentredText(QPainter& painter, const QString& text, const QFont& font,
                      const QColor& colour, const QRect& box, std::uint32_t format);

// Starts a control's picture: the background colour of the control, then its parent's picture
// behind it when the parent paints through a buffer.
void PaintParentBackground(QPainter& painter, const QWidget* control);

// The pixels of image whose colour (alpha ignored) is exactly colour, a colour value with red in
// the low byte.
QRegion RegionOfColour(const QImage& image, std::uint32_t colour);
