/*
 * Puts input bytes on the sandbox card and opens them in chart slots for the targets' readers, and
 * reads one text id through the three text lookups at four output sizes.
 */
#include "fuzz/chart_card.h"

#include "chart/cfa.h"
#include "fuzz/fuzz_support.h"
#include "platform/cfapi.h"

#include <fcntl.h>

#include <memory>

void fuzz_OpenCardFile(int directory, const std::string& name, const uint8_t* data, size_t size,
                       std::initializer_list<ChartSlot> slots)
{
    fuzz_Sandbox();
    cfa_Init();
    // Closes the old handles before the loop below overwrites them.
    cha_CloseChartFile();
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath(name.c_str(), "", directory, path);
    fuzz_WriteFile(path, data, size);
    for (ChartSlot slot : slots) {
        // Two separate opens give each reader its own file position; 0 is a valid descriptor.
        ChInfo[slot] = po_open(path, O_RDONLY, 0);
        drch_cfFile[slot] = po_open(path, O_RDONLY, 0);
        fuzz_Require(ChInfo[slot] >= 0 && drch_cfFile[slot] >= 0, "the card file does not open");
    }
}

void fuzz_CloseCharts() { cha_CloseChartFile(); }

void fuzz_ReadText(ResourceContext* texts, uint16_t id)
{
    // Outputs of exactly the room given, so that a write past it is seen.
    constexpr int32_t kRooms[] = {0, 1, 3, 64};
    for (int32_t room : kRooms) {
        const std::unique_ptr<uint8_t[]> bytes(new uint8_t[room]);
        // The length carries the room in and the reported size out, so it is set again before each
        // lookup.
        int32_t length = room;
        ch2_GetResourceText(id, texts, bytes.get(), &length);
        fuzz_Require(length >= 0 && length <= room, "an 8-bit text reports more than its room");
        const std::unique_ptr<uint16_t[]> wide(new uint16_t[room]);
        length = room;
        ch2_GetUnicodeResourceText(id, texts, wide.get(), &length);
        fuzz_Require(length >= 0 && length <= room, "a UTF-16 text reports more than its room");
        length = room;
        ch2_GetUTF8ResourceText(id, texts, bytes.get(), &length);
        // UTF-8 must stay below its room: with 3, at most 2. Room 0 is exempt, since no length is
        // below it.
        fuzz_Require(length >= 0 && (room == 0 || length < room), "a UTF-8 text reports more than its room");
    }
}
