// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/WindowTemplate.h"

// The About box (template 100): the program's name, version, what it is for and its licence.
namespace AboutIds {
constexpr int kTemplateId = 100;
constexpr int kOkButton = 1;
constexpr int kProgramName = 1101;
constexpr int kVersion = 1102;
constexpr int kPurpose = 1103;
constexpr int kCopyright = 1104;
constexpr int kIcon = 1105;
constexpr int kLicence = 1106;
constexpr int kLicenceName = 1107;
constexpr int kWarranty = 1108;

constexpr std::uint32_t kWindowStyleId = 100033;
}  // namespace AboutIds

extern const WindowTemplate kAboutTemplate;
