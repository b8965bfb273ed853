// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/NearestColour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// All 32768 cells start unlisted; each cached answer starts with colour ~0u, which no 24-bit
// colour equals, so an unused slot never counts as a hit.
NearestColour::NearestColour(const std::vector<uint32_t>& palette)
    : palette_(palette),
      cells_(kCellsPerSide * kCellsPerSide * kCellsPerSide),
      recent_(1 << kCacheBits) {
    for (const uint32_t c : palette) {
        red_.push_back(static_cast<float>((c >> 16) & 0xFF));
        green_.push_back(static_cast<float>((c >> 8) & 0xFF));
        blue_.push_back(static_cast<float>(c & 0xFF));
    }
    // Holds each entry's squared distance to the centre of the cell being listed.
    scratch_.resize(palette.size());
}

void NearestColour::ListCell(int cell) {
    constexpr int kSide = 1 << kCellBits;
    const float half = (kSide - 1) * 0.5f;
    // Red is the most significant part of the cell index, the same order FindOnce uses.
    const float r = static_cast<float>((cell / (kCellsPerSide * kCellsPerSide)) * kSide) + half;
    const float g = static_cast<float>(((cell / kCellsPerSide) % kCellsPerSide) * kSide) + half;
    const float b = static_cast<float>((cell % kCellsPerSide) * kSide) + half;
    const size_t n = palette_.size();
    float nearest = 1e30f;
    for (size_t i = 0; i < n; ++i) {
        const float dr = red_[i] - r;
        const float dg = green_[i] - g;
        const float db = blue_[i] - b;
        scratch_[i] = dr * dr + dg * dg + db * db;
        nearest = std::min(nearest, scratch_[i]);
    }
    // A colour of the cell is at most `reach` from its centre, so an entry farther from the
    // centre than the nearest one by more than twice that is never the nearest to it.
    const float reach = half * std::sqrt(3.f);
    const float limit = std::sqrt(nearest) + 2 * reach + 0.01f;
    const float limitSquared = limit * limit;
    // A cell's candidates are appended as one contiguous run; first marks where that run starts.
    const size_t first = candidates_.size();
    for (size_t i = 0; i < n; ++i) {
        if (scratch_[i] <= limitSquared) {
            // By the triangle inequality, gap is a lower bound on the entry's distance to any
            // colour of the cell. The small slack and the truncation to an integer keep the
            // squared value from exceeding the true distance.
            const float gap = std::max(0.f, std::sqrt(scratch_[i]) - reach - 0.01f);
            const uint32_t c = palette_[i];
            candidates_.push_back({static_cast<int16_t>((c >> 16) & 0xFF),
                                   static_cast<int16_t>((c >> 8) & 0xFF),
                                   static_cast<int16_t>(c & 0xFF), static_cast<uint16_t>(i),
                                   static_cast<int32_t>(gap * gap)});
        }
    }
    // Smallest bound first, so FindOnce can stop early. The nearest entry to the centre always
    // passes the limit, so no cell's list is ever empty.
    std::sort(candidates_.begin() + static_cast<ptrdiff_t>(first), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.bound < y.bound; });
    cells_[cell].first = static_cast<int32_t>(first);
    cells_[cell].count = static_cast<int32_t>(candidates_.size() - first);
}

int NearestColour::FindOnce(int r, int g, int b, int* distance) {
    // For example, (200, 16, 7) lies in cell (25 × 32 + 2) × 32 + 0 = 25664.
    const int cell =
        (((r >> kCellBits) * kCellsPerSide) + (g >> kCellBits)) * kCellsPerSide + (b >> kCellBits);
    // Cells are listed lazily, on their first lookup.
    if (cells_[cell].first < 0) {
        ListCell(cell);
    }
    const Candidate* candidate = candidates_.data() + cells_[cell].first;
    const Candidate* end = candidate + cells_[cell].count;
    int best = 0;
    int bestDistance = 1 << 30;
    // Once even the bound of a candidate is no better than the best so far, none is.
    for (; candidate != end && candidate->bound < bestDistance; ++candidate) {
        const int dr = r - candidate->r;
        const int dg = g - candidate->g;
        const int db = b - candidate->b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate->index;
        }
    }
    *distance = bestDistance;
    return best;
}
