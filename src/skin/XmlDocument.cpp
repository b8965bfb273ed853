// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/XmlDocument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "skin/SkinText.h"
#include "skin/XmlReferences.h"
#include "skin/XmlTokenizer.h"

using xmlchar::Is;

namespace {

// Offsets are 32-bit; a longer text is refused rather than indexed wrongly.
constexpr size_t kMaxTextLength = 0xFFFFFF00u;

// Each byte is widened to one char16_t unchanged, which is right only for the ASCII text used in
// messages and numbers.
std::u16string Ascii(const char* s) {
    std::u16string out;
    for (; *s != 0; ++s) {
        out.push_back(char16_t(static_cast<unsigned char>(*s)));
    }
    return out;
}

// 24 bytes hold any 64-bit value in decimal (at most 20 digits plus the terminator).
std::u16string Number(uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(value));
    return Ascii(buffer);
}

// ASCII-only folding. With kIgnoreCase, names differing only in non-ASCII case still differ.
char16_t Fold(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

}  // namespace

XmlDocument::XmlDocument(uint32_t options) : options_(options) {}

XmlDocument::~XmlDocument() = default;

// Like the other loaders, this replaces the text, rebuilds the element index and reports whether
// exactly one well-formed root resulted; the message is kept in error_.
bool XmlDocument::SetText(std::u16string_view text) {
    text_.assign(text);
    error_.clear();
    Parse({});
    return IsValid();
}

bool XmlDocument::SetText(std::u16string&& text) {
    text_ = std::move(text);
    error_.clear();
    Parse({});
    return IsValid();
}

bool XmlDocument::SetBytes(const char* data, size_t size) {
    DecodeSkinTextInto(data, size, text_);
    error_.clear();
    Parse({});
    return IsValid();
}

// State is cleared before opening the file. On an open or read failure the document is empty and
// unindexed: IsValid and every navigation call return false.
bool XmlDocument::LoadFile(const std::string& path) {
    text_.clear();
    error_.clear();
    indexed_ = false;
    parent_ = current_ = child_ = 0;
    // errno is read right after the failing call. The system text is cut at its first line break,
    // so error_ stays on one line.
    auto systemMessage = [this] {
        const std::string message = std::strerror(errno);
        error_ = DecodeSkinText(message.data(), message.find_first_of("\r\n") == std::string::npos
                                                    ? message.size()
                                                    : message.find_first_of("\r\n"));
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        systemMessage();
        return false;
    }
    std::string bytes;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        systemMessage();
        return false;
    }
    DecodeSkinTextInto(bytes.data(), bytes.size(), text_);
    // The prefix reports the decoding result before any parse message. Example: "10 bytes to 10
    // wide chars, No root element".
    Parse(Number(bytes.size()) + u" bytes to " + Number(text_.size()) + u" wide chars");
    return IsValid();
}

bool XmlDocument::IsValid() const {
    // Element 0 is the document itself. A valid document is indexed, has no ill-formed mark and
    // has exactly one top-level element.
    if (!indexed_ || (At(0).flags & XmlElementInfo::kIllFormed) != 0) {
        return false;
    }
    const uint32_t root = At(0).firstChild;
    return root != 0 && At(root).nextSibling == 0;
}

uint32_t XmlDocument::NewElement() {
    if (count_ == capacity_) {
        // Capacity grows by half the current count, at least 1. Example: 108 elements grow the
        // capacity to 162, and pages are added to cover it.
        capacity_ += count_ / 2 > 0 ? count_ / 2 : 1;
    }
    // Pages are added only as the capacity passes into them.
    if ((count_ & (kPageSize - 1)) == 0 || pages_.empty()) {
        const size_t pagesNeeded = (size_t(capacity_) + kPageSize - 1) / kPageSize;
        while (pages_.size() < pagesNeeded) {
            // Records are written before they are read, so a page is left uninitialised and
            // the system commits its memory only as it fills.
            pages_.emplace_back(new XmlElementInfo[kPageSize]);
        }
    }
    // The returned record is uninitialised; every caller must write all of its fields.
    return count_++;
}

// During a parse the first problem found is kept, so later errors caused by it do not hide it.
void XmlDocument::SetErrorOnce(std::u16string message) {
    if (error_.empty()) {
        error_ = std::move(message);
    }
}

void XmlDocument::MarkDamaged() {
    // The document is marked ill-formed, and the currently open element is marked as having damage
    // inside; that mark moves outward as elements close.
    At(0).flags |= XmlElementInfo::kIllFormed;
    At(currentParent_).flags |= XmlElementInfo::kDamagedInside;
}

void XmlDocument::Parse(std::u16string prefix) {
    stack_.clear();
    parent_ = current_ = child_ = 0;
    count_ = 0;
    error_.clear();
    // The check comes before any offset is cast to 32 bits. An oversized text stays stored but
    // unindexed.
    if (text_.size() > kMaxTextLength) {
        indexed_ = false;
        error_ = prefix.empty() ? u"Document too large" : prefix + u", Document too large";
        return;
    }
    const uint32_t length = static_cast<uint32_t>(text_.size());
    // The starting guess is one element per 64 characters plus 8. Example: 6400 characters give
    // 108 slots before any growth.
    capacity_ = length / 64 + 8;
    indexed_ = true;
    const uint32_t document = NewElement();
    // The document node is fully zeroed: no parent, no children, no flags.
    At(document) = XmlElementInfo{};
    currentParent_ = document;

    const char16_t* t = text_.data();
    XmlTokenizer tokenizer(t, 0, length);
    XmlToken token;
    uint32_t pos = 0;
    while (pos < length) {
        if (t[pos] != u'<') {
            // Character data between tags is skipped here. Text is read later from an element's
            // offsets, not stored in the index.
            pos = tokenizer.FindLessThan(pos);
            continue;
        }
        tokenizer.ScanMarkup(pos, token);
        switch (token.kind) {
            case XmlTokenKind::kStartTag:
            case XmlTokenKind::kEmptyTag:
                OnStartTag(token.start, token.end, token.nameStart, token.nameEnd,
                           token.kind == XmlTokenKind::kEmptyTag);
                break;
            case XmlTokenKind::kEndTag:
                OnEndTag(token.start, token.end, token.nameStart, token.nameEnd);
                break;
            case XmlTokenKind::kError:
                MarkDamaged();
                SetErrorOnce(u"Incorrect " + Ascii(token.what) + u" at offset " +
                             Number(token.start));
                break;
            case XmlTokenKind::kUnterminated:
                MarkDamaged();
                SetErrorOnce(Ascii(token.what) + u" at offset " + Number(token.start) +
                             u" unterminated");
                break;
            // Other token kinds create no element and leave the index unchanged.
            default:
                break;
        }
        // Every token ends past its start, so the scan always advances.
        pos = token.end;
    }

    if (!stack_.empty()) {
        const OpenElement& innermost = stack_.back();
        SetErrorOnce(u"Element '" +
                     std::u16string(text_, innermost.nameStart, innermost.nameLength) +
                     u"' at offset " + Number(At(innermost.number).start) + u" not ended");
        // Repair with keep 0 folds every deeper open element into the outermost one, leaving only
        // that one on the stack.
        RepairAbove(0);
        // The outermost open element ran to the end of the text: it keeps what it holds, so
        // that the error reported is the missing end tag, not a second root made by repair.
        XmlElementInfo& outer = At(stack_.front().number);
        outer.flags |= XmlElementInfo::kNeverEnded;
        // Its length shrinks to the start tag; its children stay attached to it.
        outer.length = outer.startTagLength;
        if ((outer.flags & XmlElementInfo::kDamagedInside) != 0) {
            outer.flags &= ~XmlElementInfo::kDamagedInside;
            At(outer.parent).flags |= XmlElementInfo::kDamagedInside;
        }
        At(0).flags |= XmlElementInfo::kIllFormed;
        stack_.clear();
    }

    // These structural messages replace any message set earlier in the parse; the prefix is added
    // afterwards.
    const uint32_t root = At(0).firstChild;
    if (length == 0) {
        error_ = u"Empty document";
    } else if (root == 0) {
        error_ = u"No root element";
    } else if (At(root).nextSibling != 0) {
        error_ = u"Root element has sibling";
    }
    if (!prefix.empty()) {
        error_ = error_.empty() ? prefix : prefix + u", " + error_;
    }
    // Navigation restarts at the document node, so the first NextElement finds the root.
    parent_ = current_ = child_ = 0;
}

void XmlDocument::OnStartTag(uint32_t start, uint32_t end, uint32_t nameStart, uint32_t nameEnd,
                             bool empty) {
    const uint32_t n = NewElement();
    XmlElementInfo& e = At(n);
    e.start = start;
    // Until an end tag is matched, the element spans only its start tag; a later OnEndTag sets the
    // full length.
    e.startTagLength = end - start;
    e.length = e.startTagLength;
    e.endTagLength = 0;
    // The low bits of flags hold the nesting depth, capped at kDepthMask for deep documents.
    e.flags = stack_.size() < XmlElementInfo::kDepthMask ? uint32_t(stack_.size())
                                                         : XmlElementInfo::kDepthMask;
    e.parent = currentParent_;
    e.firstChild = 0;
    e.nextSibling = 0;
    XmlElementInfo& parent = At(currentParent_);
    // The first child's previousSibling points to the last child, so appending takes constant
    // time. Example: with children 3 and 5, adding 8 sets 5's next to 8 and 3's previous to 8.
    if (parent.firstChild == 0) {
        parent.firstChild = n;
        e.previousSibling = n;
        e.flags |= XmlElementInfo::kFirstChild;
    } else {
        XmlElementInfo& first = At(parent.firstChild);
        const uint32_t last = first.previousSibling;
        At(last).nextSibling = n;
        e.previousSibling = last;
        first.previousSibling = n;
    }
    // An empty tag such as <a/> never opens, so no end tag is expected for it.
    if (!empty) {
        stack_.push_back({n, nameStart, nameEnd - nameStart});
        currentParent_ = n;
    }
}

void XmlDocument::OnEndTag(uint32_t start, uint32_t end, uint32_t nameStart, uint32_t nameEnd) {
    const uint32_t nameLength = nameEnd - nameStart;
    size_t k = stack_.size();
    // The search runs from the innermost open element outward, so an end tag closes the nearest
    // element of that name.
    while (k > 0 &&
           !SameName(stack_[k - 1].nameStart, stack_[k - 1].nameLength, nameStart, nameLength)) {
        --k;
    }
    // An unmatched end tag is ignored for structure; only the damage marks and the message record
    // it.
    if (k == 0) {
        MarkDamaged();
        SetErrorOnce(u"No start tag for end tag '" + std::u16string(text_, nameStart, nameLength) +
                     u"' at offset " + Number(start));
        return;
    }
    const size_t matched = k - 1;
    // Closing a non-innermost element first folds the elements opened inside it into it. Example:
    // with stack [a, b, c] and </a>, b and c lose their ends.
    if (matched + 1 != stack_.size()) {
        const OpenElement& innermost = stack_.back();
        SetErrorOnce(u"End tag '" + std::u16string(text_, nameStart, nameLength) + u"' at offset " +
                     Number(start + 1) + u" does not match start tag '" +
                     std::u16string(text_, innermost.nameStart, innermost.nameLength) +
                     u"' at offset " + Number(At(innermost.number).start));
        RepairAbove(matched);
    }
    XmlElementInfo& e = At(stack_.back().number);
    e.length = end - e.start;
    e.endTagLength = end - start;
    // On close, the element's damage mark moves to its parent, so open elements keep it until it
    // reaches the document node.
    if ((e.flags & XmlElementInfo::kDamagedInside) != 0) {
        e.flags &= ~XmlElementInfo::kDamagedInside;
        At(e.parent).flags |= XmlElementInfo::kDamagedInside;
    }
    stack_.pop_back();
    currentParent_ = e.parent;
}

// keep is a stack index. Every element above it becomes never-ended and start-tag-only, and its
// children move up to the kept element.
void XmlDocument::RepairAbove(size_t keep) {
    if (stack_.size() <= keep + 1) {
        return;
    }
    const uint32_t parent = stack_[keep].number;
    bool damaged = false;
    // Each open element is the last child of the one below it on the stack, so taking them from
    // the outermost down and appending each one's children to the kept element puts everything
    // in document order, moving every child once.
    for (size_t i = keep + 1; i < stack_.size(); ++i) {
        XmlElementInfo& e = At(stack_[i].number);
        damaged = damaged || (e.flags & XmlElementInfo::kDamagedInside) != 0;
        e.flags = (e.flags & ~XmlElementInfo::kDamagedInside) | XmlElementInfo::kNeverEnded;
        e.length = e.startTagLength;
        if (e.firstChild != 0) {
            const uint32_t children = e.firstChild;
            e.firstChild = 0;
            // The kept element already has at least one child (the next open element), so
            // AppendChildren always finds a list to extend.
            AppendChildren(parent, children);
        }
    }
    // Damage inside a folded element passes to the kept element, which now holds that content.
    if (damaged) {
        At(parent).flags |= XmlElementInfo::kDamagedInside;
    }
    At(0).flags |= XmlElementInfo::kIllFormed;
    stack_.resize(keep + 1);
    currentParent_ = parent;
}

// firstOfList must head a whole sibling list, whose previousSibling names its last member, and
// parent must already have children.
void XmlDocument::AppendChildren(uint32_t parent, uint32_t firstOfList) {
    const uint32_t lastOfList = At(firstOfList).previousSibling;
    for (uint32_t n = firstOfList; n != 0; n = At(n).nextSibling) {
        At(n).parent = parent;
        At(n).flags &= ~XmlElementInfo::kFirstChild;
    }
    // The list is spliced after the parent's last child, and the first child's previousSibling is
    // moved to the new last one, keeping the circular link.
    XmlElementInfo& first = At(At(parent).firstChild);
    const uint32_t last = first.previousSibling;
    At(last).nextSibling = firstOfList;
    At(firstOfList).previousSibling = last;
    first.previousSibling = lastOfList;
}

// Lengths are compared first, so the loops only compare equal-length names within text_.
bool XmlDocument::SameName(uint32_t a, uint32_t aLength, uint32_t b, uint32_t bLength) const {
    if (aLength != bLength) {
        return false;
    }
    const char16_t* t = text_.data();
    if ((options_ & kIgnoreCase) != 0) {
        for (uint32_t i = 0; i < aLength; ++i) {
            if (Fold(t[a + i]) != Fold(t[b + i])) {
                return false;
            }
        }
        return true;
    }
    // Names are short: a plain loop beats a call into the library.
    for (uint32_t i = 0; i < aLength; ++i) {
        if (t[a + i] != t[b + i]) {
            return false;
        }
    }
    return true;
}

bool XmlDocument::NameMatches(uint32_t nameStart, uint32_t nameLimit,
                              std::u16string_view name) const {
    // The given name is cut at its first name-ending character. Only that part must match, and it
    // must equal the whole element or attribute name.
    size_t given = 0;
    while (given < name.size() && !Is(name[given], xmlchar::kGivenNameEnd)) {
        ++given;
    }
    const bool fold = (options_ & kIgnoreCase) != 0;
    uint32_t p = nameStart;
    for (size_t i = 0; i < given; ++i, ++p) {
        if (p >= nameLimit || Is(text_[p], xmlchar::kNameEnd)) {
            return false;
        }
        if (fold ? Fold(text_[p]) != Fold(name[i]) : text_[p] != name[i]) {
            return false;
        }
    }
    // A match also needs the text's name to end here. Example: given "Font" does not match
    // "FontSize".
    return p >= nameLimit || Is(text_[p], xmlchar::kNameEnd);
}

std::u16string_view XmlDocument::ElementName(uint32_t number) const {
    // Numbers outside the index, and the document node itself, have no name; the result is an
    // empty view.
    if (!indexed_ || number == 0 || number >= count_) {
        return {};
    }
    const XmlElementInfo& e = At(number);
    const uint32_t limit = e.start + e.startTagLength;
    uint32_t p = e.start + 1;
    while (p < limit && !Is(text_[p], xmlchar::kNameEnd)) {
        ++p;
    }
    // The view points into text_ and stays valid only until the text is replaced.
    return std::u16string_view(text_).substr(e.start + 1, p - e.start - 1);
}

uint32_t XmlDocument::FindChild(uint32_t parent, uint32_t after, std::u16string_view name) const {
    // With after 0 the search starts at the parent's first child; otherwise it starts just past
    // after. An empty name matches any element.
    uint32_t n = after != 0 ? At(after).nextSibling : At(parent).firstChild;
    for (; n != 0; n = At(n).nextSibling) {
        const XmlElementInfo& e = At(n);
        if (name.empty() || NameMatches(e.start + 1, e.start + e.startTagLength, name)) {
            return n;
        }
    }
    return 0;
}

bool XmlDocument::NextElement(std::u16string_view name) {
    if (!indexed_) {
        return false;
    }
    // current_ moves among parent_'s children. Clearing child_ makes the next NextChild start at
    // the first child of the new element.
    const uint32_t n = FindChild(parent_, current_, name);
    if (n == 0) {
        return false;
    }
    current_ = n;
    child_ = 0;
    return true;
}

bool XmlDocument::NextChild(std::u16string_view name) {
    if (!indexed_) {
        return false;
    }
    // With no current element yet, the first element under parent_ is taken first, so NextChild
    // can be called right after a reset.
    if (current_ == 0 && !NextElement()) {
        return false;
    }
    const uint32_t n = FindChild(current_, child_, name);
    if (n == 0) {
        return false;
    }
    child_ = n;
    return true;
}

bool XmlDocument::Descend() {
    if (current_ == 0) {
        return false;
    }
    parent_ = current_;
    // With no child chosen, current_ becomes 0, and the next NextElement starts at the first child
    // of the new parent.
    current_ = child_;
    child_ = 0;
    return true;
}

bool XmlDocument::Ascend() {
    if (parent_ == 0) {
        return false;
    }
    // The element just left becomes the child, so NextChild continues after it instead of
    // restarting.
    child_ = current_;
    current_ = parent_;
    parent_ = At(parent_).parent;
    return true;
}

std::u16string XmlDocument::ChildName() const {
    return std::u16string(ElementName(child_));
}

std::u16string XmlDocument::ChildAttribute(std::u16string_view name) const {
    if (!indexed_ || child_ == 0) {
        return {};
    }
    const XmlElementInfo& e = At(child_);
    const char16_t* t = text_.data();
    const uint32_t limit = e.start + e.startTagLength;
    auto isSpace = [](char16_t c) { return Is(c, xmlchar::kSpace); };
    uint32_t p = e.start + 1;
    // The element name is skipped; attributes are scanned only inside the start tag's span.
    while (p < limit && !isSpace(t[p]) && t[p] != u'/' && t[p] != u'>') {
        ++p;
    }
    while (true) {
        while (p < limit && isSpace(t[p])) {
            ++p;
        }
        // A '/', '>' or '?' ends the attribute list, as does the tag's end; a name not found
        // returns an empty string.
        if (p >= limit || t[p] == u'/' || t[p] == u'>' || t[p] == u'?') {
            return {};
        }
        const uint32_t nameStart = p;
        while (p < limit && !isSpace(t[p]) && t[p] != u'=' && t[p] != u'>' && t[p] != u'/') {
            ++p;
        }
        const uint32_t nameEnd = p;
        while (p < limit && isSpace(t[p])) {
            ++p;
        }
        uint32_t valueStart = p;
        uint32_t valueEnd = p;
        // A name with no '=' has an empty value. A quoted value runs to the matching quote or the
        // tag's end.
        if (p < limit && t[p] == u'=') {
            ++p;
            while (p < limit && isSpace(t[p])) {
                ++p;
            }
            if (p < limit && (t[p] == u'"' || t[p] == u'\'')) {
                const char16_t quote = t[p];
                valueStart = ++p;
                while (p < limit && t[p] != quote) {
                    ++p;
                }
                valueEnd = p;
                if (p < limit) {
                    ++p;
                }
            } else {
                // An unquoted value runs to whitespace or '>'.
                valueStart = p;
                while (p < limit && !isSpace(t[p]) && t[p] != u'>') {
                    ++p;
                }
                valueEnd = p;
            }
        } else if (nameEnd == nameStart) {
            ++p;  // a stray character: step over it
            continue;
        }
        // Names that do not match are skipped, since p already stands past their value. A match
        // returns its value with character references decoded.
        if (nameEnd > nameStart && NameMatches(nameStart, nameEnd, name)) {
            std::u16string value;
            AppendDecodedXml(std::u16string_view(t + valueStart, valueEnd - valueStart), value);
            return value;
        }
    }
}

std::u16string XmlDocument::ChildText() const {
    if (!indexed_ || child_ == 0) {
        return {};
    }
    const XmlElementInfo& e = At(child_);
    // An element with element children, or with nothing between its tags, has no text.
    if (e.firstChild != 0 || e.length <= e.startTagLength + e.endTagLength) {
        return {};
    }
    const uint32_t begin = e.start + e.startTagLength;
    const uint32_t end = e.start + e.length - e.endTagLength;
    const std::u16string_view content(text_.data() + begin, end - begin);
    std::u16string out;
    // Without '<' the content is plain text and is decoded in one pass, with no tokenizer.
    if (content.find(u'<') == std::u16string_view::npos) {
        AppendDecodedXml(content, out);
        return out;
    }
    XmlTokenizer tokenizer(text_.data(), begin, end);
    XmlToken token;
    // Only text and CDATA tokens contribute. Other markup inside the element, such as comments,
    // adds nothing to the result.
    while (tokenizer.Next(token)) {
        if (token.kind == XmlTokenKind::kText) {
            AppendDecodedXml(
                std::u16string_view(text_.data() + token.start, token.end - token.start), out);
        } else if (token.kind == XmlTokenKind::kCData) {
            // "<![CDATA[" and "]]>" around the raw content; only "<![C" was checked.
            const uint32_t size = token.end - token.start;
            // Example: "<![CDATA[ab]]>" has size 14, so 2 characters starting 9 past its start are
            // copied, giving "ab".
            if (size > 12) {
                out.append(text_, token.start + 9, size - 12);
            }
        }
    }
    return out;
}
