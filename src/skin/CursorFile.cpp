// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/CursorFile.h"

#include <algorithm>
#include <cstdint>

namespace {

// Little-endian reads, whatever the host's byte order; callers make sure the bytes exist.
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr int kMaxSide = 256;

// A device-independent bitmap as stored in an icon: the colour rows, then a 1-bit mask, both
// bottom-up, with a header height that counts both.
QImage DecodeDib(const uint8_t* data, size_t size) {
    if (size < 40) {
        return {};
    }
    const uint32_t headerSize = Le32(data);
    const int32_t width = int32_t(Le32(data + 4));
    const int32_t doubledHeight = int32_t(Le32(data + 8));
    const uint16_t bitCount = Le16(data + 14);
    const uint32_t compression = Le32(data + 16);
    const uint32_t coloursUsed = Le32(data + 32);
    // The stored height counts colour rows and mask together, so half of it is the picture's
    // height: a 32x32 icon stores 64.
    const int32_t height = doubledHeight / 2;
    if (headerSize < 40 || headerSize > size || compression != 0 || width <= 0 ||
        width > kMaxSide || height <= 0 || height > kMaxSide) {
        return {};
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return {};
    }
    // Paletted depths use the header's count or 2^bitCount; 8-bit with 0 colours used gives 256
    // entries of 4 bytes.
    const uint64_t paletteCount =
        bitCount <= 8 ? (coloursUsed != 0 ? coloursUsed : (1u << bitCount)) : 0;
    if (paletteCount > 256) {
        return {};
    }
    // Rows are padded to 4 bytes: a 24-bit row of width 10 is 30 bytes, stored as 32; its mask row
    // takes 4.
    const uint64_t colourStride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    const uint64_t maskStride = ((uint64_t(width) + 31) / 32) * 4;
    const uint64_t paletteStart = headerSize;
    const uint64_t colourStart = paletteStart + paletteCount * 4;
    const uint64_t maskStart = colourStart + colourStride * uint64_t(height);
    if (maskStart > size) {
        return {};
    }
    // A 32-bit picture may leave its mask out; every other depth needs it.
    const bool hasMask = maskStart + maskStride * uint64_t(height) <= size;
    if (!hasMask && bitCount != 32) {
        return {};
    }

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so image row 0 comes from the last stored row.
        const uint8_t* row = data + colourStart + colourStride * uint64_t(height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb pixel = 0;
            if (bitCount == 32) {
                const uint8_t* p = row + x * 4;
                pixel = qRgba(p[2], p[1], p[0], p[3]);
                anyAlpha = anyAlpha || p[3] != 0;
            } else if (bitCount == 24) {
                const uint8_t* p = row + x * 3;
                pixel = qRgb(p[2], p[1], p[0]);
            } else {
                const int bitOffset = x * bitCount;
                // Pixels pack from the most significant bit: at 4 bits, x 3 has offset 12, so byte
                // 1 with shift 0, its low nibble.
                const int shift = 8 - bitCount - (bitOffset % 8);
                const uint32_t index = (row[bitOffset / 8] >> shift) & ((1u << bitCount) - 1);
                if (index < paletteCount) {
                    const uint8_t* p = data + paletteStart + index * 4;
                    pixel = qRgb(p[2], p[1], p[0]);
                }
            }
            out[x] = pixel;
        }
    }
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* mask =
            hasMask ? data + maskStart + maskStride * uint64_t(height - 1 - y) : nullptr;
        for (int x = 0; x < width; ++x) {
            // Once any 32-bit pixel carries alpha, that alpha is kept and the mask is ignored.
            if (anyAlpha) {
                continue;
            }
            const bool transparent = mask != nullptr && ((mask[x / 8] >> (7 - x % 8)) & 1) != 0;
            // Without alpha, a set mask bit makes the pixel fully transparent and a clear one
            // opaque; with no mask every pixel is opaque.
            out[x] = transparent ? 0u : (out[x] | 0xFF000000u);
        }
    }
    return image;
}

CursorPicture DecodeIconDirectory(const uint8_t* data, size_t size) {
    // A directory starts with a zero word, then type 1 for icons or 2 for cursors and the entry
    // count, each entry 16 bytes.
    if (size < 6 || Le16(data) != 0) {
        return {};
    }
    const uint16_t type = Le16(data + 2);
    const uint16_t count = Le16(data + 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + size_t(count) * 16 > size) {
        return {};
    }
    int chosen = 0;
    // The first 32x32 entry is chosen, else entry 0.
    for (int i = 0; i < count; ++i) {
        if (data[6 + i * 16] == 32 && data[6 + i * 16 + 1] == 32) {
            chosen = i;
            break;
        }
    }
    const uint8_t* entry = data + 6 + chosen * 16;
    const uint32_t length = Le32(entry + 8);
    const uint32_t offset = Le32(entry + 12);
    // Written so that offset plus length cannot overflow: offset is checked first, then length
    // against what remains.
    if (offset > size || length > size - offset) {
        return {};
    }
    CursorPicture picture;
    const uint8_t* bits = data + offset;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // An entry may hold a whole PNG file instead of a bitmap, told apart by its 8-byte signature.
    if (length >= 8 && std::equal(kPng, kPng + 8, bits)) {
        picture.image = QImage::fromData(QByteArrayView(bits, length), "PNG")
                            .convertToFormat(QImage::Format_ARGB32);
    } else {
        picture.image = DecodeDib(bits, length);
    }
    if (picture.image.isNull()) {
        return {};
    }
    // In a cursor directory bytes 4 and 6 of the entry hold the hot spot; an icon has none, so its
    // centre is used.
    if (type == 2) {
        picture.hotSpot = QPoint(Le16(entry + 4), Le16(entry + 6));
    } else {
        picture.hotSpot = QPoint(picture.image.width() / 2, picture.image.height() / 2);
    }
    // The hot spot is kept inside the picture: 40 on a 32-wide image becomes 31.
    picture.hotSpot.setX(qMin(picture.hotSpot.x(), picture.image.width() - 1));
    picture.hotSpot.setY(qMin(picture.hotSpot.y(), picture.image.height() - 1));
    return picture;
}

// The first "icon" chunk of the "fram" list of a RIFF "ACON" file.
CursorPicture DecodeAnimated(const uint8_t* data, size_t size) {
    // Chunks follow the 12-byte RIFF header, each a 4-byte tag and a 4-byte size.
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint32_t chunkSize = Le32(data + pos + 4);
        const size_t body = pos + 8;
        if (chunkSize > size - body) {
            return {};
        }
        if (std::equal(data + pos, data + pos + 4, "LIST") && chunkSize >= 4 &&
            std::equal(data + body, data + body + 4, "fram")) {
            size_t inner = body + 4;
            const size_t listEnd = body + chunkSize;
            while (inner + 8 <= listEnd) {
                const uint32_t innerSize = Le32(data + inner + 4);
                if (innerSize > listEnd - inner - 8) {
                    return {};
                }
                if (std::equal(data + inner, data + inner + 4, "icon")) {
                    return DecodeIconDirectory(data + inner + 8, innerSize);
                }
                // Odd-sized chunks are padded to an even length, so a 5-byte body is followed by
                // one pad byte.
                inner += 8 + innerSize + (innerSize & 1);
            }
            // Only the first fram list is searched; without an icon chunk in it there is no
            // picture.
            return {};
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return {};
}

}  // namespace

CursorPicture DecodeCursorFile(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = size_t(bytes.size());
    // Anything that is not a RIFF ACON file is tried as an icon or cursor directory.
    if (size >= 12 && std::equal(data, data + 4, "RIFF") &&
        std::equal(data + 8, data + 12, "ACON")) {
        return DecodeAnimated(data, size);
    }
    return DecodeIconDirectory(data, size);
}
