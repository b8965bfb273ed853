// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// Converts with iconv; an input sequence that cannot be converted is replaced and skipped.
QByteArray Convert(const char* to, const char* from, const QByteArray& input,
                   const QByteArray& replacement, int inputUnit) {
    // A codec iconv does not know gives an empty result rather than partial text.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    QByteArray output;
    // Starting room is two output bytes per input byte plus slack; on E2BIG below the buffer
    // doubles and the loop resumes at done.
    output.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    size_t done = 0;
    while (inLeft > 0) {
        char* out = output.data() + done;
        size_t outLeft = static_cast<size_t>(output.size()) - done;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        // iconv advances in, inLeft, out and outLeft; done is taken from outLeft because out
        // points into a buffer that a later resize may move.
        done = static_cast<size_t>(output.size()) - outLeft;
        // Any return other than -1 means the rest of the input was converted.
        if (result != static_cast<size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else {
            // EILSEQ or EINVAL: one unit that has no equivalent.
            output.resize(static_cast<qsizetype>(done));
            output.append(replacement);
            // There is room again for the rest of the input after the replacement, and done now
            // points past the replacement.
            output.resize(output.size() + static_cast<qsizetype>(inLeft) * 2 + 16);
            done += static_cast<size_t>(replacement.size());
            size_t skip = static_cast<size_t>(inputUnit);
            // A character outside the basic plane is two UTF-16 units.
            if (inputUnit == 2 && inLeft >= 4) {
                // In UTF-16LE the second byte of a unit is its high byte; 0xD8 to 0xDB marks a
                // leading surrogate, so both units are skipped and one '?' stands for the pair.
                const auto high = static_cast<unsigned char>(in[1]);
                if (high >= 0xD8 && high <= 0xDB) {
                    skip = 4;
                }
            }
            // This never steps past the end, as with a lone trailing byte.
            skip = std::min(inLeft, skip);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    output.resize(static_cast<qsizetype>(done));
    return output;
}

QByteArray Encode(const char* codec, const QString& text) {
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return Convert(codec, "UTF-16LE", utf16, "?", 2);
}

QString Decode(const char* codec, const QByteArray& bytes) {
    const QByteArray utf16 = Convert("UTF-16LE", codec, bytes, QByteArray("\xFD\xFF", 2), 1);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()),
                              utf16.size() / 2);
}

}  // namespace

QByteArray ToGbk(const QString& text) {
    return Encode("GBK", text);
}

QString FromGbk(const QByteArray& bytes) {
    return Decode("GBK", bytes);
}

QByteArray ToGb18030(const QString& text) {
    return Encode("GB18030", text);
}

QString FromGb18030(const QByteArray& bytes) {
    return Decode("GB18030", bytes);
}
