#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What the skinned windows and controls draw with, resolved from the skin's style records: the
// numbers of a record, the images, font and tooltip text it names. Each Load function fills as
// much of its look as it can and reports whether everything it needed was found; a look that is
// only partly filled keeps what was found.

// A colour value of a record: red in the low byte, then green, then blue.
using ColourRef = std::uint32_t;
// The colour that leaves an optional colour unset, and the key colour of window outlines.
constexpr ColourRef kMagenta = 0x00FF00FF;
QColor ColourOf(ColourRef colour);

// Four numbers as a record holds them, in the order written; what they mean is up to the user.
struct RecordRect {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
};

struct ButtonLook {
    std::uint32_t style = 0;
    QImage image;
    std::optional<QFont> font;
    std::uint32_t format = 1;
    ColourRef normalColor = 0;
    ColourRef disableColor = 0;
    QSize roundSize;
    std::uint32_t stateStyle = 3;
    std::uint32_t frameWidth = 0;
    std::uint32_t stateLayout = 19;
    // Set when the record names a tooltip text.
    std::optional<QString> tipText;
};

struct DialogLook {
    std::uint32_t style = 0;
    std::uint32_t captionHeight = 0;
    QImage captionLeft, captionMid, captionRight;
    QImage borderLeft, background, borderRight;
    QImage bottomLeft, bottomMid, bottomRight;
    QImage icon;
    std::uint32_t bkgImageAttri = 0;
    ColourRef bkgColor = 0x00F0F0F0;
    // Left, top, width, height.
    QRect iconRect;
    std::optional<QFont> titleFont;
    ColourRef titleColor = kMagenta;
    QPoint titleOffset;
    // Ids of the title font and of the images, in the record's order: caption left, mid, right,
    // border left, background, border right, bottom left, mid, right, icon.
    std::uint32_t titleFontId = 0;
    std::array<std::uint32_t, 10> imageIds{};
    // Style ids of the caption buttons.
    std::uint32_t btnMinRes = 0;
    std::uint32_t btnResRes = 0;
    std::uint32_t btnMaxRes = 0;
    std::uint32_t btnClsRes = 0;
    // Places: distance of the left edge from the window's right edge, top, width, height.
    RecordRect btnMinRect, btnMaxRect, btnClsRect;
};

struct StaticLook {
    std::uint32_t style = 0;
    std::optional<QFont> font;
    std::uint32_t format = 0;
    ColourRef normalColor = 0;
    ColourRef hoverColor = kMagenta;
    ColourRef visitedColor = kMagenta;
    ColourRef disableColor = 0;
    std::optional<QString> tipText;
};

struct ProgressLook {
    QImage frame;
    QSize roundSize;
    QImage step;
    std::uint32_t imageAttri = 0;
    // Left, top, right, bottom inset of the filled part.
    RecordRect marginRect;
};

struct SliderLook {
    std::uint32_t style = 0;
    QImage channel;
    QSize channelSize;
    QImage thumb;
    QSize thumbSize;
    std::uint32_t stateStyle = 3;
    std::uint32_t stateLayout = 19;
    std::uint32_t frameWidth = 0;
};

// Each needs the record of that id and type, and every image, font and text the record names.
bool LoadButtonLook(std::uint32_t styleId, ButtonLook& look);
// The numbers and ids of a `Dialog` record; ResolveDialogLook then resolves its title font and
// images in the record's order, stopping at the first id that is not 0 and names nothing.
bool LoadDialogLook(std::uint32_t styleId, DialogLook& look);
bool ResolveDialogLook(DialogLook& look);
bool LoadStaticLook(std::uint32_t styleId, StaticLook& look);
bool LoadProgressLook(std::uint32_t styleId, ProgressLook& look);
bool LoadSliderLook(std::uint32_t styleId, SliderLook& look);
// A skin image by id; null when there is none.
QImage SkinImage(std::uint32_t imageId);
