// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Appends text to out with the five named references (&lt; &amp; &gt; &apos; &quot;) and
// numeric ones (&#65; or &#x41;, with the ";" within seven characters of the "&") decoded.
// Any other "&" is copied as it stands, together with what follows it.
void AppendDecodedXml(std::u16string_view text, std::u16string& out);
