// The settings page's field access and its colour and 3D accessors.
#include "frontend/core/fe_settings.h"

#include <algorithm>
#include <cstring>

// Gives typed access to a settings page kept as raw bytes. Integer and colour fields are put
// together byte by byte, so the stored form depends neither on the processor's byte order nor on
// alignment, and doubles are built from two such integers. The colour, 3D and recent-place
// functions all go through these primitives with an offset. The primitives check no bounds, so the
// offset must lie inside the page; the recent-place functions check list type and index
// themselves.
uint8_t KTXPage_ConstPageID[PCONST_MAX_SIZE];

int32_t pc_GetInt(const uint8_t* page, size_t offset)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // shift into an int's sign bit. Bytes FE FF FF FF give -2.
    uint32_t value = uint32_t(page[offset]) | uint32_t(page[offset + 1]) << 8 | uint32_t(page[offset + 2]) << 16 |
                     uint32_t(page[offset + 3]) << 24;
    return static_cast<int32_t>(value);
}

void pc_SetInt(uint8_t* page, size_t offset, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        page[offset + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

uint16_t pc_GetU16(const uint8_t* page, size_t offset)
{
    return static_cast<uint16_t>(page[offset] | page[offset + 1] << 8);
}

void pc_SetU16(uint8_t* page, size_t offset, uint16_t value)
{
    page[offset] = static_cast<uint8_t>(value);
    page[offset + 1] = static_cast<uint8_t>(value >> 8);
}

double pc_GetDouble(const uint8_t* page, size_t offset)
{
    // The casts to uint32_t stop a negative word from being sign-extended, which would fill the
    // upper half with ones. The value 1.0 is stored as 00 00 F0 3F 00 00 00 00.
    const uint64_t bits = uint64_t(static_cast<uint32_t>(pc_GetInt(page, offset))) << 32 |
                          static_cast<uint32_t>(pc_GetInt(page, offset + 4));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void pc_SetDouble(uint8_t* page, size_t offset, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    pc_SetInt(page, offset, static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
    pc_SetInt(page, offset + 4, static_cast<int32_t>(static_cast<uint32_t>(bits)));
}

// Defines a getter and a setter per colour. The offset is named inside the function bodies, so it
// is looked up at each call and follows the layout linked in.
#define K5_COLOR_ACCESSORS(name, offset)                                                                  \
    uint32_t fe_PCONST_Get##name(const uint8_t* page) { return pc_GetU16(page, offset); }                 \
    void fe_PCONST_Set##name(uint8_t* page, uint32_t color) { pc_SetU16(page, offset, uint16_t(color)); }

K5_COLOR_ACCESSORS(SeaColor, PC_SEA_COLOR)
K5_COLOR_ACCESSORS(CoastColor, PC_COAST_COLOR)
K5_COLOR_ACCESSORS(GeoNamesColor, PC_GEO_NAMES_COLOR)
K5_COLOR_ACCESSORS(MapContColor, PC_MAP_CONTOUR_COLOR)
K5_COLOR_ACCESSORS(ShipCursColor, PC_SHIP_CURSOR_COLOR)
K5_COLOR_ACCESSORS(ManCursColor, PC_MAN_CURSOR_COLOR)
K5_COLOR_ACCESSORS(HighwaysColor, PC_HIGHWAYS_COLOR)
K5_COLOR_ACCESSORS(OtherRoadsColor, PC_OTHER_ROADS_COLOR)
K5_COLOR_ACCESSORS(RouteColor, PC_ROUTE_COLOR)
K5_COLOR_ACCESSORS(TrackColor, PC_TRACK_COLOR)
K5_COLOR_ACCESSORS(DefaultTrackColor, PC_DEFAULT_TRACK_COLOR)
K5_COLOR_ACCESSORS(MarkerColor, PC_MARKER_COLOR)
K5_COLOR_ACCESSORS(MarineIconColor, PC_MARINE_ICON_COLOR)
K5_COLOR_ACCESSORS(PortServIconColor, PC_PORT_SERV_ICON_COLOR)

#undef K5_COLOR_ACCESSORS

uint32_t fe_PCONST_GetItemToColor(const uint8_t* page)
{
    // Uses the full 32 bits, unlike the 16-bit colours above.
    return static_cast<uint32_t>(pc_GetInt(page, PC_ITEM_TO_COLOR));
}

void fe_PCONST_SetItemToColor(uint8_t* page, uint32_t item)
{
    pc_SetInt(page, PC_ITEM_TO_COLOR, static_cast<int32_t>(item));
}

int32_t fe_PCONST_Get3DDisplayStatus(const uint8_t* page, int32_t which)
{
    // Any nonzero selector means the second status, not just 1.
    return pc_GetInt(page, which ? PC_3D_DISPLAY_STATUS1 : PC_3D_DISPLAY_STATUS0);
}

void fe_PCONST_Set3DDisplayStatus(uint8_t* page, int32_t which, int32_t value)
{
    pc_SetInt(page, which ? PC_3D_DISPLAY_STATUS1 : PC_3D_DISPLAY_STATUS0, value);
}

int32_t fe_PCONST_Get3DTextureMode(const uint8_t* page) { return pc_GetInt(page, PC_3D_TEXTURE_MODE); }

void fe_PCONST_Set3DTextureMode(uint8_t* page, int32_t value) { pc_SetInt(page, PC_3D_TEXTURE_MODE, value); }

namespace {

// The sign is tested before the cast, which would turn a negative type into a huge number.
bool recentListExists(int32_t type) { return type >= 0 && static_cast<size_t>(type) < PC_RECENT_LISTS; }

size_t recentList(int32_t type) { return PC_RECENT_PLACES + static_cast<size_t>(type) * PC_RECENT_LIST_SIZE; }

size_t recentEntry(int32_t type, int32_t index)
{
    // The 4 skips the list's count word. Type 1, index 2 lies at 484 + 4 + 2 * 60 = 608 bytes from
    // the start of the lists.
    return recentList(type) + 4 + static_cast<size_t>(index) * PC_RECENT_ENTRY_SIZE;
}

} // namespace

int32_t fe_PCONST_GetRecentCount(const uint8_t* page, int32_t type)
{
    if (!recentListExists(type)) {
        return 0;
    }
    // A damaged count cannot lead readers past the list: -5 reads as 0 and 200 as 8.
    return std::clamp(pc_GetInt(page, recentList(type)), 0, static_cast<int32_t>(PC_RECENT_ENTRIES));
}

bool fe_PCONST_GetRecentPlace(const uint8_t* page, int32_t type, int32_t index, PcRecentPlace* place)
{
    // This also rejects an unknown type, whose count is 0.
    if (index < 0 || index >= fe_PCONST_GetRecentCount(page, type)) {
        return false;
    }
    const size_t e = recentEntry(type, index);
    place->x = pc_GetInt(page, e);
    place->y = pc_GetInt(page, e + 4);
    std::memcpy(place->name, page + e + 8, PC_RECENT_NAME_BYTES - 1);
    place->name[PC_RECENT_NAME_BYTES - 1] = '\0';
    return true;
}

void fe_PCONST_PutRecentPlaceFirst(uint8_t* page, int32_t type, const char* name, int32_t x, int32_t y)
{
    if (!recentListExists(type)) {
        return;
    }
    PcRecentPlace own;
    own.x = x;
    own.y = y;
    // The struct starts zeroed and at most 51 bytes are copied, so the name stays terminated.
    // Working from this copy also means the name may point into the page that is shifted below.
    std::strncpy(own.name, name, PC_RECENT_NAME_BYTES - 1);
    const int32_t count = fe_PCONST_GetRecentCount(page, type);
    int32_t k = 0;
    for (PcRecentPlace kept; k < count; ++k) {
        fe_PCONST_GetRecentPlace(page, type, k, &kept);
        // Compares with the cut name, because that is what was stored. The uncut text of a long
        // name would never match and would be added again each time.
        if (kept.x == x && kept.y == y && std::strcmp(kept.name, own.name) == 0) {
            break;
        }
    }
    // No equal entry was found. With 3 entries k stays 3 and the count becomes 4; with 8, k
    // becomes 7 and the count stays 8, so the last entry is overwritten.
    if (k == count) {
        k = std::min(count, static_cast<int32_t>(PC_RECENT_ENTRIES) - 1);
        pc_SetInt(page, recentList(type), std::min(count + 1, static_cast<int32_t>(PC_RECENT_ENTRIES)));
    }
    // Moves the k entries in front of the gap one place back. An equal entry found at index 2 is
    // covered by entry 1, and the count does not change. The ranges overlap, so memcpy would not
    // do.
    std::memmove(page + recentEntry(type, 1), page + recentEntry(type, 0), static_cast<size_t>(k) * PC_RECENT_ENTRY_SIZE);
    const size_t first = recentEntry(type, 0);
    pc_SetInt(page, first, x);
    pc_SetInt(page, first + 4, y);
    std::memcpy(page + first + 8, own.name, PC_RECENT_NAME_BYTES);
}
