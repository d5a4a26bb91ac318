// Decoding a port photo into the photo window.
#include "frontend/psg/psg_photo.h"

#include "frontend/psg/psg_internal.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/image/itl.h"
#include "ui/graphics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Decodes a photo into a private buffer and copies it into the photo window's pixels once decoding
// has succeeded. psg_OpenPanoramicPhoto holds the semaphore around show, which measures a new
// photo or reuses the stored view and has Open_Image scale or crop it. ImageData, imgInfo and
// imgRect describe the photo on view, and the photo dialog moves imgRect to pan.
PsgImageData ImageData;
itlRect imgRect;
iitImageInfo imgInfo;

namespace {

constexpr int32_t kBytesPerPixel = 2;
constexpr uint16_t kBlack = 0x0000;

// The photo is decoded here first, so that a failure keeps the view.
uint16_t Decoded[PSG_PHOTO_WIDTH * PSG_PHOTO_HEIGHT];

KtxStatus imageError(int32_t code)
{
    std::printf("\n\r Image error %d \n\r", static_cast<int>(code));
    std::fflush(stdout);
    return PSG_IMAGE_ERROR;
}

KtxStatus show(int32_t mode, const char* path)
{
    WD* window = &psgPhotoWN;
    if (window->windowControl.context == nullptr) {
        const KtxStatus owned = WN_WinGetGCControl(window);
        if (ktx_IsFatal(owned)) {
            return owned;
        }
    }
    GrContext* ctx = window->windowControl.context;
    // The window may be lower than its pixels when it shows more names.
    WinDimension size{};
    const KtxStatus sized = WN_WinGetDim(window, &size);
    if (ktx_IsFatal(sized)) {
        return sized;
    }
    const int32_t width = std::min({ctx->width, size.width, PSG_PHOTO_WIDTH});
    const int32_t height = std::min({ctx->height, size.height, PSG_PHOTO_HEIGHT});
    // The same path and mode mean a pan: imgRect, already moved by the caller, is used as it
    // stands. Closing the photo resets ImageData to mode 0, which matches neither way of showing,
    // so the next photo is measured afresh.
    const bool fresh = std::strcmp(path, ImageData.path) != 0 || mode != ImageData.mode;
    iitImageInfo info = imgInfo;
    itlRect part = imgRect;
    if (fresh) {
        const int32_t read = iitGetImageInfo(path, &info);
        if (read < 0) {
            return imageError(read);
        }
        // A 640 x 480 photo in a 240 x 255 window starts at (640 - 240) / 2 = 200 across and (480
        // - 255) / 2 = 112 down. A smaller photo starts at 0 and keeps its own size.
        part = mode == PSG_PHOTO_FULL_SIZE
                   ? itlRect{std::max((info.width - width) / 2, 0), std::max((info.height - height) / 2, 0),
                             std::min(width, info.width), std::min(height, info.height)}
                   : itlRect{0, 0, info.width, info.height};
    }
    PsgImageData data{};
    std::snprintf(data.path, sizeof data.path, "%s", path);
    data.width = width;
    data.height = height;
    data.mode = static_cast<uint8_t>(mode);
    data.pixels = Decoded;
    std::fill(std::begin(Decoded), std::end(Decoded), kBlack);
    // Open_Image takes the photo's size from imgInfo, so the new size must be in place before the
    // call; the old one is put back on failure.
    const iitImageInfo shown = imgInfo;
    imgInfo = info;
    const KtxStatus result = Open_Image(&data, &part);
    if (result != KTX_SUCCESS) {
        imgInfo = shown;
        return result;
    }
    ImageData = data;
    ImageData.pixels = reinterpret_cast<uint16_t*>(ctx->pixels);
    imgRect = part;
    // The window cleared over its size and the photo put in.
    gr_SetClipArea(ctx, 0, 0, ctx->width, ctx->height);
    // Decoded rows lie width pixels apart, the window's rows wordsPerRow words of two pixels each,
    // so the copy goes row by row.
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(ImageData.pixels + static_cast<size_t>(row) * 2 * ctx->wordsPerRow, Decoded + row * width,
                    static_cast<size_t>(width) * kBytesPerPixel);
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus Open_Image(PsgImageData* data, const itlRect* part)
{
    const int32_t width = data->width, height = data->height;
    itlImage target{data->pixels, width, height, kBytesPerPixel, width * height * kBytesPerPixel};
    itlRect source = *part;
    itlRect destination{0, 0, width, height};
    if (data->mode == PSG_PHOTO_FITTED) {
        // A photo without a size has nothing to fit.
        if (imgInfo.width <= 0 || imgInfo.height <= 0) {
            return PSG_IMAGE_ERROR;
        }
        source = itlRect{0, 0, imgInfo.width, imgInfo.height};
        const double across = static_cast<double>(width) / imgInfo.width;
        const double down = static_cast<double>(height) / imgInfo.height;
        // The smaller scale wins. For 640 x 480 in 240 x 255, across is 0.375 and down 0.53, so
        // the height becomes 480 * 0.375 = 180 and 75 rows stay outside the destination. The
        // minimum of 1 keeps a very flat photo from truncating to no rows.
        if (across <= down) {
            destination.height = std::max(static_cast<int32_t>(imgInfo.height * across), 1);
        } else {
            destination.width = std::max(static_cast<int32_t>(imgInfo.width * down), 1);
        }
    } else {
        destination.width = std::min(source.width, width);
        destination.height = std::min(source.height, height);
    }
    const int32_t read = iitReadImage(data->path, &target, &source, &destination);
    return read < 0 ? imageError(read) : KTX_SUCCESS;
}

KtxStatus psg_OpenPanoramicPhoto(int32_t mode, const char* path)
{
    // Taken here and not in show, so that each early return there still releases it.
    Obtain_Semaphore(KTX_SEM_FED_SEM, -1);
    const KtxStatus result = show(mode, path);
    Release_Semaphore(KTX_SEM_FED_SEM);
    return result;
}
