// Selecting and drawing the top-down photos of an area.
#include "road/mapreader/AerialPhotos.h"

#include "chart/cha.h"
#include "chart/chart_status.h"
#include "chart/drch_rect.h"
#include "platform/ktx_status.h"
#include "road/mapreader/ChartFiles.h"
#include "terrain/image/iit.h"

#include <algorithm>
#include <cstdio>

namespace {

// A search position past any index: a search continued there finds nothing.
constexpr uint32_t kSearchEnded = 0xFFFFFFFFu;

// x or y of the span [from, to] at the share (value - low) / (high - low)
// of the range [low, high], in 64 bits.
int64_t scale(int64_t value, int64_t low, int64_t high, int64_t pixels)
{
    // Multiplying before dividing keeps the fraction: value 150 in the range 100 to 300 over 800
    // pixels gives 50 * 800 / 200 = 200. The range must not be empty, since its length is the
    // divisor.
    return (value - low) * pixels / (high - low);
}

} // namespace

// With first at 1 the chart is looked up and the search position reset. Otherwise the slot and
// position left in the selection by the earlier call are used, so a first search has to come
// before.
KtxStatus drch_CheckAerialPhotoForCurrentView(AerialPhotoSelection* selection, const int32_t area[4], double range,
                                              int32_t first)
{
    if (first == 1) {
        selection->slot = find_aerial_chart(area);
        selection->section = TopdownSearchState{};
    }
    // Emptied before the early returns, so a failed selection leaves no old photos for the drawing
    // step.
    selection->photos.count = 0;
    if (!cha_IsChartLoaded(selection->slot)) {
        return ROAD_PHOTO_NONE;
    }
    const KtxStatus result = ap_GetBestTopdownPhotosInfoInViewInDevice(
        selection->slot, first == 1 ? 1 : 0, range, area[0], area[1], area[2], area[3], &selection->section,
        &selection->photos);
    if (result == AP_BAD_LAYOUT || result == AP_SHORT_CHART_INFO) {
        return ROAD_PHOTO_NONE;
    }
    // Fatal statuses go to the caller as they are. The layout and chart info errors above count as
    // an area without photos.
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A search that ended on a damaged record goes no further.
    if (result != KTX_SUCCESS && result != AP_LIST_FULL) {
        selection->section.offset = kSearchEnded;
    }
    // Photos collected before a damaged record still count as success and get drawn; a later
    // continued search then finds nothing.
    return selection->photos.count > 0 ? KTX_SUCCESS : ROAD_PHOTO_NONE;
}

KtxStatus drch_DrawAerialPhotoForCurrentView(AerialPhotoSelection* selection, itlImage* output,
                                             const int32_t area[4])
{
    TopdownPhotoList& photos = selection->photos;
    // A count beyond the list's capacity would index past the array, so the list is dropped.
    if (photos.count == 0 || photos.count > AP_LIST_PHOTOS) {
        photos.count = 0;
        return ROAD_PHOTO_NONE;
    }
    // Counted off before anything can fail, so a photo that cannot be drawn is not tried again.
    // The skips below answer KTX_SUCCESS, which lets the caller step on to the next photo.
    const TopdownPhotoInfo& photo = photos.photos[--photos.count];
    char path[ROAD_PATH_CHARS];
    if (!make_data_path(photo.name, "", ROAD_TOPDOWN_DIR, path)) {
        return KTX_SUCCESS;
    }
    // A photo or an area without extent, or a photo without pixels, cannot
    // be placed.
    if (photo.xMax <= photo.xMin || photo.yMax <= photo.yMin || photo.width == 0 || photo.height == 0 ||
        area[2] <= area[0] || area[3] <= area[1] || output->width <= 0 || output->height <= 0) {
        return KTX_SUCCESS;
    }
    const int32_t extent[4] = {photo.xMin, photo.yMin, photo.xMax, photo.yMax};
    int32_t overlap[4];
    if (!drch_IntersectOfRectangles(extent, area, overlap)) {
        return KTX_SUCCESS;
    }
    // Rows count from the top (north) in the photo and in the output.
    const int64_t w = photo.width;
    const int64_t h = photo.height;
    // Example in x: a photo over 0 to 1000 with 500 pixels and an area over 600 to 1600 on 200
    // output pixels overlap in 600 to 1000. The source runs from pixel 300 to 500, the destination
    // from 0 to 80.
    const int64_t sx0 = scale(overlap[0], photo.xMin, photo.xMax, w);
    const int64_t sx1 = scale(overlap[2], photo.xMin, photo.xMax, w);
    // The y axis is flipped by measuring down from the top edge: with yMax 1000, yMin 0, 500 rows
    // and an overlap top of 800, the first row is 200 * 500 / 1000 = 100.
    const int64_t sy0 = scale(photo.yMax - int64_t{overlap[3]}, 0, int64_t{photo.yMax} - photo.yMin, h);
    const int64_t sy1 = scale(photo.yMax - int64_t{overlap[1]}, 0, int64_t{photo.yMax} - photo.yMin, h);
    const int64_t dx0 = scale(overlap[0], area[0], area[2], output->width);
    const int64_t dx1 = scale(overlap[2], area[0], area[2], output->width);
    const int64_t dy0 = scale(area[3] - int64_t{overlap[3]}, 0, int64_t{area[3]} - area[1], output->height);
    const int64_t dy1 = scale(area[3] - int64_t{overlap[1]}, 0, int64_t{area[3]} - area[1], output->height);
    // Passed as left, top, width and height. A sliver whose two edges round to the same pixel
    // still gets an extent of 1.
    const itlRect source{static_cast<int32_t>(sx0), static_cast<int32_t>(sy0),
                         static_cast<int32_t>(std::max<int64_t>(sx1 - sx0, 1)),
                         static_cast<int32_t>(std::max<int64_t>(sy1 - sy0, 1))};
    const itlRect destination{static_cast<int32_t>(dx0), static_cast<int32_t>(dy0),
                              static_cast<int32_t>(std::max<int64_t>(dx1 - dx0, 1)),
                              static_cast<int32_t>(std::max<int64_t>(dy1 - dy0, 1))};
    lock_image_toolkit();
    const int32_t read = iitReadImage(path, output, &source, &destination);
    unlock_image_toolkit();
    if (read < 0) {
        std::printf("\n\r Image error %d \n\r", static_cast<int>(read));
        std::fflush(stdout);
        return ROAD_PHOTO_IMAGE_FAILED;
    }
    return KTX_SUCCESS;
}

KtxStatus draw_aerial_photos(AerialPhotoSelection* selection, itlImage* output, const int32_t area[4], double range,
                             int32_t first)
{
    // A continued call searches again only once the list is used up, so the selected photos are
    // drawn one per call before the search moves on.
    if (first == 1 || selection->photos.count == 0) {
        const KtxStatus found = drch_CheckAerialPhotoForCurrentView(selection, area, range, first);
        if (found != KTX_SUCCESS) {
            return found;
        }
    }
    return drch_DrawAerialPhotoForCurrentView(selection, output, area);
}
