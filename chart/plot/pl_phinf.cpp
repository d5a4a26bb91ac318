// Photo markers: the names, image path and viewing direction of every
// panoramic photo drawn, at its pixel position, per drawing index.
#include "chart/plot/pl_marks.h"

#include "chart/ch2_s57.h"
#include "chart/chart_status.h"
#include "chart/plot/pl_codes.h"
#include "chart/xp/xp_s57cd.h"
#include "platform/ut.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Collects a record for each photo drawn and finds the one near a given pixel.
// pl_InitializePhotoInfoArray empties the lists of a range of drawing indexes, pl_CollectPhotoInfo
// appends to the list selected by presentDrawingIndex, and pl_SearchForPhoto looks through the
// list it is told to. The counters decide which records are valid, so a list must be reset before
// its drawing is collected anew, and presentDrawingIndex set before collecting.
int32_t presentDrawingIndex = 0;
PhotoInfo pl_PhotoInfoArray[PL_DRAWING_INDEXES][PL_PHOTOS];
int32_t pl_PhotoCounter[PL_DRAWING_INDEXES];

namespace {

constexpr uint16_t kObjnam = 109;
constexpr uint16_t kOrient = 110;
constexpr uint16_t kImgfil = 213;
constexpr uint16_t kFlpath = 214;
constexpr int32_t kPhotoTextChars = 128;

bool ValidIndex(int32_t index) { return index >= 0 && index < PL_DRAWING_INDEXES; }

double NumberOf(const AttributeValue& value)
{
    switch (value.kind) {
    case CH2_VALUE_REAL:
        return value.real;
    case CH2_VALUE_INTEGER:
        return value.integer;
    default:
        return value.number;
    }
}

// The text of a text-id attribute, NUL-terminated, at most room - 1 of at
// most limit characters; the status of the read or the fetch otherwise.
KtxStatus TextOf(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint16_t code, char* out,
                 int32_t limit)
{
    AttributeValue value{};
    KtxStatus result = ch2_GetSpecificAttribute(map, feature, &value, code);
    if (result != KTX_SUCCESS) {
        return result;
    }
    int32_t length = limit;
    result = xp_ch2_GetResourceText(static_cast<uint16_t>(value.number), resources, reinterpret_cast<uint8_t*>(out),
                                    &length);
    // CH2_SYSTEM_TEXT also delivers usable text and is returned as plain success, so callers need
    // to test for KTX_SUCCESS only.
    if (result != KTX_SUCCESS && result != CH2_SYSTEM_TEXT) {
        out[0] = '\0';
        return result;
    }
    // The reported length is clamped to 0..limit, so out needs limit + 1 characters: with limit
    // 128 a length of 200 ends the text at out[128], and -1 makes it empty.
    out[length < 0 ? 0 : length > limit ? limit : length] = '\0';
    return KTX_SUCCESS;
}

// Copies at most room - 1 characters and terminates.
void CopyField(char* field, int room, const char* text, size_t length)
{
    // room includes the terminator and must be at least 1: a room of 10 takes 9 characters of a
    // 12-character text.
    const size_t n = length < static_cast<size_t>(room - 1) ? length : static_cast<size_t>(room - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

} // namespace

KtxStatus psg_FormatImagesPath(char* path)
{
    // Works in place and keeps the length; only a to z are raised, so img\a1 becomes IMG/A1.
    for (char* c = path; *c; ++c) {
        if (*c == '\\') {
            *c = '/';
        } else if (*c >= 'a' && *c <= 'z') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    return KTX_SUCCESS;
}

KtxStatus pl_InitializePhotoInfoArray(int32_t first, int32_t last)
{
    for (int32_t i = first < 0 ? 0 : first; i <= last && i < PL_DRAWING_INDEXES; ++i) {
        // Resetting the counter is enough: old records stay in the array, but the search stops at
        // the counter.
        pl_PhotoCounter[i] = 0;
    }
    return KTX_SUCCESS;
}

KtxStatus pl_CollectPhotoInfo(MapContext* map, ResourceContext* resources, FeatureInfo* feature, int32_t x, int32_t y)
{
    if (!ValidIndex(presentDrawingIndex)) {
        return KTX_SUCCESS;
    }
    int32_t& counter = pl_PhotoCounter[presentDrawingIndex];
    // A full list drops further photos and still reports success, so drawing goes on.
    if (counter >= PL_PHOTOS) {
        return KTX_SUCCESS;
    }
    // Built locally and stored only at the end, so a fatal read on the way leaves neither a
    // partial record nor a raised counter.
    PhotoInfo record{};
    char text[kPhotoTextChars + 1];
    KtxStatus result = TextOf(map, resources, feature, kObjnam, text, kPhotoTextChars);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result == KTX_SUCCESS) {
        // Names split at ";": a ";" ending the rest stays with the last name;
        // names past the third and characters past a field are dropped.
        const char* rest = text;
        // For "A;B" the first pass copies A and moves past the separator; the second finds none,
        // copies B and sets rest to null, which ends the loop.
        for (int n = 0; n < PL_PHOTO_NAMES && rest; ++n) {
            const char* split = ut_strchr(rest, ';');
            const size_t length = split ? static_cast<size_t>(split - rest) : std::strlen(rest);
            CopyField(record.names[n], PL_PHOTO_NAME_CHARS, rest, length);
            rest = split ? split + 1 : nullptr;
        }
    }
    result = TextOf(map, resources, feature, kFlpath, text, kPhotoTextChars);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result == KTX_SUCCESS) {
        CopyField(record.path, PL_PHOTO_PATH_CHARS, text, std::strlen(text));
        psg_FormatImagesPath(record.path);
    }
    AttributeValue value{};
    result = ch2_GetSpecificAttribute(map, feature, &value, kImgfil);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The number is appended to the path, so the path must be in place first: IMG/ and 12 give
    // IMG/12. The room passed is what the path has left, and without a path the number stands
    // alone.
    if (result == KTX_SUCCESS) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value.number));
        const size_t used = std::strlen(record.path);
        CopyField(record.path + used, PL_PHOTO_PATH_CHARS - static_cast<int>(used), digits, std::strlen(digits));
    }
    // Cleared so that nothing of the image number is left in the value for the next read.
    value = AttributeValue{};
    result = ch2_GetSpecificAttribute(map, feature, &value, kOrient);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result == KTX_SUCCESS) {
        record.direction = NumberOf(value);
    }
    record.x = x;
    record.y = y;
    pl_PhotoInfoArray[presentDrawingIndex][counter] = record;
    ++counter;
    return KTX_SUCCESS;
}

int32_t pl_SearchForPhoto(int32_t x, int32_t y, int32_t* record, int32_t drawingIndex)
{
    if (!ValidIndex(drawingIndex)) {
        return 0;
    }
    const int32_t count = pl_PhotoCounter[drawingIndex] < PL_PHOTOS ? pl_PhotoCounter[drawingIndex] : PL_PHOTOS;
    for (int32_t i = 0; i < count; ++i) {
        const PhotoInfo& p = pl_PhotoInfoArray[drawingIndex][i];
        // Matches a square around the point, edges included. The first record collected wins when
        // several are in reach, and record is written only on a hit.
        if (std::abs(p.x - x) <= PL_SEARCH_DISTANCE && std::abs(p.y - y) <= PL_SEARCH_DISTANCE) {
            *record = i;
            return 1;
        }
    }
    return 0;
}
