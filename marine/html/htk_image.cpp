// Images: every one is shown as the noImage picture.
#include "marine/html/htk_internal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSide = HTK_NO_IMAGE_SIDE;
constexpr int kCrossHalfWidth = 3;      // diagonals 7 pixels wide
constexpr uint8_t kCross = 0x01;
constexpr uint8_t kBlank = 0xFF;
constexpr int32_t kImageMemory = 2 * 1024 * 1024;

constexpr std::array<uint8_t, kSide * kSide> makeNoImage()
{
    std::array<uint8_t, kSide * kSide> picture{};
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            // Distances from the two diagonals. In row 10 the first diagonal covers columns 7 to
            // 13; column 14 has a distance of 4 and stays blank unless the other diagonal covers
            // it.
            const int d1 = c - r, d2 = c - (kSide - 1 - r);
            const bool cross = (d1 >= -kCrossHalfWidth && d1 <= kCrossHalfWidth) ||
                               (d2 >= -kCrossHalfWidth && d2 <= kCrossHalfWidth);
            // The drawing paints the cross byte in the text colour and any other byte in the
            // background colour, so this value has to agree with its ink byte.
            picture[r * kSide + c] = cross ? kCross : kBlank;
        }
    }
    return picture;
}

constexpr std::array<uint8_t, kSide * kSide> noImage = makeNoImage();

uint8_t imageMemory[kImageMemory];
int32_t imageMemoryUsed = 0;

} // namespace

const uint8_t* htk_getNoImage() { return noImage.data(); }

// Describes the element the document currently stands on, so it must be called before the walk
// moves on. The record gets the picture's own size, whereas the layout item takes its size from
// the element.
KtxStatus htk_loadImage(const HtmlDocument* doc, HtkImage* image)
{
    if (doc == nullptr || image == nullptr) {
        return HTK_ERR_POINTER;
    }
    *image = {kSide,
              kSide,
              ht_getCurrentImageSrcTxt(doc),
              std::max(ht_getCurrentImageSrcTxtLen(doc), 0),
              ht_getCurrentImageAltTxt(doc),
              std::max(ht_getCurrentImageAltTxtLen(doc), 0),
              0,
              htk_getNoImage()};
    // The picture's file: the page's folder and SRC. No file is read; every
    // image shows noImage.
    std::string file(HT_URL_CHARS, '\0');
    if (htk_removeProtocol(doc->url, file.data(), HT_URL_CHARS) == KTX_SUCCESS) {
        file.resize(file.find('\0'));
        file.resize(file.find_last_of("/\\") == std::string::npos ? 0 : file.find_last_of("/\\") + 1);
        if (image->src != nullptr) {
            file.append(image->src, static_cast<size_t>(image->srcLength));
        }
    }
    return KTX_SUCCESS;
}

uint8_t* htk_getImageMemory(int32_t width, int32_t height)
{
    const int64_t size = int64_t{width} * height;
    // The block's last byte is never given out: after one 1024 x 1024 buffer, a second would need
    // 2097152 bytes in all, one above the limit, and gets null. The 64-bit size keeps large sides
    // from overflowing.
    if (width < 0 || height < 0 || imageMemoryUsed + size > kImageMemory - 1) {
        return nullptr;
    }
    uint8_t* memory = imageMemory + imageMemoryUsed;
    imageMemoryUsed += static_cast<int32_t>(size);
    return memory;
}

// Buffers handed out before this call are overwritten by later ones, so their users must be
// finished with them.
void htk_resetImageBuffer() { imageMemoryUsed = 0; }
