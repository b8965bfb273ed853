#include "ui/controls/SkinLooks.h"

QColor ColourOf(ColourRef colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The skin's records are not available yet.
bool LoadButtonLook(std::uint32_t, ButtonLook&) {
    return false;
}
bool LoadDialogLook(std::uint32_t, DialogLook&) {
    return false;
}
bool ResolveDialogLook(DialogLook&) {
    return false;
}
bool LoadStaticLook(std::uint32_t, StaticLook&) {
    return false;
}
bool LoadProgressLook(std::uint32_t, ProgressLook&) {
    return false;
}
bool LoadSliderLook(std::uint32_t, SliderLook&) {
    return false;
}
QImage SkinImage(std::uint32_t) {
    return QImage();
}
