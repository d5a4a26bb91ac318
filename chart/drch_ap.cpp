// Aerial photos drawn into the private chart area (drch_ap): the photos of
// the view from the chart's ".ap" index, one drawn per call, each cropped
// to its overlap with the view and scaled by the image toolkit.
#include "chart/drch_state.h"

#include "chart/cfa.h"
#include "chart/chart_status.h"
#include "platform/ktx_sync.h"
#include "platform/nv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kAerialFamilyOffset = CHA_FAMILY_AERIAL * CHA_CHARTS;
constexpr int32_t kBytesPerPixel = 2;
// A search position past any index: a search continued there finds nothing.
constexpr uint32_t kSearchEnded = 0xFFFFFFFFu;

// The rectangle's x range in 0 .. 40076599 when it crosses the 180th
// meridian (x2 below x1), so that it increases; unchanged otherwise.
void unwrap(int32_t* x1, int32_t* x2)
{
    if (*x2 < *x1) {
        *x1 = nv_AllAround(*x1);
        *x2 = nv_AllAround(*x2);
    }
}

// An x of the unwrapped range back within the Mercator limits.
int32_t wrapBack(int32_t x) { return x > CH2_MAX_X ? x - CH2_EQUATOR : x; }

} // namespace

int32_t drch_SetItlRect(itlRect* out, int32_t width, int32_t height, int32_t xa, int32_t ya, int32_t xb, int32_t yb)
{
    // Corners in either order (a turned chart area swaps them), clipped to
    // the target; rows count from the top.
    // In 64 bits: the corners of a damaged index may lie anywhere.
    const int64_t left = std::max<int64_t>(std::min(xa, xb), 0);
    const int64_t right = std::min<int64_t>(std::max(xa, xb), int64_t{width} - 1);
    const int64_t top = std::max<int64_t>(int64_t{height} - 1 - std::max(ya, yb), 0);
    const int64_t bottom = std::min<int64_t>(int64_t{height} - 1 - std::min(ya, yb), int64_t{height} - 1);
    if (right < left || bottom < top) {
        *out = {0, 0, 0, 0};
        return 0;
    }
    *out = {int32_t(left), int32_t(top), int32_t(right - left + 1), int32_t(bottom - top + 1)};
    return 1;
}

KtxStatus drch_ImageMeterToPixel(const TopdownPhotoInfo* photo, int32_t x, int32_t y, GrPoint* out)
{
    int32_t x1 = photo->xMin;
    int32_t x2 = photo->xMax;
    if (x2 < x1) {
        x1 = nv_AllAround(x1);
        x2 = nv_AllAround(x2);
        x = nv_AllAround(x);
    }
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{photo->yMax} - photo->yMin;
    out->x = dx == 0 ? 0 : static_cast<int32_t>(int64_t{photo->width} * (int64_t{x} - x1) / dx);
    out->y = dy == 0 ? 0 : static_cast<int32_t>(int64_t{photo->height} * (int64_t{y} - photo->yMin) / dy);
    return KTX_SUCCESS;
}

KtxStatus drch_CheckAerialPhotoForCurrentView(TopdownSearchState* section, TopdownPhotoList* photos,
                                              const MapContext* map, int32_t firstSearch)
{
    const int32_t slot = map->header.slot + kAerialFamilyOffset;
    if (map->header.slot < 0 || map->header.slot >= CHA_CHARTS || !cha_IsChartLoaded(slot)) {
        return DRCH_NO_PHOTO;
    }
    float range = 0.0F;
    const KtxStatus ranged = ctk2r_GetViewRange(map, &range);
    if (firstSearch == 1) {
        *section = TopdownSearchState{};
    }
    photos->count = 0;
    const MapView& view = map->view;
    const KtxStatus result = ap_GetBestTopdownPhotosInfoInViewInDevice(
        slot, firstSearch, range, view.rectXMin, view.rectYMin, view.rectXMax, view.rectYMax, section, photos);
    // A damaged index (either code) has no photo for the view.
    if (result == AP_BAD_LAYOUT || result == AP_SHORT_CHART_INFO) {
        return DRCH_NO_PHOTO;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A search that ended on a damaged record goes no further: the photos it
    // found are drawn once, and continuing it finds none.
    if (result != KTX_SUCCESS && result != AP_LIST_FULL) {
        section->offset = kSearchEnded;
    }
    return photos->count > 0 ? ranged : DRCH_NO_PHOTO;
}

KtxStatus drch_DrawAerialPhotoForCurrentView(TopdownSearchState* section, TopdownPhotoList* photos,
                                             const MapContext* map, GrContext* target, int32_t firstSearch)
{
    if (firstSearch == 1 || photos->count == 0) {
        const KtxStatus found = drch_CheckAerialPhotoForCurrentView(section, photos, map, firstSearch);
        if (found != KTX_SUCCESS) {
            return found;
        }
    }
    if (photos->count == 0 || photos->count > AP_LIST_PHOTOS) {
        photos->count = 0;
        return DRCH_NO_PHOTO;
    }
    const TopdownPhotoInfo& photo = photos->photos[--photos->count];
    char path[CFA_PATH_CHARS];
    if (ktx_IsFatal(cfa_MakeFullPath(photo.name, "", CFA_DIR_TOPDOWN, path))) {
        return KTX_SUCCESS;
    }
    // A photo without extent or pixels cannot be placed.
    if (photo.xMax == photo.xMin || photo.yMax == photo.yMin || photo.width == 0 || photo.height == 0) {
        return KTX_SUCCESS;
    }
    // The overlap is taken where the photo's x range increases, across the
    // 180th meridian too.
    int32_t extent[4] = {photo.xMin, photo.yMin, photo.xMax, photo.yMax};
    const MapView& view = map->view;
    int32_t shown[4] = {view.rectXMin, view.rectYMin, view.rectXMax, view.rectYMax};
    if (extent[2] < extent[0]) {
        unwrap(&extent[0], &extent[2]);
        shown[0] = nv_AllAround(shown[0]);
        shown[2] = nv_AllAround(shown[2]);
    } else {
        unwrap(&shown[0], &shown[2]);
    }
    int32_t overlap[4];
    if (!drch_IntersectOfRectangles(shown, extent, overlap)) {
        return KTX_SUCCESS;
    }
    GrPoint s1{}, s2{};
    drch_ImageMeterToPixel(&photo, wrapBack(overlap[0]), overlap[1], &s1);
    drch_ImageMeterToPixel(&photo, wrapBack(overlap[2]), overlap[3], &s2);
    itlRect source{};
    if (!drch_SetItlRect(&source, int32_t(photo.width), int32_t(photo.height), s1.x, s1.y, s2.x, s2.y)) {
        return KTX_SUCCESS;
    }
    GrPoint d1{}, d2{};
    int32_t inside = 0;
    const NvMeterPos c1{wrapBack(overlap[0]), overlap[1]};
    const NvMeterPos c2{wrapBack(overlap[2]), overlap[3]};
    KtxStatus result = drch_ConvMeterToRelPixel(&c1, &d1, &FastZoom, 0, &inside);
    if (!ktx_IsFatal(result)) {
        result = drch_ConvMeterToRelPixel(&c2, &d2, &FastZoom, 0, &inside);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The destination clipped to the target, the source cut by the same
    // share, so that the photo keeps its scale.
    const int32_t fullLeft = std::min(d1.x, d2.x);
    const int32_t fullTop = target->height - 1 - std::max(d1.y, d2.y);
    const int32_t fullWidth = std::abs(d2.x - d1.x) + 1;
    const int32_t fullHeight = std::abs(d2.y - d1.y) + 1;
    itlRect destination{};
    if (!drch_SetItlRect(&destination, target->width, target->height, d1.x, d1.y, d2.x, d2.y)) {
        return KTX_SUCCESS;
    }
    const auto cut = [](int32_t start, int32_t length, int32_t fullStart, int32_t fullLength, int32_t* sourceStart,
                        int32_t* sourceLength) {
        const int64_t from = int64_t{*sourceLength} * (start - fullStart) / fullLength;
        const int64_t to = int64_t{*sourceLength} * (start - fullStart + length) / fullLength;
        *sourceStart += static_cast<int32_t>(from);
        *sourceLength = std::max<int32_t>(static_cast<int32_t>(to - from), 1);
    };
    cut(destination.x, destination.width, fullLeft, fullWidth, &source.x, &source.width);
    cut(destination.y, destination.height, fullTop, fullHeight, &source.y, &source.height);
    itlImage image{target->pixels, target->width, target->height, kBytesPerPixel,
                   target->width * target->height * kBytesPerPixel};
    drch_Obtain(KTX_SEM_FED_SEM);
    const int32_t read = iitReadImage(path, &image, &source, &destination);
    drch_Release(KTX_SEM_FED_SEM);
    if (read < 0) {
        std::printf("\n\r Image error %d \n\r", static_cast<int>(read));
        std::fflush(stdout);
        return DRCH_IMAGE_FAILED;
    }
    return KTX_SUCCESS;
}
