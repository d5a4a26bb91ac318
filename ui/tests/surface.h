// A small drawing surface for the graphics tests.
#pragma once

#include "ui/graphics.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Surface {
public:
    Surface(int width, int height, uint16_t fill = 0)
        : words_(static_cast<size_t>(height) * ((width + 1) / 2) + 1, 0)
    {
        gr_InitGC(&ctx, width, height, words_.data());
        // A guard word past the buffer catches stray writes.
        words_.back() = kGuard;
        Fill(fill);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    void Fill(uint16_t color)
    {
        for (int row = 0; row < ctx.height; ++row) {
            for (int x = 0; x < ctx.width; ++x) {
                SetRow(x, row, color);
            }
        }
    }

    // Pixel at public (x, y).
    uint16_t At(int x, int y) const { return AtRow(x, ctx.height - 1 - y); }
    uint16_t AtRow(int x, int row) const { return gf_GetPixel(&ctx, x, row); }
    void Set(int x, int y, uint16_t color) { SetRow(x, ctx.height - 1 - y, color); }
    void SetRow(int x, int row, uint16_t color)
    {
        uint32_t& w = words_[static_cast<size_t>(row) * ctx.wordsPerRow + x / 2];
        const int shift = (x & 1) * 16;
        w = (w & ~(0xFFFFu << shift)) | (uint32_t{color} << shift);
    }

    // Public (x, y) of every pixel that differs from the background.
    std::set<std::pair<int, int>> Painted(uint16_t background = 0) const
    {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < ctx.height; ++y) {
            for (int x = 0; x < ctx.width; ++x) {
                if (At(x, y) != background) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    }

    // Rows from the top, '#' for pixels other than the background.
    std::string Picture(uint16_t background = 0) const
    {
        std::string out;
        for (int row = 0; row < ctx.height; ++row) {
            for (int x = 0; x < ctx.width; ++x) {
                out += AtRow(x, row) == background ? '.' : '#';
            }
            out += '\n';
        }
        return out;
    }

    bool GuardIntact() const { return words_.back() == kGuard; }
    std::vector<uint32_t> Words() const { return {words_.begin(), words_.end() - 1}; }

    GrContext ctx{};

private:
    static constexpr uint32_t kGuard = 0xDEADBEEF;
    std::vector<uint32_t> words_;
};

using Pixels = std::set<std::pair<int, int>>;

// The pixels (x0..x1, y) of a row.
inline Pixels RowRun(int x0, int x1, int y)
{
    Pixels out;
    for (int x = x0; x <= x1; ++x) {
        out.insert({x, y});
    }
    return out;
}
