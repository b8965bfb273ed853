// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the skin's XML reading: text decoding, parsing, every cursor move,
// and the readers of names, attributes, text and numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skin/NumberStream.h"
#include "skin/SkinText.h"
#include "skin/XmlDocument.h"

namespace {

// Visits every element below the current parent, reading what the skin manager reads.
void Walk(XmlDocument& doc, int depth) {
    while (doc.NextChild()) {
        const std::u16string name = doc.ChildName();
        const std::u16string id = doc.ChildAttribute(u"Id");
        const std::u16string text = doc.ChildText();
        uint32_t u = 0;
        int32_t ints[4];
        ParseUnsigned(id, u);
        ParseInts(text, ints, 4);
        doc.NextChild(name);
        if (depth < 64 && doc.Descend()) {
            Walk(doc, depth + 1);
            doc.Ascend();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t options = size > 0 && (data[0] & 1) ? XmlDocument::kIgnoreCase : 0;
    XmlDocument doc(options);
    doc.SetText(DecodeSkinText(reinterpret_cast<const char*>(data), size));
    doc.ErrorText();
    while (doc.NextElement()) {
        Walk(doc, 0);
    }
    doc.RewindChildren();
    if (doc.NextElement(u"SkinMgr") && doc.Descend() && doc.NextElement(u"Global")) {
        doc.NextChild(u"Version");
        doc.ChildText();
    }
    return 0;
}
