// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

// giflib's output callback: UserData holds the QIODevice given to EGifOpen, and the result is the
// byte count that QIODevice::write reports, or -1 on an error.
int WriteToDevice(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(device->write(reinterpret_cast<const char*>(bytes), length));
}

// Frees a colour map through giflib, so every early return of WriteGif also releases its maps.
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using MapPtr = std::unique_ptr<ColorMapObject, MapDeleter>;

// Colour maps have a power-of-two size; unused entries are black.
MapPtr MakeMap(const std::vector<uint32_t>& palette, int entries) {
    // Starts at 2, the smallest table a GIF holds, and doubles to the first power of two that
    // fits: 129 entries give 256, one entry gives 2. Entries past the palette stay black.
    int size = 2;
    while (size < entries) {
        size *= 2;
    }
    std::vector<GifColorType> colours(size, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size() && i < colours.size(); ++i) {
        colours[i].Red = static_cast<GifByteType>(palette[i] >> 16);
        colours[i].Green = static_cast<GifByteType>(palette[i] >> 8);
        colours[i].Blue = static_cast<GifByteType>(palette[i]);
    }
    // A null map, which is what GifMakeMapObject returns when it fails, is taken as failure by
    // both callers.
    return MapPtr(GifMakeMapObject(size, colours.data()));
}

// Written once, right after the screen descriptor and before any frame, and only for animations.
bool PutLoopExtension(GifFileType* gif) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(kName), kName) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(kLoopForEver), kLoopForEver) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Reuse compares pixels at the same offsets, so both frames must cover exactly the same screen
// rectangle.
bool SameGeometry(const GifFrameData& a, const GifFrameData& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top;
}

}  // namespace

bool WriteGif(QIODevice& out, const std::vector<GifFrameData>& frames) {
    if (frames.empty() || frames[0].palette == nullptr) {
        return false;
    }
    const std::vector<uint32_t>& global = *frames[0].palette;
    int screenWidth = 0;
    int screenHeight = 0;
    bool anyOwnTransparency = false;
    // The screen spans the union of all frames: a frame at left 10 with width 20 needs a screen at
    // least 30 wide.
    for (const GifFrameData& f : frames) {
        if (f.indices == nullptr || f.palette == nullptr || f.width <= 0 || f.height <= 0 ||
            f.palette->empty() || f.palette->size() > 256) {
            return false;
        }
        screenWidth = std::max(screenWidth, f.left + f.width);
        screenHeight = std::max(screenHeight, f.top + f.height);
        // A frame has only one transparent colour, so once any frame uses its own, the reuse entry
        // can never be used.
        anyOwnTransparency = anyOwnTransparency || f.transparentIndex >= 0;
    }
    // GIF stores screen sizes in 16 bits.
    if (screenWidth > 0xFFFF || screenHeight > 0xFFFF) {
        return false;
    }

    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToDevice, &error);
    if (gif == nullptr) {
        return false;
    }
    // true selects GIF89a, which the graphics control and application extensions need.
    EGifSetGifVersion(gif, true);
    bool ok = true;
    // The spare entry that marks "as in the previous frame".
    const bool canReuse = !anyOwnTransparency && global.size() < 256;
    const int reuseIndex = static_cast<int>(global.size());
    const MapPtr globalMap = MakeMap(global, canReuse ? reuseIndex + 1 : reuseIndex);
    ok = globalMap &&
         EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, globalMap.get()) == GIF_OK;
    if (ok && frames.size() > 1) {
        ok = PutLoopExtension(gif);
    }
    std::vector<GifByteType> line;
    for (size_t k = 0; ok && k < frames.size(); ++k) {
        const GifFrameData& f = frames[k];
        const GifFrameData* before = k > 0 ? &frames[k - 1] : nullptr;
        // Both palettes must equal the global one, so an equal index means an equal colour and
        // reuseIndex is no real colour.
        const bool reuse = canReuse && before != nullptr && SameGeometry(*before, f) &&
                           *before->palette == global && *f.palette == global;
        GraphicsControlBlock control{};
        // Leaving each frame on screen is what lets transparent pixels show the previous frame.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = std::clamp(f.delayCs, 0, 0xFFFF);
        // -1 writes no transparent colour.
        control.TransparentColor = reuse ? reuseIndex : f.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
             GIF_OK;
        MapPtr local;
        // A frame gets a local map only when its palette differs from the global one.
        if (ok && *f.palette != global) {
            local = MakeMap(*f.palette, static_cast<int>(f.palette->size()));
            ok = static_cast<bool>(local);
        }
        ok = ok &&
             EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, local.get()) == GIF_OK;
        line.resize(f.width);
        for (int y = 0; ok && y < f.height; ++y) {
            const uint8_t* row = f.indices + static_cast<ptrdiff_t>(y) * f.pitch;
            if (reuse) {
                const uint8_t* old = before->indices + static_cast<ptrdiff_t>(y) * before->pitch;
                for (int x = 0; x < f.width; ++x) {
                    // The comparison uses the previous frame's own indices, not its rewritten
                    // line, so a pixel that keeps its index across several frames stays
                    // transparent in each.
                    line[x] = row[x] == old[x] ? static_cast<GifByteType>(reuseIndex) : row[x];
                }
            } else {
                std::copy(row, row + f.width, line.begin());
            }
            ok = EGifPutLine(gif, line.data(), f.width) == GIF_OK;
        }
    }
    // Always called, even after a failure, so the handle is released; a failed close also fails
    // the result.
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        ok = false;
    }
    return ok;
}
