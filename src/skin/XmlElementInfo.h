// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One element of an XmlDocument's index: offsets into the document text and links to other
// elements by number (0 = none; number 0 itself is the document node).
struct XmlElementInfo {
    static constexpr uint32_t kDepthMask = 0xFFFF;       // elements open around it, 0 for the root
    static constexpr uint32_t kFirstChild = 0x10000;     // first child of its parent
    static constexpr uint32_t kNeverEnded = 0x20000;     // closed by repair, not by its end tag
    static constexpr uint32_t kDamagedInside = 0x40000;  // an error inside; moves to the parent
    static constexpr uint32_t kIllFormed = 0x80000;      // document node only

    uint32_t start;           // offset of the start tag's "<"
    uint32_t length;          // start tag to end of end tag; the start tag alone when never ended
    uint32_t startTagLength;  // characters of the start tag
    uint32_t endTagLength;    // characters of the end tag, 0 when there is none
    uint32_t flags;
    uint32_t parent;
    uint32_t firstChild;
    uint32_t nextSibling;
    uint32_t previousSibling;  // the first child's points at the last child

    uint32_t depth() const { return flags & kDepthMask; }
};
