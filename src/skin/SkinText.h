// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Turns the bytes of a skin text file into UTF-16: UTF-8 when they begin with the UTF-8
// byte-order mark (which is dropped), otherwise code page 936 (GBK). Bytes that do not decode
// become U+FFFD; nothing is ever dropped silently.
std::u16string DecodeSkinText(const char* data, size_t size);
// The same into out, reusing the space it already has.
void DecodeSkinTextInto(const char* data, size_t size, std::u16string& out);
