// Navaid abbreviations: the abbreviated text of every point drawn, at its
// pixel position, per drawing index.
#include "chart/plot/pl_marks.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"
#include "chart/xp/xp_s57cd.h"

#include <cstdlib>
#include <cstring>

// Keeps the abbreviation of each navaid collected during a drawing, so that a later search by
// pixel position can return its text. One table row and one counter serve each drawing index.
// pl_InitializeNavaidAbbrvInfoArray empties the rows, pl_CollectNavaidsAbbrInfo appends to the row
// of presentDrawingIndex, and pl_SearchNavaidAbbrvString reads a row up to its count.
NavaidAbbrvInfo pl_NavaidAbbrvInfoArray[PL_DRAWING_INDEXES][PL_ABBREVIATIONS];
int32_t pl_NavaidAbbrvCounter[PL_DRAWING_INDEXES];

namespace {

constexpr uint16_t kAbrchr = 152;
constexpr int32_t kAbbreviationTextChars = 255;

bool ValidIndex(int32_t index) { return index >= 0 && index < PL_DRAWING_INDEXES; }

} // namespace

KtxStatus pl_InitializeNavaidAbbrvInfoArray(int32_t first, int32_t last)
{
    // The range is cut to the valid indexes. Clearing the counter is enough, as old records beyond
    // it are not read.
    for (int32_t i = first < 0 ? 0 : first; i <= last && i < PL_DRAWING_INDEXES; ++i) {
        pl_NavaidAbbrvCounter[i] = 0;
    }
    return KTX_SUCCESS;
}

KtxStatus pl_CollectNavaidsAbbrInfo(MapContext* map, ResourceContext* resources, FeatureInfo* feature, int32_t x,
                                    int32_t y)
{
    if (!ValidIndex(presentDrawingIndex)) {
        return KTX_SUCCESS;
    }
    int32_t& counter = pl_NavaidAbbrvCounter[presentDrawingIndex];
    if (counter >= PL_ABBREVIATIONS) {
        return KTX_SUCCESS;
    }
    AttributeValue value{};
    KtxStatus result = ch2_GetSpecificAttribute(map, feature, &value, kAbrchr);
    if (result != KTX_SUCCESS) {
        return result;
    }
    uint8_t text[kAbbreviationTextChars + 1];
    int32_t length = kAbbreviationTextChars;
    result = xp_ch2_GetResourceText(static_cast<uint16_t>(value.number), resources, text, &length);
    if (result != KTX_SUCCESS && result != CH2_SYSTEM_TEXT) {
        return result;
    }
    // A negative length would become a huge size_t in the copy below.
    if (length < 0) {
        length = 0;
    }
    NavaidAbbrvInfo& record = pl_NavaidAbbrvInfoArray[presentDrawingIndex][counter];
    record.x = x;
    record.y = y;
    std::memset(record.text, 0, sizeof record.text);
    std::memcpy(record.text, text, static_cast<size_t>(length < PL_ABBREVIATION_CHARS ? length : PL_ABBREVIATION_CHARS));
    // Counted last, so a failed read above leaves no half-filled record.
    ++counter;
    return KTX_SUCCESS;
}

KtxStatus pl_SearchNavaidAbbrvString(int32_t x, int32_t y, int32_t* found, char* text, int32_t drawingIndex)
{
    *found = 0;
    text[0] = '\0';
    if (!ValidIndex(drawingIndex)) {
        return KTX_SUCCESS;
    }
    const int32_t count =
        pl_NavaidAbbrvCounter[drawingIndex] < PL_ABBREVIATIONS ? pl_NavaidAbbrvCounter[drawingIndex] : PL_ABBREVIATIONS;
    for (int32_t i = 0; i < count; ++i) {
        const NavaidAbbrvInfo& r = pl_NavaidAbbrvInfoArray[drawingIndex][i];
        // The match area is a square around the point, and the first record collected wins, not
        // the nearest.
        if (std::abs(r.x - x) <= PL_SEARCH_DISTANCE && std::abs(r.y - y) <= PL_SEARCH_DISTANCE) {
            *found = 1;
            std::memcpy(text, r.text, PL_ABBREVIATION_CHARS);
            // The copy can fill all PL_ABBREVIATION_CHARS, so the caller's buffer needs one more
            // place for this terminator.
            text[PL_ABBREVIATION_CHARS] = '\0';
            return KTX_SUCCESS;
        }
    }
    return KTX_SUCCESS;
}
