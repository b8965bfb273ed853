// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

#include <cstdint>
#include <vector>

// One frame for the GIF file: 8-bit indices, rows top-down.
struct GifFrameData {
    const uint8_t* indices = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int delayCs = 0;
    int transparentIndex = -1;                       // the frame's own transparent colour, or -1
    const std::vector<uint32_t>* palette = nullptr;  // 0x00RRGGBB
};

// Writes frames as a GIF89a file that loops for ever (when there is more than one frame).
// Where a frame repeats the pixel of the frame before it and the palette has a spare entry,
// the pixel is stored as transparent over the previous frame, which shows the same picture
// and compresses much better. False on any write error.
bool WriteGif(QIODevice& out, const std::vector<GifFrameData>& frames);
