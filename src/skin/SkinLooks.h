// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

#include "skin/ButtonRecord.h"
#include "skin/DialogRecord.h"
#include "skin/ProgressRecord.h"
#include "skin/SliderRecord.h"
#include "skin/StaticRecord.h"

class SkinManager;

// What a skinned window or control draws with: a copy of its style record together with the
// images, font and tooltip text the record names, resolved from a skin. A control keeps its
// look even when the skin is loaded again. Each Load function fills as much of the look as it
// can and reports whether everything it needed was found; a look filled only partly keeps what
// was found. The functions without a manager read the process-wide one.

struct ButtonLook {
    ButtonRecord record;
    QImage image;
    std::optional<QFont> font;
    // Set when the record names a tooltip text.
    std::optional<QString> tipText;
};

struct DialogLook {
    DialogRecord record;
    std::optional<QFont> titleFont;
    QImage captionLeft, captionMid, captionRight;
    QImage borderLeft, background, borderRight;
    QImage bottomLeft, bottomMid, bottomRight;
    QImage icon;
};

struct StaticLook {
    StaticRecord record;
    std::optional<QFont> font;
    std::optional<QString> tipText;
};

struct ProgressLook {
    ProgressRecord record;
    QImage frame;
    QImage step;
};

struct SliderLook {
    SliderRecord record;
    QImage channel;
    QImage thumb;
};

// The `Button` record, its font (when not 0) and its image.
bool LoadButtonLook(const SkinManager& skin, std::uint32_t styleId, ButtonLook& look);
bool LoadButtonLook(std::uint32_t styleId, ButtonLook& look);
// The `Dialog` record alone; ResolveDialogLook then resolves its title font and images in the
// record's order, stopping at the first id that is not 0 and names nothing.
bool LoadDialogLook(const SkinManager& skin, std::uint32_t styleId, DialogLook& look);
bool LoadDialogLook(std::uint32_t styleId, DialogLook& look);
bool ResolveDialogLook(const SkinManager& skin, DialogLook& look);
bool ResolveDialogLook(DialogLook& look);
// The `Static` record and its font (when not 0).
bool LoadStaticLook(const SkinManager& skin, std::uint32_t styleId, StaticLook& look);
bool LoadStaticLook(std::uint32_t styleId, StaticLook& look);
// The `Progress` record and both of its images.
bool LoadProgressLook(const SkinManager& skin, std::uint32_t styleId, ProgressLook& look);
bool LoadProgressLook(std::uint32_t styleId, ProgressLook& look);
// The `Slider` record and both of its images.
bool LoadSliderLook(const SkinManager& skin, std::uint32_t styleId, SliderLook& look);
bool LoadSliderLook(std::uint32_t styleId, SliderLook& look);
