// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skin/XmlElementInfo.h"

// The skin's own small XML reader. It keeps the document as one UTF-16 text plus an index of the
// elements made in one pass (offsets and links only); names, attributes and text are cut out of
// the text when asked for. Damaged markup is repaired as well as it can be: the first error is
// kept in words and the document reports that it is not well formed.
//
// A cursor of three positions walks the document: a parent, a current element among the parent's
// children, and a child position among the current element's children.
class XmlDocument {
  public:
    // Element and attribute names compare without regard to letter case.
    static constexpr uint32_t kIgnoreCase = 8;
    static constexpr uint32_t kPageSize = 65536;  // element records per page of the index

    explicit XmlDocument(uint32_t options = 0);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Takes a copy of text and parses it; yields IsValid().
    bool SetText(std::u16string_view text);
    // The same, taking over a text the caller no longer needs.
    bool SetText(std::u16string&& text);
    // The same for a NUL-terminated text; null counts as empty.
    bool SetText(const char16_t* text) {
        return SetText(text != nullptr ? std::u16string_view(text) : std::u16string_view());
    }
    // Decodes the bytes of a skin text file (UTF-8 after a byte-order mark, otherwise code
    // page 936) and parses them; yields IsValid().
    bool SetBytes(const char* data, size_t size);
    // Reads a skin text file (UTF-8 after a byte-order mark, otherwise code page 936) and parses
    // it. False when the file cannot be read; the error text then says why.
    bool LoadFile(const std::string& path);

    // The index exists, nothing was repaired, and there is exactly one root element.
    bool IsValid() const;
    // The first error of the last load or parse, empty when all went well.
    const std::u16string& ErrorText() const { return error_; }

    // Among the parent's children, the next element after the current one (or the first) with
    // this name (empty: any) becomes current; the child position is cleared.
    bool NextElement(std::u16string_view name = {});
    // Among the current element's children, the next one after the child position (or the
    // first) with this name becomes the child position. Without a current element, first
    // moves to the parent's next element of any name.
    bool NextChild(std::u16string_view name = {});
    // The current element becomes the parent and the child position the current one.
    bool Descend();
    // The parent becomes current again and the element that was current the child position.
    bool Ascend();
    // Clears the child position, so NextChild starts over from the first child.
    void RewindChildren() { child_ = 0; }

    // The child element's name; its attribute's value and its text, references decoded. Each is
    // empty when there is no child position (ChildText also when the child has children).
    std::u16string ChildName() const;
    std::u16string ChildAttribute(std::u16string_view name) const;
    std::u16string ChildText() const;

    // The index and cursor, for tools and tests.
    std::u16string_view Text() const { return text_; }
    uint32_t ElementCount() const { return count_; }  // document node included
    const XmlElementInfo& Element(uint32_t number) const { return At(number); }
    std::u16string_view ElementName(uint32_t number) const;
    uint32_t ParentPosition() const { return parent_; }
    uint32_t CurrentPosition() const { return current_; }
    uint32_t ChildPosition() const { return child_; }

  private:
    struct OpenElement {
        uint32_t number;
        uint32_t nameStart;
        uint32_t nameLength;
    };

    void Parse(std::u16string prefix);
    uint32_t NewElement();
    void OnStartTag(uint32_t start, uint32_t end, uint32_t nameStart, uint32_t nameEnd, bool empty);
    void OnEndTag(uint32_t start, uint32_t end, uint32_t nameStart, uint32_t nameEnd);
    // Closes the open elements above stack position keep by repair (innermost first) and moves
    // their children up to the element at keep.
    void RepairAbove(size_t keep);
    void AppendChildren(uint32_t parent, uint32_t firstOfList);
    void SetErrorOnce(std::u16string message);
    void MarkDamaged();

    XmlElementInfo& At(uint32_t n) { return pages_[n >> 16][n & 0xFFFF]; }
    const XmlElementInfo& At(uint32_t n) const { return pages_[n >> 16][n & 0xFFFF]; }
    // The next element after `after` (or the first child of parent) whose name matches.
    uint32_t FindChild(uint32_t parent, uint32_t after, std::u16string_view name) const;
    bool NameMatches(uint32_t nameStart, uint32_t nameLimit, std::u16string_view name) const;
    bool SameName(uint32_t a, uint32_t aLength, uint32_t b, uint32_t bLength) const;

    uint32_t options_;
    std::u16string text_;
    std::u16string error_;
    std::vector<std::unique_ptr<XmlElementInfo[]>> pages_;
    uint32_t count_ = 0;     // records in use, document node included
    uint32_t capacity_ = 0;  // records the index is sized for
    bool indexed_ = false;
    std::vector<OpenElement> stack_;
    uint32_t currentParent_ = 0;

    uint32_t parent_ = 0;
    uint32_t current_ = 0;
    uint32_t child_ = 0;
};
