// k5_screenshot: writes the screen as a PNG.
//
//   k5_screenshot OUT.png [FRAME_BUFFER]   the frame-buffer file (default: the
//                                          sandbox's dev/fb: the one $K5_ROOT
//                                          names, else the tree's ./sandbox,
//                                          which scripts/run uses)
//   k5_screenshot --fonts DIR              one sheet per built-in font, its
//                                          256 codes in a 16 x 16 grid, zoom 3
#include "platform/host.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

int fontSheets(const std::string& dir)
{
    struct Sheet {
        const char* name;   // file name (font records keep 19 characters of it)
        int (*init)(GrFont*);
    };
    const Sheet sheets[] = {
        {"Quillarex03x05", fnt_INIT_Quillarex03x05},
        {"Quillarex06x09", fnt_INIT_Quillarex06x09},
        {"Quillarex06x11", fnt_INIT_Quillarex06x11},
        {"Quillarex07x13", fnt_INIT_Quillarex07x13},
        {"Quillarex09x15", fnt_INIT_Quillarex09x15},
        {"Quillarex11x18", fnt_INIT_Quillarex11x18},
        {"Quillarex18x31", fnt_INIT_Quillarex18x31},
        {"Quillarex19x25", fnt_INIT_Quillarex19x25},
        {"Quillarex12x21_OldEy", fnt_INIT_Quillarex12x21_OldEy},
        {"Quillarex12x17_OldEy", fnt_INIT_Quillarex12x17_OldEy},
        {"Quillarex18x29_OldEy", fnt_INIT_Quillarex18x29_OldEy},
        {"Quillarex06x11_gr", fnt_INIT_Quillarex06x11_gr},
        {"Quillarex07x13_gr", fnt_INIT_Quillarex07x13_gr},
        {"Quillarex09x15_gr", fnt_INIT_Quillarex09x15_gr},
        {"Quillarex11x18_gr", fnt_INIT_Quillarex11x18_gr},
    };
    constexpr int zoom = 3;
    for (const Sheet& sheet : sheets) {
        GrFont font{};
        sheet.init(&font);
        const int pitchX = (font.cellWidth + 2) * zoom, pitchY = (font.cellHeight + 2) * zoom;
        const int width = 16 * pitchX + zoom, height = 16 * pitchY + zoom;
        std::vector<uint32_t> pixels(static_cast<size_t>(height) * ((width + 1) / 2), 0xFFFFFFFF);
        GrContext ctx{};
        gr_InitGC(&ctx, width, height, pixels.data());
        gr_AddFont(&font, 0);
        gr_SetFontType(&ctx, 0);
        gr_SetFontZoom(&ctx, zoom, zoom);
        gr_SetTranspAttr(&ctx, 1, 0xFFFF);
        // A grey grid line under each cell row marks the baseline of the cell.
        for (int code = 0; code < 256; ++code) {
            const int x = (code % 16) * pitchX + zoom, y = height - 1 - (code / 16 + 1) * pitchY + zoom;
            gr_SetColor(&ctx, 0xC618);
            gr_DrawRectangle(&ctx, x, y - zoom, font.cellWidth * zoom, zoom);
            gr_SetColor(&ctx, 0x0000);
            // The glyph's bottom row sits on the pen row; zoomed rows grow upwards.
            gr_SetAbsPenPos(&ctx, x, y);
            gr_PrintChar(&ctx, static_cast<uint8_t>(code));
        }
        const std::string path = dir + "/" + sheet.name + ".png";
        std::string error;
        if (!scr_WriteSurfacePng(&ctx, path, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--fonts") == 0) {
        return fontSheets(argv[2]);
    }
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: k5_screenshot OUT.png [FRAME_BUFFER]\n       k5_screenshot --fonts DIR\n");
        return 2;
    }
    const char* root = std::getenv("K5_ROOT");
    std::string frameBuffer = std::string(K5_DEFAULT_SANDBOX) + "/dev/fb";
    if (argc == 3) {
        frameBuffer = argv[2];
    } else if (root && *root) {
        frameBuffer = host_Path("/dev/fb");
    }
    std::string error;
    if (!scr_WriteFrameBufferPng(frameBuffer, kScreenWidth, kScreenHeight, argv[1], &error)) {
        std::fprintf(stderr, "k5_screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
