/*
 * Turns skin style ids into the looks that the skinned controls draw with, through the SkinManager
 * singleton. Each Load function looks up the record of its type, copies it into the look, then
 * resolves what it names, such as the font, images and tooltip text. It stops at the first missing
 * piece, because the && chain short-circuits. A missing record returns false and leaves the look
 * untouched. A missing resource returns false after the record was copied, so later fields keep
 * their earlier values. Dialog looks are split: LoadDialogLook copies the numbers, and
 * ResolveDialogLook fetches the font and images afterwards.
 */
#include "ui/controls/SkinLooks.h"

#include "skin/SkinManager.h"
#include "skin/TextRecord.h"

namespace {

// Every image a record names must exist here; the optional variant below lets an id of 0 pass.
bool ResolveImage(std::uint32_t id, QImage& image) {
    const QImage* found = SkinManager::Instance().ImageOf(id);
    if (found == nullptr) {
        return false;
    }
    image = *found;
    return true;
}

// An id of 0 names nothing and needs nothing.
bool ResolveOptionalImage(std::uint32_t id, QImage& image) {
    return id == 0 || ResolveImage(id, image);
}

// An id of 0 succeeds without touching font, so a font resolved by an earlier style stays in
// place.
bool ResolveFont(std::uint32_t id, std::optional<QFont>& font) {
    if (id == 0) {
        return true;
    }
    const QFont* found = SkinManager::Instance().FontHandle(id);
    if (found == nullptr) {
        return false;
    }
    font = *found;
    return true;
}

// Keeps no id apart from an id naming no text: 0 gives nullopt (no tooltip), while an unknown id
// gives an empty but set string.
std::optional<QString> TipTextOf(std::uint32_t id) {
    if (id == 0) {
        return std::nullopt;
    }
    const TextRecord* text = SkinManager::Instance().FindStyle<TextRecord>(id);
    return text ? text->text : QString();
}

}  // namespace

bool LoadButtonLook(std::uint32_t styleId, ButtonLook& look) {
    const ButtonRecord* record = SkinManager::Instance().FindStyle<ButtonRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    // The record and tip text are stored before any resource is checked, so they are kept even
    // when the call returns false.
    look.record = *record;
    look.tipText = TipTextOf(record->tipText);
    // Font first, then image: a missing font returns false before the image is looked up, leaving
    // look.image as it was.
    return ResolveFont(record->font, look.font) && ResolveImage(record->imageRes, look.image);
}

bool LoadDialogLook(std::uint32_t styleId, DialogLook& look) {
    const DialogRecord* record = SkinManager::Instance().FindStyle<DialogRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    return true;
}

// Works on the record already copied by LoadDialogLook. Title font first, then the images in
// record order. Any id of 0 leaves its image unchanged.
bool ResolveDialogLook(DialogLook& look) {
    const DialogRecord& r = look.record;
    return ResolveFont(r.titleFont, look.titleFont) &&
           ResolveOptionalImage(r.captionLeftRes, look.captionLeft) &&
           ResolveOptionalImage(r.captionMidRes, look.captionMid) &&
           ResolveOptionalImage(r.captionRightRes, look.captionRight) &&
           ResolveOptionalImage(r.borderLeftRes, look.borderLeft) &&
           ResolveOptionalImage(r.bkgImageRes, look.background) &&
           ResolveOptionalImage(r.borderRightRes, look.borderRight) &&
           ResolveOptionalImage(r.bottomLeftRes, look.bottomLeft) &&
           ResolveOptionalImage(r.bottomMidRes, look.bottomMid) &&
           ResolveOptionalImage(r.bottomRightRes, look.bottomRight) &&
           ResolveOptionalImage(r.iconRes, look.icon);
}

bool LoadStaticLook(std::uint32_t styleId, StaticLook& look) {
    const StaticRecord* record = SkinManager::Instance().FindStyle<StaticRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    look.tipText = TipTextOf(record->tipText);
    // A static look needs no image; only the font can fail once the record is found.
    return ResolveFont(record->font, look.font);
}

bool LoadProgressLook(std::uint32_t styleId, ProgressLook& look) {
    const ProgressRecord* record = SkinManager::Instance().FindStyle<ProgressRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    // The frame image must resolve before the step image is tried.
    return ResolveImage(record->imageFrame, look.frame) &&
           ResolveImage(record->imageStep, look.step);
}

bool LoadSliderLook(std::uint32_t styleId, SliderLook& look) {
    const SliderRecord* record = SkinManager::Instance().FindStyle<SliderRecord>(styleId);
    if (record == nullptr) {
        return false;
    }
    look.record = *record;
    // The channel image must resolve before the thumb image is tried.
    return ResolveImage(record->imageChannel, look.channel) &&
           ResolveImage(record->imageThumb, look.thumb);
}
