// Opening, closing and reading TPG files through the one decoder.
#include "terrain/image/image_status.h"
#include "terrain/image/tpg_metadata.h"
#include "terrain/image/tpginterface.h"

#include "platform/host.h"

#include <cstdio>

// Keeps one global decoder and turns the result codes of the TPG decoder into 1 or 0 for its
// callers. Opening sets the file and starts the decoder; information and regions can be had until
// closing frees the buffers and the file.
TpgDecomp gTpgDecomp = {};

int TpgOpen(const char* path)
{
    gTpgDecomp.file = std::fopen(host_Path(path).c_str(), "rb");
    if (gTpgDecomp.file == nullptr) {
        std::printf("\n\r Tpg_FOpen_Read fail %d ", 0);
        std::printf("\n\r ETpg_FOpen_Read fail %d ", 0);
        return 0;
    }
    const int32_t result = Tpg_Decompress_Start(&gTpgDecomp);
    std::printf("\n\r Error number from Tpg_Decompress_Start %d ", result);
    if (result != TPG_OK) {
        // Tpg_Decompress_End leaves the file alone, so it is closed and cleared here.
        Tpg_Decompress_End(&gTpgDecomp);
        std::fclose(gTpgDecomp.file);
        gTpgDecomp.file = nullptr;
        return 0;
    }
    return 1;
}

int TpgClose()
{
    Tpg_Decompress_End(&gTpgDecomp);
    int result = 0;
    // With no file open, closing still ends the decoder and returns 0.
    if (gTpgDecomp.file != nullptr) {
        result = std::fclose(gTpgDecomp.file);
        gTpgDecomp.file = nullptr;
    }
    return result;
}

int TpgGetInfo(iitImageInfo* info)
{
    // The index is set only by a successful start, so it shows that the size and grid are valid.
    if (gTpgDecomp.file == nullptr || gTpgDecomp.index == nullptr) {
        return 0;
    }
    *info = {gTpgDecomp.width, gTpgDecomp.height, 3, gTpgDecomp.tileSize, gTpgDecomp.tilesAcross,
             gTpgDecomp.tilesDown};
    return 1;
}

int TpgDecompress(itlImage* image, const itlRect* region, int32_t factor, int32_t* hasData)
{
    *hasData = 0;
    return Tpg_DecodeRegion(&gTpgDecomp, region, image, factor, hasData) == TPG_OK ? 1 : 0;
}

// Uses a file handle of its own, so the open decoder isn't disturbed.
int32_t Tpg_GetImageInfo(const char* path, int32_t* width, int32_t* height, int32_t* tileSize)
{
    FILE* file = std::fopen(host_Path(path).c_str(), "rb");
    if (file == nullptr) {
        return TPG_NOT_OPENED;
    }
    const int32_t result = TpgMetadata_GetImageInfo(file, width, height, tileSize);
    std::fclose(file);
    return result;
}
