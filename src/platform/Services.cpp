// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Services.h"

#include "platform/VideoDevices.h"

// These are defined here, where VideoDevices is complete, so unique_ptr can destroy it; the header
// only declares the class.
Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;
