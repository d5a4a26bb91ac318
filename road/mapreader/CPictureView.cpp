/*
 * Shows a picture file by reading a chosen part of it straight into the window's pixels. Layout
 * clears the window and sets the offsets and the shown size; Draw turns these into source and
 * destination rectangles. Opening and zooming run both in that order, while scrolling only moves
 * an offset and draws.
 */
#include "road/mapreader/CPictureView.h"

#include "road/mapreader/ChartFiles.h"
#include "ui/graphics.h"

#include <algorithm>

namespace {

constexpr int32_t kWhole = 1;
constexpr int32_t kZoomed = 2;
constexpr int32_t kStep = 10;
constexpr int32_t kBytesPerPixel = 2;

// Below 0x10000000: a fatal toolkit status.
bool fatal(KtxStatus status) { return status < 0x10000000u; }

} // namespace

CPictureView::CPictureView(CWin* win) : window(win) {}

int32_t CPictureView::Open(MYSTRING& picture)
{
    path = picture;
    iitImageInfo read{};
    lock_image_toolkit();
    // The toolkit mutex covers just the call. Reading into a local keeps the old picture's size
    // when the call fails.
    const int32_t got = iitGetImageInfo(path.c_str(), &read);
    unlock_image_toolkit();
    if (got < 0) {
        return got;
    }
    info = read;
    state = kWhole;
    if (fatal(Layout())) {
        return -1;
    }
    return Draw();
}

KtxStatus CPictureView::Layout()
{
    const int32_t w = window->GetWidth();
    const int32_t h = window->GetHeight();
    GrContext* gc = window->GetGC();
    KtxStatus status = gr_SetClipArea(gc, 0, 0, w, h);
    if (fatal(status)) {
        return status;
    }
    status = gr_ClearArea(gc, 0, 0, w, h);
    if (fatal(status)) {
        return status;
    }
    xOffset = 0;
    yOffset = 0;
    // In state 1 this is provisional, as Draw replaces it with the picture's size.
    shownWidth = w;
    shownHeight = h;
    if (state == kZoomed) {
        // The centres meet; a picture smaller than the window is shown
        // whole, at its size, from its corner.
        xOffset = std::clamp(info.width / 2 - w / 2, 0, XLimit());
        // A picture 1000 high in a window of 240 starts at 500 - 120 = 380, within the limit of
        // 760. One 100 high gives -70, which is held to 0.
        yOffset = std::clamp(info.height / 2 - h / 2, 0, YLimit());
        shownWidth = std::min(w, info.width);
        shownHeight = std::min(h, info.height);
    }
    return status;
}

int32_t CPictureView::Draw()
{
    const int32_t w = window->GetWidth();
    const int32_t h = window->GetHeight();
    itlImage target{window->GetPixels(), w, h, kBytesPerPixel, w * h * kBytesPerPixel};
    itlRect destination{0, 0, w, h};
    if (state == kWhole) {
        shownWidth = info.width;
        shownHeight = info.height;
        // Guards the divisions below against a zero size.
        if (info.width > 0 && info.height > 0) {
            const float widthRatio = static_cast<float>(w) / static_cast<float>(info.width);
            const float heightRatio = static_cast<float>(h) / static_cast<float>(info.height);
            // The smaller ratio fits both ways and keeps the proportions. A 480 x 400 picture in a
            // 240 x 320 window has ratios 0.5 and 0.8, so it is drawn 240 x 200 from the top left
            // corner.
            if (widthRatio <= heightRatio) {
                destination.height = static_cast<int32_t>(static_cast<float>(info.height) * widthRatio);
            } else {
                destination.width = static_cast<int32_t>(static_cast<float>(info.width) * heightRatio);
            }
        }
    } else {
        // Source and destination have the same size here, so nothing is scaled.
        destination.width = shownWidth;
        destination.height = shownHeight;
    }
    const itlRect source{xOffset, yOffset, shownWidth, shownHeight};
    lock_image_toolkit();
    const int32_t result = iitReadImage(path.c_str(), &target, &source, &destination);
    unlock_image_toolkit();
    return result;
}

// Never below 0, which keeps the clamps on the offsets valid for a picture smaller than the
// window.
int32_t CPictureView::XLimit() { return std::max(info.width - window->GetWidth(), 0); }

int32_t CPictureView::YLimit() { return std::max(info.height - window->GetHeight(), 0); }

int32_t CPictureView::Scroll(int32_t* offset, int32_t step, int32_t limit)
{
    if (state != kZoomed) {
        return 0;
    }
    // The last step may be shorter: from 755 with a limit of 760 it moves 5, and the next one
    // returns -1 without drawing.
    const int32_t moved = std::clamp(*offset + step, 0, limit);
    if (moved == *offset) {
        return -1;
    }
    *offset = moved;
    return Draw();
}

int32_t CPictureView::ScrollLeft() { return Scroll(&xOffset, -kStep, XLimit()); }

int32_t CPictureView::ScrollRight() { return Scroll(&xOffset, kStep, XLimit()); }

int32_t CPictureView::ScrollUp() { return Scroll(&yOffset, -kStep, YLimit()); }

int32_t CPictureView::ScrollDown() { return Scroll(&yOffset, kStep, YLimit()); }

int32_t CPictureView::Zoom(int32_t from, int32_t to)
{
    if (state != from) {
        return 0;
    }
    // Set before Layout, which reads it, and kept even when Layout fails. Layout recomputes the
    // offsets, so zooming in starts from the centre again.
    state = to;
    if (fatal(Layout())) {
        return -1;
    }
    return Draw();
}

int32_t CPictureView::ZoomIn() { return Zoom(kWhole, kZoomed); }

int32_t CPictureView::ZoomOut() { return Zoom(kZoomed, kWhole); }
