// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinLooks.h"

#include "skin/SkinManager.h"
#include "skin/TextRecord.h"

namespace {

bool ResolveImage(const SkinManager& skin, std::uint32_t id, QImage& image) {
    // Any id that names no Image record, including one that names another type, leaves image as it
    // was and fails.
    const QImage* found = skin.ImageOf(id);
    if (found == nullptr) {
        return false;
    }
    // The look holds its own QImage, so it stays usable after the manager is loaded again or
    // cleared.
    image = *found;
    return true;
}

// An id of 0 names nothing and needs nothing.
bool ResolveOptionalImage(const SkinManager& skin, std::uint32_t id, QImage& image) {
    return id == 0 || ResolveImage(skin, id, image);
}

bool ResolveFont(const SkinManager& skin, std::uint32_t id, std::optional<QFont>& font) {
    // Font id 0 succeeds and leaves font as it was, unset in a fresh look.
    if (id == 0) {
        return true;
    }
    const QFont* found = skin.FontHandle(id);
    if (found == nullptr) {
        return false;
    }
    font = *found;
    return true;
}

std::optional<QString> TipTextOf(const SkinManager& skin, std::uint32_t id) {
    if (id == 0) {
        return std::nullopt;
    }
    // A nonzero id that names no Text record still sets the tooltip, to an empty string.
    const TextRecord* text = skin.FindStyle<TextRecord>(id);
    return text ? text->text : QString();
}

}  // namespace

bool LoadButtonLook(const SkinManager& skin, std::uint32_t styleId, ButtonLook& look) {
    const ButtonRecord* record = skin.FindStyle<ButtonRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    // The record is copied before anything is resolved, so a look that fails still holds it.
    look.record = *record;
    // The tooltip is set before the font, so it is filled even when the font is missing.
    look.tipText = TipTextOf(skin, record->tipText);
    // The font is resolved first; when it is missing, the image is not looked up and stays as it
    // was.
    return ResolveFont(skin, record->font, look.font) &&
           ResolveImage(skin, record->imageRes, look.image);
}

bool LoadButtonLook(std::uint32_t styleId, ButtonLook& look) {
    return LoadButtonLook(SkinManager::Instance(), styleId, look);
}

bool LoadDialogLook(const SkinManager& skin, std::uint32_t styleId, DialogLook& look) {
    const DialogRecord* record = skin.FindStyle<DialogRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    // Only the record is copied; the caller then calls ResolveDialogLook for the font and
    // pictures.
    look.record = *record;
    return true;
}

bool LoadDialogLook(std::uint32_t styleId, DialogLook& look) {
    return LoadDialogLook(SkinManager::Instance(), styleId, look);
}

bool ResolveDialogLook(const SkinManager& skin, DialogLook& look) {
    const DialogRecord& r = look.record;
    // The && chain stops at the first failure, so fields before it are filled and those after keep
    // their old values.
    return ResolveFont(skin, r.titleFont, look.titleFont) &&
           ResolveOptionalImage(skin, r.captionLeftRes, look.captionLeft) &&
           ResolveOptionalImage(skin, r.captionMidRes, look.captionMid) &&
           ResolveOptionalImage(skin, r.captionRightRes, look.captionRight) &&
           ResolveOptionalImage(skin, r.borderLeftRes, look.borderLeft) &&
           ResolveOptionalImage(skin, r.bkgImageRes, look.background) &&
           ResolveOptionalImage(skin, r.borderRightRes, look.borderRight) &&
           ResolveOptionalImage(skin, r.bottomLeftRes, look.bottomLeft) &&
           ResolveOptionalImage(skin, r.bottomMidRes, look.bottomMid) &&
           ResolveOptionalImage(skin, r.bottomRightRes, look.bottomRight) &&
           ResolveOptionalImage(skin, r.iconRes, look.icon);
}

bool ResolveDialogLook(DialogLook& look) {
    return ResolveDialogLook(SkinManager::Instance(), look);
}

bool LoadStaticLook(const SkinManager& skin, std::uint32_t styleId, StaticLook& look) {
    const StaticRecord* record = skin.FindStyle<StaticRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    look.tipText = TipTextOf(skin, record->tipText);
    return ResolveFont(skin, record->font, look.font);
}

bool LoadStaticLook(std::uint32_t styleId, StaticLook& look) {
    return LoadStaticLook(SkinManager::Instance(), styleId, look);
}

bool LoadProgressLook(const SkinManager& skin, std::uint32_t styleId, ProgressLook& look) {
    const ProgressRecord* record = skin.FindStyle<ProgressRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    // Unlike the dialog's pictures, both ids are required; id 0 succeeds only when an Image record
    // with Id 0 exists.
    return ResolveImage(skin, record->imageFrame, look.frame) &&
           ResolveImage(skin, record->imageStep, look.step);
}

bool LoadProgressLook(std::uint32_t styleId, ProgressLook& look) {
    return LoadProgressLook(SkinManager::Instance(), styleId, look);
}

bool LoadSliderLook(const SkinManager& skin, std::uint32_t styleId, SliderLook& look) {
    const SliderRecord* record = skin.FindStyle<SliderRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    // Channel first, then thumb; a missing channel leaves the thumb unresolved.
    return ResolveImage(skin, record->imageChannel, look.channel) &&
           ResolveImage(skin, record->imageThumb, look.thumb);
}

bool LoadSliderLook(std::uint32_t styleId, SliderLook& look) {
    return LoadSliderLook(SkinManager::Instance(), styleId, look);
}
