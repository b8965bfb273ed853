// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BalanceControls.h"

#include <gst/gst.h>

#include <cmath>

namespace {

struct BalanceProperty {
    int property;
    const char* name;
    CameraPropertyRange range;
};

// Integer ranges with their defaults. The element gets value/100: brightness -100..100 becomes
// -1.0..1.0, and contrast and saturation 0..200 become 0.0..2.0. Hue and sharpness are absent, so
// Find returns null for them.
constexpr BalanceProperty kBalanceProperties[] = {
    {kCameraBrightness, "brightness", {-100, 100, 0}},
    {kCameraContrast, "contrast", {0, 200, 100}},
    {kCameraSaturation, "saturation", {0, 200, 100}},
};

const BalanceProperty* Find(int property) {
    for (const BalanceProperty& entry : kBalanceProperties) {
        if (entry.property == property) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// Takes its own reference, dropped in the destructor; copying is deleted so that it is never
// dropped twice.
BalanceControls::BalanceControls(GstElement* balance)
    : balance_(static_cast<GstElement*>(gst_object_ref(balance))) {}

BalanceControls::~BalanceControls() {
    gst_object_unref(balance_);
}

bool BalanceControls::GetRange(int property, CameraPropertyRange* range) {
    const BalanceProperty* entry = Find(property);
    if (entry == nullptr || range == nullptr) {
        return false;
    }
    *range = entry->range;
    return true;
}

bool BalanceControls::Get(int property, int* value) {
    const BalanceProperty* entry = Find(property);
    if (entry == nullptr || value == nullptr) {
        return false;
    }
    gdouble current = 0.0;
    g_object_get(balance_, entry->name, &current, nullptr);
    *value = static_cast<int>(std::lround(current * 100.0));
    return true;
}

bool BalanceControls::Set(int property, int value) {
    const BalanceProperty* entry = Find(property);
    // Out-of-range values are refused rather than clamped: contrast 250 returns false and leaves
    // the element as it was.
    if (entry == nullptr || value < entry->range.minimum || value > entry->range.maximum) {
        return false;
    }
    g_object_set(balance_, entry->name, value / 100.0, nullptr);
    return true;
}
