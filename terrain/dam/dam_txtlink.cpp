/*
 * Stores and fetches texture link entries in a file made of one header and equally sized tables,
 * one per resolution. Creating a file writes the computed table offsets and then zeroed entries.
 * An opened manager keeps the decoded header and the stream, and turns a resolution and a tile
 * into a byte position through them, so reads and updates need a successful open first. Changing
 * the resolution count uses a path and a stream of its own, so a manager already open keeps the
 * header it read earlier.
 */
#include "terrain/dam/dam_txtlink.h"

#include "platform/host.h"
#include "terrain/dam/dam_bytes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Starts zeroed, so the close at the start of the first open finds a null file and does nothing.
DamTxlMgr gDamTxlMgr = {};

namespace {

// Shifts an unsigned copy so that negative values are well defined. The value 3228 (0x0C9C)
// becomes the bytes 9C 0C 00 00.
void putI32(uint8_t* p, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(u >> (8 * i));
    }
}

void encodeHeader(const DamTxlHeader& h, uint8_t* out)
{
    putI32(out, h.resolutions);
    putI32(out + 4, h.tiles);
    for (int k = 0; k < DAM_TXL_MAX_RESOLUTIONS; ++k) {
        putI32(out + 8 + 4 * k, h.tables[k]);
    }
}

DamTxlHeader decodeHeader(const uint8_t* in)
{
    DamTxlHeader h;
    h.resolutions = dam_I32(in);
    h.tiles = dam_I32(in + 4);
    for (int k = 0; k < DAM_TXL_MAX_RESOLUTIONS; ++k) {
        h.tables[k] = dam_I32(in + 8 + 4 * k);
    }
    return h;
}

// Rewinds first, so the stream may stand anywhere. The values are not checked here; the callers
// test the ranges.
bool readHeader(FILE* file, DamTxlHeader* header)
{
    uint8_t bytes[DAM_TXL_HEADER_BYTES];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        return false;
    }
    *header = decodeHeader(bytes);
    return true;
}

bool writeHeader(FILE* file, const DamTxlHeader& header)
{
    uint8_t bytes[DAM_TXL_HEADER_BYTES];
    encodeHeader(header, bytes);
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// Computed in 64 bits because the product can pass 32 bits. With 100 tiles a table takes 3200
// bytes, so resolution 1 begins at 28, 2 at 3228 and 3 at 6428.
int64_t tableOffset(int32_t resolution, int32_t tiles)
{
    return DAM_TXL_HEADER_BYTES + int64_t{resolution - 1} * tiles * DAM_TXL_ENTRY_BYTES;
}

// The tables of so many resolutions begin where the header's 32-bit
// offsets reach.
bool tablesFit(int32_t resolutions, int32_t tiles)
{
    return tableOffset(resolutions, tiles) <= INT32_MAX;
}

// The entry's place in the file, or -1 when it has none.
int64_t entryOffset(const DamTxlMgr* mgr, int32_t resolution, int32_t tile)
{
    // Uses the offset stored in the header, not the computed one. With table 2 at 3228, tile 5
    // lies at 3228 + 5 * 32 = 3388.
    const DamTxlHeader& h = mgr->header;
    if (mgr->file == nullptr || resolution < 1 || resolution > h.resolutions || tile < 0 || tile >= h.tiles ||
        h.tables[resolution - 1] < 0) {
        return -1;
    }
    return int64_t{h.tables[resolution - 1]} + int64_t{tile} * DAM_TXL_ENTRY_BYTES;
}

} // namespace

int DamTxl_CreateIndexFile(const char* path, int32_t resolutions, int32_t tiles)
{
    if (resolutions < 1 || resolutions > DAM_TXL_MAX_RESOLUTIONS || tiles < 0 || !tablesFit(resolutions, tiles)) {
        return 0;
    }
    FILE* file = std::fopen(host_Path(path).c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    DamTxlHeader h = {resolutions, tiles, {}};
    // tablesFit has passed the last and largest offset, so the narrowing cast loses nothing. Slots
    // above the count stay 0.
    for (int32_t k = 1; k <= resolutions; ++k) {
        h.tables[k - 1] = static_cast<int32_t>(tableOffset(k, tiles));
    }
    bool ok = writeHeader(file, h);
    const std::vector<uint8_t> zeros(static_cast<size_t>(tiles) * DAM_TXL_ENTRY_BYTES, 0);
    for (int32_t k = 0; ok && k < resolutions; ++k) {
        ok = std::fwrite(zeros.data(), 1, zeros.size(), file) == zeros.size();
    }
    // fclose comes first in the expression so that the file is closed even after a failed write,
    // and a failure while flushing counts too.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

int DamTxl_OpenTxlMgr(DamTxlMgr* mgr, const char* path, int32_t mode)
{
    // Any earlier file is closed before the mode is checked, so even a refused call leaves the
    // manager without one.
    mgr->header.resolutions = 0;
    DamTxl_CloseTxlMgr(mgr);
    if (mode != 0 && mode != 1) {
        return 0;
    }
    mgr->file = std::fopen(host_Path(path).c_str(), mode == 0 ? "rb" : "rb+");
    if (mgr->file == nullptr) {
        return 0;
    }
    DamTxlHeader h = {};
    // The header is checked in a local copy first. The count must not exceed 5 because it bounds
    // the index into the tables array.
    if (!readHeader(mgr->file, &h) || h.resolutions < 1 || h.resolutions > DAM_TXL_MAX_RESOLUTIONS || h.tiles < 0) {
        DamTxl_CloseTxlMgr(mgr);
        mgr->header.resolutions = 0;
        return 0;
    }
    mgr->header = h;
    return 1;
}

void DamTxl_CloseTxlMgr(DamTxlMgr* mgr)
{
    if (mgr->file != nullptr) {
        std::fclose(mgr->file);
        mgr->file = nullptr;
    }
}

// The entry is left untouched on failure. The 16 name bytes are copied as they are, so a
// full-length name has no terminator.
int DamTxl_GetEntry(DamTxlMgr* mgr, int32_t resolution, int32_t tile, DamTxlEntry* entry)
{
    const int64_t at = entryOffset(mgr, resolution, tile);
    uint8_t bytes[DAM_TXL_ENTRY_BYTES];
    if (at < 0 || fseeko(mgr->file, static_cast<off_t>(at), SEEK_SET) != 0 ||
        std::fread(bytes, 1, sizeof bytes, mgr->file) != sizeof bytes) {
        return 0;
    }
    std::memcpy(entry->name, bytes, DAM_TXL_NAME_BYTES);
    entry->x = dam_I32(bytes + 16);
    entry->y = dam_I32(bytes + 20);
    entry->width = dam_I32(bytes + 24);
    entry->height = dam_I32(bytes + 28);
    return 1;
}

int DamTxl_UpdateEntry(DamTxlMgr* mgr, int32_t resolution, int32_t tile, const DamTxlEntry* entry)
{
    const int64_t at = entryOffset(mgr, resolution, tile);
    uint8_t bytes[DAM_TXL_ENTRY_BYTES];
    std::memcpy(bytes, entry->name, DAM_TXL_NAME_BYTES);
    putI32(bytes + 16, entry->x);
    putI32(bytes + 20, entry->y);
    putI32(bytes + 24, entry->width);
    putI32(bytes + 28, entry->height);
    // The seek also serves the C rule that a read and a following write on one stream need a
    // positioning call between them. On a stream opened with mode 0 the write fails and gives 0.
    if (at < 0 || fseeko(mgr->file, static_cast<off_t>(at), SEEK_SET) != 0 ||
        std::fwrite(bytes, 1, sizeof bytes, mgr->file) != sizeof bytes) {
        return 0;
    }
    return std::fflush(mgr->file) == 0 ? 1 : 0;
}

int DamTxl_ResizeResolutionCount(const char* path, int32_t count)
{
    FILE* file = std::fopen(host_Path(path).c_str(), "rb+");
    if (file == nullptr) {
        return 0;
    }
    DamTxlHeader h = {};
    bool ok = readHeader(file, &h) && h.resolutions >= 1 && h.resolutions <= DAM_TXL_MAX_RESOLUTIONS && h.tiles >= 0;
    if (ok && count > h.resolutions) {
        // The header holds five tables.
        ok = count <= DAM_TXL_MAX_RESOLUTIONS && tablesFit(count, h.tiles) &&
             fseeko(file, static_cast<off_t>(tableOffset(count + 1, h.tiles)), SEEK_SET) == 0;
        if (ok) {
            // Existing offsets are kept and new ones computed. Going from 2 to 4 resolutions with
            // 100 tiles sets the third to 6428 and the fourth to 9628.
            for (int32_t k = h.resolutions + 1; k <= count; ++k) {
                h.tables[k - 1] = static_cast<int32_t>(tableOffset(k, h.tiles));
            }
            h.resolutions = count;
            ok = writeHeader(file, h);
        }
    }
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}
