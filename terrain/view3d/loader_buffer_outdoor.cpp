/*
 * Gives the loader one fixed buffer that all its decodes share.
 */
#include "terrain/view3d/loader.h"

namespace {

uint8_t gTxtLoaderImgBuff[LOADER_BUFFER_BYTES];

} // namespace

uint8_t* gLoaderBuffer = gTxtLoaderImgBuff;
int32_t gLoaderBufferBytes = LOADER_BUFFER_BYTES;
