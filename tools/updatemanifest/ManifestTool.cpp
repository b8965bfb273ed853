// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManifestTool.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>

#include "DottedVersion.h"
#include "UpdateManifest.h"
#include "Utf16.h"

namespace {

using zmrppup::UpdateManifest;

// Printed after each usage error. It is printed alone when the setup file or the version is
// missing.
constexpr const char* kUsage =
    "usage: updatemanifest --version X.Y.Z.W [--setup ADDRESS] [--details ADDRESS]\n"
    "                      [--improvement TEXT]... [--improvements FILE] [--output FILE]\n"
    "                      SETUP_FILE\n"
    "Writes the update manifest for SETUP_FILE (to standard output unless --output is given).\n"
    "ADDRESS is http(s) or relative to the manifest's own address; --setup defaults to the\n"
    "file's name. FILE of improvements: UTF-8, one per line.\n";

// One --improvement text or --improvements file, kept in the order given.
struct ImprovementSource {
    // True for --improvements (value is a file to read); false for --improvement (value is the
    // text itself).
    bool isFile = false;
    std::string value;
};

// The manifest fields come straight from the options. Size and sha256 stay unset until
// MeasureSetup fills them.
struct Options {
    UpdateManifest manifest;
    std::string setupFile;
    std::vector<ImprovementSource> improvements;
    std::string output;
};

// Only '/' counts as a separator: "out/dir/setup 1.exe" gives "setup 1.exe", and a path without
// '/' is returned whole.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name as a relative address: unreserved characters stay, the rest is %-encoded.
std::string EncodeName(const std::string& name) {
    // Each byte is encoded separately, so a multibyte UTF-8 character becomes several escapes. For
    // example, "setup 1.exe" gives "setup%201.exe".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += char(c);
        } else {
            encoded += '%';
            encoded += kDigits[c >> 4];
            encoded += kDigits[c & 0xF];
        }
    }
    return encoded;
}

// Repeating --version, --setup, --details or --output keeps the last value, while improvements
// accumulate in order. A lone "-" counts as the setup file. Options may come before or after the
// file.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments,
                                      std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--version" || argument == "--setup" ||
                                argument == "--details" || argument == "--improvement" ||
                                argument == "--improvements" || argument == "--output";
        if (takesValue) {
            // Whatever follows is taken as the value, even another option: "--setup --version"
            // sets setup to "--version".
            if (i + 1 == arguments.size()) {
                err << "updatemanifest: " << argument << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            const std::string& value = arguments[++i];
            if (argument == "--version") {
                options.manifest.version = value;
            } else if (argument == "--setup") {
                options.manifest.setup = value;
            } else if (argument == "--details") {
                options.manifest.details = value;
            } else if (argument == "--improvement" || argument == "--improvements") {
                options.improvements.push_back({argument == "--improvements", value});
            } else {
                options.output = value;
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            err << "updatemanifest: unknown option " << argument << "\n" << kUsage;
            return std::nullopt;
        } else if (options.setupFile.empty()) {
            options.setupFile = argument;
        } else {
            err << "updatemanifest: one setup file only\n" << kUsage;
            return std::nullopt;
        }
    }
    // Both are required; when either is missing, only the usage text is printed.
    if (options.setupFile.empty() || options.manifest.version.empty()) {
        err << kUsage;
        return std::nullopt;
    }
    return options;
}

// Appends to improvements, so texts and files add up in command-line order. A trailing '\r' is
// dropped so CRLF files work. A UTF-8 byte-order mark is stripped from the first line only. Empty
// lines are skipped.
bool ReadImprovements(const std::string& path, std::vector<std::string>& improvements,
                      std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "updatemanifest: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    bool first = true;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // std::exchange makes the mark test run on the first line alone, even when that line turns
        // out empty.
        if (std::exchange(first, false) && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (!line.empty()) {
            improvements.push_back(line);
        }
    }
    return true;
}

// Size and SHA-256 of the setup file, read in pieces.
bool MeasureSetup(const std::string& path, UpdateManifest& manifest, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "updatemanifest: cannot read " << path << "\n";
        return false;
    }
    zmrppup::Sha256 hash;
    std::uint64_t size = 0;
    std::vector<char> buffer(1 << 16);
    // The last, short read sets eof and fail, which ends the loop, but its gcount bytes are still
    // hashed and counted. bad() then separates a real read error from reaching the end.
    while (file) {
        file.read(buffer.data(), std::streamsize(buffer.size()));
        const std::size_t got = std::size_t(file.gcount());
        hash.Add(buffer.data(), got);
        size += got;
    }
    if (file.bad()) {
        err << "updatemanifest: reading " << path << " failed\n";
        return false;
    }
    // Empty files are rejected. The upper bound keeps the size within the uint32_t it is stored
    // in.
    if (size == 0 || size > 0x7FFFFFFFu) {
        err << "updatemanifest: " << path << " must hold 1 to 2147483647 bytes\n";
        return false;
    }
    manifest.size = std::uint32_t(size);
    manifest.sha256 = hash.Finish();
    return true;
}

// Through a temporary file beside it, so that a manifest is never left half-written.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::ostream& err) {
    // The temporary name is path + ".tmp"; a file already there is overwritten.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing before the test makes a write error show in the stream state. The closing brace
        // closes the file before the rename.
        file.flush();
        if (!file) {
            err << "updatemanifest: cannot write " << temporary << "\n";
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        err << "updatemanifest: cannot write " << path << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Returns 1 for argument errors and 2 for anything later. Steps in order: default setup address,
// improvements, measuring the setup file, writing the text, reading it back, output.
int RunManifestTool(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    std::optional<Options> options = ParseArguments(arguments, err);
    if (!options) {
        return 1;
    }
    UpdateManifest& manifest = options->manifest;
    // Used only when --setup was absent or empty: "/tmp/My Setup.exe" gives "My%20Setup.exe".
    if (manifest.setup.empty()) {
        manifest.setup = EncodeName(FileName(options->setupFile));
    }
    for (const ImprovementSource& source : options->improvements) {
        if (!source.isFile) {
            manifest.improvements.push_back(source.value);
        } else if (!ReadImprovements(source.value, manifest.improvements, err)) {
            return 2;
        }
    }
    if (!MeasureSetup(options->setupFile, manifest, err)) {
        return 2;
    }
    // What the module would not read back is not written.
    const std::string text = zmrppup::WriteUpdateManifest(manifest);
    zmrppup::ManifestError error;
    // The text is parsed back and compared with the input. A parse failure reports the parser's
    // message. A successful parse with a differing field is reported as blanks at a value's ends.
    // Size and sha256 are not compared.
    const std::optional<UpdateManifest> check = zmrppup::ParseUpdateManifest(text, &error);
    if (!check || check->improvements != manifest.improvements || check->setup != manifest.setup ||
        check->details != manifest.details || check->version != manifest.version) {
        err << "updatemanifest: "
            << (check ? std::string("a value holds blanks at its ends") : error.message) << "\n";
        return 2;
    }
    if (options->output.empty()) {
        out << text;
        // The stream state is checked after writing, so a failed write to standard output yields
        // 2.
        return out ? 0 : 2;
    }
    return WriteFileAtomically(options->output, text, err) ? 0 : 2;
}
