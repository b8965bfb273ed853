// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// Exact nearest palette entry by squared RGB distance. The colour cube is cut into cells; the
// first lookup in a cell lists the entries that can be nearest to any colour in it, nearest to
// the cell first, so a lookup compares a few entries and stops as soon as no other can be
// nearer. Find also remembers recent answers per colour.
class NearestColour {
  public:
    // Palette entries are 0x00RRGGBB; 1..256 of them. The palette must outlive this object.
    explicit NearestColour(const std::vector<uint32_t>& palette);

    // The index of the nearest entry to (r, g, b) (each 0..255); its squared distance goes to
    // *distance.
    int Find(int r, int g, int b, int* distance) {
        const uint32_t colour = (static_cast<uint32_t>(r) << 16) | (g << 8) | b;
        Answer& answer = recent_[(colour * 2654435761u) >> (32 - kCacheBits)];
        if (answer.colour != colour) {
            answer.colour = colour;
            answer.index = FindOnce(r, g, b, &answer.distance);
        }
        *distance = answer.distance;
        return answer.index;
    }
    // The same without the memory of recent answers, for colours asked once each.
    int FindOnce(int r, int g, int b, int* distance);
    static int Distance(int r, int g, int b, uint32_t colour) {
        const int dr = r - static_cast<int>((colour >> 16) & 0xFF);
        const int dg = g - static_cast<int>((colour >> 8) & 0xFF);
        const int db = b - static_cast<int>(colour & 0xFF);
        return dr * dr + dg * dg + db * db;
    }

  private:
    static constexpr int kCellBits = 3;  // cells of 8 × 8 × 8 colours
    static constexpr int kCellsPerSide = 256 >> kCellBits;
    static constexpr int kCacheBits = 15;

    // An entry that may be nearest to a colour of some cell, with a lower bound of its squared
    // distance to any colour of the cell.
    struct Candidate {
        int16_t r, g, b;
        uint16_t index;
        int32_t bound;
    };
    struct Cell {
        int32_t first = -1;  // in candidates_; -1 while the cell is not listed yet
        int32_t count = 0;
    };
    struct Answer {
        uint32_t colour = ~0u;
        int32_t index = 0;
        int32_t distance = 0;
    };

    void ListCell(int cell);

    const std::vector<uint32_t>& palette_;
    // The entries' channels apart, for the loop over all entries when a cell is listed.
    std::vector<float> red_, green_, blue_, scratch_;
    std::vector<Cell> cells_;
    std::vector<Candidate> candidates_;
    // On the heap: the object may live on a thread's stack.
    std::vector<Answer> recent_;
};
