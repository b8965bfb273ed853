// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateManifest.h"

#include <array>
#include <charconv>

#include "DottedVersion.h"
#include "IniValue.h"
#include "Utf16.h"

namespace zmrppup {

namespace {

// Each byte gets exactly one of these values, so they are compared with == rather than tested as
// bits.
enum CharClass : std::uint8_t {
    kOther = 0,
    kSpace = 1,    // blank inside a line
    kKey = 2,      // may appear in a key
    kControl = 4,  // never allowed in a value
};

// Built at compile time. Tab is set to kSpace after the control loop, overriding its control
// class. Bytes from 0x80 up stay kOther, so UTF-8 may appear in values but never in keys.
constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) {
        classes[c] = kControl;
    }
    classes[0x7F] = kControl;
    classes[' '] = kSpace;
    classes['\t'] = kSpace;
    for (int c = 'a'; c <= 'z'; ++c) {
        classes[c] = kKey;
        classes[c - 'a' + 'A'] = kKey;
    }
    for (int c = '0'; c <= '9'; ++c) {
        classes[c] = kKey;
    }
    classes['_'] = kKey;
    classes['-'] = kKey;
    return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

// The cast makes negative chars index entries 128 to 255 instead of going out of range.
std::uint8_t ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

// Trims only spaces and tabs; Run removes the '\r' of CRLF lines before calling this.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && ClassOf(text.front()) == kSpace) {
        text.remove_prefix(1);
    }
    while (!text.empty() && ClassOf(text.back()) == kSpace) {
        text.remove_suffix(1);
    }
    return text;
}

// The order matters: Finish requires every field before kDetails, so details is the one optional
// field. kFieldNames is indexed by Field.
enum Field { kVersion, kSetup, kSize, kSha256, kDetails, kFieldCount };
constexpr std::array<std::string_view, kFieldCount> kFieldNames = {"version", "setup", "size",
                                                                   "sha256", "details"};

class Parser {
  public:
    explicit Parser(ManifestError* error) : error_(error) {}

    // The size limit applies to the raw text, before skipping the three leading bytes. Line
    // numbers count every line, blank and comment lines included, starting at 1.
    std::optional<UpdateManifest> Run(std::string_view text) {
        if (text.size() > kMaxManifestBytes) {
            Fail(0, "the manifest is too large");
            return std::nullopt;
        }
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        std::size_t lineNumber = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (!Line(lineNumber, Trim(line))) {
                return std::nullopt;
            }
        }
        return Finish();
    }

  private:
    // The key and value checks apply to every line, even outside [update], so one malformed line
    // anywhere rejects the whole manifest.
    bool Line(std::size_t number, std::string_view line) {
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            return true;
        }
        if (line.front() == '[') {
            // line is not empty here because its front is '['. A lone "[" fails, and "[]" gives an
            // empty name that matches nothing.
            if (line.back() != ']') {
                return Fail(number, "a section line lacks its ']'");
            }
            // A later section of another name turns inUpdate_ off. Fields from several [update]
            // sections are merged, and duplicates are caught across them.
            inUpdate_ = EqualsNoCase(Trim(line.substr(1, line.size() - 2)), "update");
            sawSection_ = sawSection_ || inUpdate_;
            return true;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return Fail(number, "a line is neither 'key = value', a section nor a comment");
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key.empty()) {
            return Fail(number, "a value has no key");
        }
        for (char c : key) {
            if (ClassOf(c) != kKey) {
                return Fail(number, "a key holds a character keys cannot hold");
            }
        }
        for (char c : value) {
            if (ClassOf(c) == kControl && c != '\t') {
                return Fail(number, "a value holds a control character");
            }
        }
        // The conversion serves only to check the bytes; its result is dropped.
        if (!Utf8ToUtf16(value)) {
            return Fail(number, "a value is not UTF-8");
        }
        if (!inUpdate_) {
            return true;
        }
        return Value(number, key, value);
    }

    bool Value(std::size_t number, std::string_view key, std::string_view value) {
        // improvement may repeat; the entries are kept in file order.
        if (EqualsNoCase(key, "improvement")) {
            manifest_.improvements.emplace_back(value);
            return true;
        }
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            if (!EqualsNoCase(key, kFieldNames[field])) {
                continue;
            }
            if (seen_[field]) {
                // For two "size" lines, the error carries the second line's number.
                return Fail(number, "'" + std::string(kFieldNames[field]) + "' is given twice");
            }
            seen_[field] = true;
            return Store(number, Field(field), value);
        }
        // Keys of later formats.
        return true;
    }

    bool Store(std::size_t number, Field field, std::string_view value) {
        switch (field) {
            case kVersion:
                if (!DottedVersion::Parse(value)) {
                    return Fail(number, "the version is not 1 to 4 dotted numbers");
                }
                manifest_.version = value;
                return true;
            case kSetup:
                if (value.empty()) {
                    return Fail(number, "the setup address is empty");
                }
                manifest_.setup = value;
                return true;
            case kSize: {
                std::uint64_t size = 0;
                // Takes only plain decimal digits up to the end: "1024" passes, while "1024
                // bytes", "0" and "3000000000" are refused.
                const auto [end, status] =
                    std::from_chars(value.data(), value.data() + value.size(), size);
                if (status != std::errc() || end != value.data() + value.size() || size == 0 ||
                    size > 0x7FFFFFFFu) {
                    return Fail(number, "the size is not a number of bytes from 1 to 2147483647");
                }
                manifest_.size = std::uint32_t(size);
                return true;
            }
            case kSha256: {
                const std::optional<Sha256Digest> digest = DigestFromHex(value);
                if (!digest) {
                    return Fail(number, "sha256 is not 64 hexadecimal digits");
                }
                manifest_.sha256 = *digest;
                return true;
            }
            case kDetails:
                // details may be empty; MakeOffer then leaves the offer without a details URL.
                manifest_.details = value;
                return true;
            // Never reached, because Value passes only real fields.
            case kFieldCount:
                break;
        }
        return true;
    }

    std::optional<UpdateManifest> Finish() {
        if (!sawSection_) {
            Fail(0, "there is no [update] section");
            return std::nullopt;
        }
        for (std::size_t field = 0; field < kDetails; ++field) {
            if (!seen_[field]) {
                Fail(0, "'" + std::string(kFieldNames[field]) + "' is missing");
                return std::nullopt;
            }
        }
        // Moving out leaves the parser's copy empty, so a Parser serves one Run.
        return std::move(manifest_);
    }

    // Always false, so that a check can return it.
    bool Fail(std::size_t line, std::string message) {
        if (error_ != nullptr) {
            *error_ = {line, std::move(message)};
        }
        return false;
    }

    ManifestError* error_;
    UpdateManifest manifest_;
    std::array<bool, kFieldCount> seen_{};
    bool inUpdate_ = false;
    bool sawSection_ = false;
};

}  // namespace

// A fresh Parser per call, so no state carries over between texts.
std::optional<UpdateManifest> ParseUpdateManifest(std::string_view text, ManifestError* error) {
    return Parser(error).Run(text);
}

// Writes the required keys in field order and omits details when it is empty, which matches what
// the parser allows. The leading line starts with '#', so reading it back skips it. The size is
// written in decimal, and the hash in lower-case hex, which DigestFromHex accepts.
std::string WriteUpdateManifest(const UpdateManifest& manifest) {
    std::string text = "# Zemra拍照 update manifest\n[update]\n";
    const auto line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append(" = ").append(value).append("\n");
    };
    line("version", manifest.version);
    line("setup", manifest.setup);
    line("size", std::to_string(manifest.size));
    line("sha256", ToHex(manifest.sha256));
    if (!manifest.details.empty()) {
        line("details", manifest.details);
    }
    for (const std::string& improvement : manifest.improvements) {
        line("improvement", improvement);
    }
    return text;
}

}  // namespace zmrppup
