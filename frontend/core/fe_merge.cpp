// Composition of the chart view: the front end's rotated overlay over the
// drawn public chart area, into the merged chart-area window.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_redraw.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {

// Builds the merged chart picture by laying the overlay over the public chart area, with one
// reserved colour letting the chart show through. MergeShow reads the shuttle and position of the
// rotated chart window, lines them up, moves the merged window and has fe_ComposeChart fill its
// pixels. It holds one semaphore from reading the geometry to the last pixel.
// fe_RefreshChartLayoutWin composes first and then puts the result on a screen.
constexpr uint16_t kTransparent = 0xFFFE;
constexpr uint32_t kTransparentPair = 0xFFFEFFFEu;

// Two pixels share a 32-bit word, the even column in the low half: x = 5 is word 2, shifted by 16.
uint16_t pixelOf(const uint32_t* row, int32_t x) { return static_cast<uint16_t>(row[x >> 1] >> ((x & 1) << 4)); }

void setPixel(uint32_t* row, int32_t x, uint16_t value)
{
    // The mask clears the half being written and keeps the neighbouring pixel in the other half.
    const int shift = (x & 1) << 4;
    row[x >> 1] = (row[x >> 1] & ~(0xFFFFu << shift)) | uint32_t(value) << shift;
}

} // namespace

void fe_ComposeChart(const GrContext* overlay, const uint32_t* publicArea, GrContext* merged, int32_t sourceX,
                     int32_t sourceY, int32_t width, int32_t rows)
{
    // Keep every row and column inside the source areas and the merged area.
    if (sourceX < 0 || sourceY < 0) {
        return;
    }
    // A start beyond the overlay makes the width or row count negative, which the next test turns
    // into no work.
    width = std::min({width, overlay->width - sourceX, merged->width});
    rows = std::min({rows, overlay->height - sourceY, merged->height});
    if (width <= 0 || rows <= 0) {
        return;
    }
    // Rows are stored from the top while sourceY counts from the bottom: an overlay 480 high with
    // sourceY 100 and 320 rows starts at stored row 60. If clipping leaves 300 rows for a merged
    // area of 320, they start at row 20 and end at its bottom.
    const int32_t sourceTop = overlay->height - sourceY - rows;
    const int32_t destinationTop = merged->height - rows;
    // Output starts at an even column, so whole words can be copied only if the source does too;
    // with an odd sourceX a source pair spans two words.
    const bool aligned = (sourceX & 1) == 0;
    for (int32_t r = 0; r < rows; ++r) {
        const uint32_t* over = overlay->pixels + static_cast<int64_t>(sourceTop + r) * overlay->wordsPerRow;
        const uint32_t* under = publicArea + static_cast<int64_t>(sourceTop + r) * overlay->wordsPerRow;
        uint32_t* out = merged->pixels + static_cast<int64_t>(destinationTop + r) * merged->wordsPerRow;
        int32_t x = 0;
        if (aligned) {
            const int32_t first = sourceX >> 1;
            for (; x + 1 < width; x += 2) {
                const uint32_t word = over[first + (x >> 1)];
                if (word == kTransparentPair) {
                    out[x >> 1] = under[first + (x >> 1)];
                } else {
                    // At least one half is opaque here, so each half is chosen by itself.
                    const uint32_t base = under[first + (x >> 1)];
                    const uint32_t low = (word & 0xFFFF) == kTransparent ? base & 0xFFFF : word & 0xFFFF;
                    const uint32_t high = (word >> 16) == kTransparent ? base & 0xFFFF0000u : word & 0xFFFF0000u;
                    out[x >> 1] = high | low;
                }
            }
        }
        // Takes the last pixel of an odd width after the pair loop, or the whole row when the
        // source start is odd.
        for (; x < width; ++x) {
            const uint16_t pixel = pixelOf(over, sourceX + x);
            setPixel(out, x, pixel == kTransparent ? pixelOf(under, sourceX + x) : pixel);
        }
    }
}

KtxStatus MergeShow()
{
    // There is no early return below, so the release at the end is reached after a failed step
    // too.
    Obtain_Semaphore(KTX_SEM_PCAS_FL, -1);
    ChShuttle shuttle{};
    WinPosition position{};
    KtxStatus result = WN_CHGetShuttle(&ChRotWin, &shuttle, &scrfull);
    if (!ktx_IsFatal(result)) {
        result = WN_CHGetPosition(&ChRotWin, &position, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        // The whole screen height is composed: with the chart area raised
        // over a window below, the rows under the window come first and the
        // shuttle's top reaches the screen's top.
        if (shuttle.y > position.y) {
            shuttle.y -= position.y;
            position.y = 0;
        } else {
            position.y -= shuttle.y;
            shuttle.y = 0;
        }
        // The height asked for may exceed the overlay's remaining rows; fe_ComposeChart cuts it
        // down.
        shuttle.height = FE_MERGED_HEIGHT;
        result = WN_CHSetPosition(&MergedChAreaWD, position.x, position.y, &scrfull);
        if (!ktx_IsFatal(result) && shuttle.width != 0 && shuttle.height != 0) {
            fe_ComposeChart(&ChRotAreaGC, PublicChartAreaVS, &MergedChRotAreaGC, shuttle.x, shuttle.y,
                            shuttle.width, shuttle.height);
        }
    }
    Release_Semaphore(KTX_SEM_PCAS_FL);
    return result;
}

KtxStatus fe_RefreshChartLayoutWin(Screen* screen)
{
    const KtxStatus merged = MergeShow();
    if (ktx_IsFatal(merged)) {
        return merged;
    }
    return WN_CHRefresh(&MergedChAreaWD, screen);
}
