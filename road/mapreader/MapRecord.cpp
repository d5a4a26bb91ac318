/*
 * Inflates one zlib record into the shared work buffer, so a later call overwrites the earlier
 * result.
 */
#include "road/mapreader/MapRecord.h"

#include "road/mapreader/MapData.h"

#include <zlib.h>

uint8_t* decompress_record(uint32_t compressedLength, const uint8_t* data, uint32_t* uncompressedLength)
{
    if (data == nullptr || uncompressedLength == nullptr || MapWorkBuffer2 == nullptr) {
        return nullptr;
    }
    // zlib may change its length argument even on failure, so a local copy protects the caller's
    // value.
    uLongf produced = *uncompressedLength;
    if (uncompress(MapWorkBuffer2, &produced, data, compressedLength) != Z_OK) {
        return nullptr;
    }
    *uncompressedLength = static_cast<uint32_t>(produced);
    return MapWorkBuffer2;
}
