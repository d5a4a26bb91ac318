// The settings page: its first-boot byte image, the doubles' word order, the
// point-store pages 8 to 10 and the page registration.
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first-boot page written from the page's layout, field by field, in
// the stored encoding: little-endian integers, doubles most significant
// word first.
std::vector<uint8_t> ExpectedPage()
{
    // Starts at zero, so each byte not set below is expected to be 0 and is compared as such.
    std::vector<uint8_t> page(4036, 0);
    // Shifting byte by byte gives the stored order on a host of either endianness: 1141227 is
    // 0x1169EB and becomes EB 69 11 00.
    auto u32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            page[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    auto u16 = [&](size_t at, uint16_t v) {
        page[at] = static_cast<uint8_t>(v);
        page[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    // The two halves swap places but each stays little-endian: 0.5 becomes 00 00 E0 3F followed by
    // four zero bytes.
    auto f64 = [&](size_t at, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u32(at, static_cast<uint32_t>(bits >> 32));
        u32(at + 4, static_cast<uint32_t>(bits));
    };
    u32(36, 1141227);
    u32(40, 5416633);
    // Offset 68 is missing from this run because it holds 1 and is set by the next loop.
    for (size_t at : {44, 48, 52, 56, 60, 64, 72, 76}) {
        u32(at, 2);
    }
    for (size_t at : {68, 80, 84, 88, 92, 96, 100, 104}) {
        u32(at, 1);
    }
    // Copies six characters without a terminator; the zero already at offset 118 ends the string.
    std::memcpy(&page[112], "TRKGP0", 6);
    u32(120, 1);
    u32(124, 4);
    u32(128, 4);
    u32(132, 1);
    u32(136, 1);
    u32(140, 1);
    u32(144, 2);
    page[148] = 4;
    u16(186, 10000);
    u16(228 + 182, 10000);
    u32(228 + 216, 1);
    u32(552, 1);
    u32(560, 1);
    u32(568, 1);
    u32(588, 1);
    u32(3672, 1);
    f64(3676, 0.5);
    f64(3684, 0.5);
    u32(3692, 2);
    page[3698] = 9;
    u32(3708, 3);
    u32(3712, 1);
    u32(3716, 2);
    u32(3720, 2);
    u32(3724, 3);
    page[3728] = 10;
    page[3729] = 5;
    page[3730] = 1;
    page[3731] = 2;
    page[3732] = 1;
    page[3733] = 2;
    const uint16_t colours[] = {0xFFFE, 0x0000, 0x0000, 0x8000, 0xE041, 0xE041, 0xE041, 0x0400,
                                0x0010, 0xEA1F, 0xEA1F, 0xEA1F, 0x0010, 0x0010};
    // Fourteen colours of two bytes fill 3744 to 3771, right up to the word at 3772.
    for (size_t i = 0; i < std::size(colours); ++i) {
        u16(3744 + 2 * i, colours[i]);
    }
    u32(3772, 1);
    u32(3776, 1);
    u32(3780, 2);
    u32(3784, 1);
    u32(3788, 2);
    f64(3792, 60.0);
    f64(3800, 30.0);
    u32(3816, 1);
    u32(3820, 2);
    u32(3824, 1);
    u32(3828, 3);
    u32(3832, 2);
    u32(3836, 2);
    u32(3840, 2);
    u32(3844, 2);
    const int details[32] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1,
                             1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    // Thirty-two words fill 3852 to 3979, so the next field starts at 3980.
    for (int i = 0; i < 32; ++i) {
        u32(3852 + 4 * i, static_cast<uint32_t>(details[i]));
    }
    u32(3980, 1);
    u32(3984, 2);
    u32(3988, 1);
    u32(3992, 1);
    u32(3996, 1);
    u32(4000, 1);
    u32(4004, 1);
    u32(4008, 1);
    u32(4012, 2);
    u32(4016, 1);
    f64(4020, 0.9);
    // The last field set; it ends at 4031, and the final four bytes of the page stay zero.
    u32(4028, 3);
    return page;
}

class SettingsPage : public ::testing::Test {
protected:
    // The page table and the colour are globals that outlive a test. Clearing the table makes sure
    // that an entry seen later was registered by the test's own call, and the colour must be in
    // place before the page is initialised: the expected image holds 0x0400 at offset 3758.
    void SetUp() override
    {
        for (int i = 0; i < KTX_PAGES; ++i) {
            KTX_Pages_Table[i] = KtxPage{};
        }
        ChartColorGreen = 0x0400;  // as the program starts
    }
};

TEST_F(SettingsPage, FirstBootImageByteForByte)
{
    ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
    const std::vector<uint8_t> expected = ExpectedPage();
    const uint8_t* page = KTXPage_ConstPageID;
    for (size_t i = 0; i < PCONST_SIZE; ++i) {
        if (i >= PC_MARKER_INFO && i < PC_MARKER_INFO + PC_MARKER_INFO_SIZE) {
            continue;  // the marker state belongs to the markers' own start-up
        }
        // Stops at the first difference, since one shifted field would otherwise report a long run
        // of bytes.
        ASSERT_EQ(page[i], expected[i]) << "byte " << i;
    }
}

TEST_F(SettingsPage, DoublesAreStoredMostSignificantWordFirst)
{
    uint8_t page[PCONST_MAX_SIZE] = {};
    // 0.5 is 0x3FE00000 00000000: the high word comes first, at an offset
    // that is 4 mod 8.
    pc_SetDouble(page, PC_ROTATION_LIMIT, 0.5);
    // Bytes inside a word remain little-endian, so the high word ends with 3F at 3679 and the low
    // word begins at 3680.
    EXPECT_EQ(page[3676], 0x00);
    EXPECT_EQ(page[3678], 0xE0);
    EXPECT_EQ(page[3679], 0x3F);
    EXPECT_EQ(page[3680], 0x00);
    for (size_t offset : {PC_MAG_VARIATION, PC_ROUTE_SPEED, PC_FUEL_PER_HOUR, PC_TIME_OFFSET, PC_CALIB_LATITUDE,
                          PC_CALIB_LONGITUDE, PC_ROTATION_LIMIT_EDIT, PC_DOUBLE_4020}) {
        // Unlike 0.5, this value has a low word that is not zero, so reading the words back in a
        // different order than they were written would show.
        pc_SetDouble(page, offset, -123.456789);
        EXPECT_EQ(pc_GetDouble(page, offset), -123.456789) << offset;
    }
}

TEST_F(SettingsPage, RegistersPages8To12AndFormatsTheLines)
{
    ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
    // count is the number registered for the page, not the points in use: the line's own count,
    // read further down, is 0 after start-up. colourIndex is an index, although the settings store
    // 16-bit colours.
    const struct {
        int index;
        int32_t size;
        int32_t count;
        int32_t type;
        uint32_t colourIndex;
        int semaphore;
    } pages[] = {
        {KTX_PAGE_RTM_ROUTE, -1, 21, RTM_LINE_ROUTE, 4, KTX_SEM_RTM_ROUTE},  // route colour 0x0010
        {KTX_PAGE_RTM_MARKER, -1, 99, RTM_LINE_MARKERS, 13, KTX_SEM_RTM_MARKER},  // marker colour 0xEA1F
        {KTX_PAGE_RTM_TRACK, -1, 4000, RTM_LINE_FIFO_TRACK, 13, KTX_SEM_RTM_TRACK},
    };
    for (const auto& p : pages) {
        const KtxPage& page = KTX_Pages_Table[p.index];
        ASSERT_NE(page.data, nullptr) << p.index;
        EXPECT_EQ(page.size, p.size) << p.index;
        EXPECT_EQ(page.count, p.count) << p.index;
        EXPECT_EQ(page.lockable, 1) << p.index;
        EXPECT_EQ(page.semaphore, &KTX_Semaphores_Table[p.semaphore]) << p.index;
        int32_t type = 0;
        ASSERT_EQ(rtm_GetTypeOfLine(page.data, &type), KTX_SUCCESS) << p.index;
        EXPECT_EQ(type, p.type) << p.index;
        int16_t count = -1;
        ASSERT_EQ(rtm_GetCountOfLine(page.data, &count), KTX_SUCCESS);
        EXPECT_EQ(count, 0);
        // 99 is no expected index, so a call that leaves the colour unwritten fails the
        // comparison.
        uint32_t colour = 99;
        ASSERT_EQ(fe_GetColorOfLine(page.data, &colour), KTX_SUCCESS);
        EXPECT_EQ(colour, p.colourIndex) << p.index;
    }
    // 16000 is four times the count of 4000 registered for the track page.
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO].size, 16000);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO].semaphore, &KTX_Semaphores_Table[KTX_SEM_RTM_TRACK_INFO]);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_CONST].size, 4036);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_CONST].count, 1);
    // The table points at the settings page itself, not at a copy.
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_CONST].data, KTXPage_ConstPageID);
}

TEST_F(SettingsPage, ThreeDAccessorsPickTheSwitchByWhich)
{
    uint8_t page[PCONST_MAX_SIZE] = {};
    fe_PCONST_Set3DDisplayStatus(page, 0, 7);
    fe_PCONST_Set3DDisplayStatus(page, 5, 9);  // any non-zero `which` is the second switch
    // Still 7 after the second call, so `which` 5 did not fall back on the first switch; the next
    // line finds the 9 through `which` 1.
    EXPECT_EQ(pc_GetInt(page, PC_3D_DISPLAY_STATUS0), 7);
    EXPECT_EQ(fe_PCONST_Get3DDisplayStatus(page, 1), 9);
    fe_PCONST_Set3DTextureMode(page, 4);
    EXPECT_EQ(fe_PCONST_Get3DTextureMode(page), 4);
    fe_PCONST_SetMarkerColor(page, 0x12345678);
    EXPECT_EQ(fe_PCONST_GetMarkerColor(page), 0x5678u) << "setters keep the low 16 bits";
}

// The recent places of one list as (name, x, y), newest first.
struct Recent {
    std::string name;
    int32_t x;
    int32_t y;
    // The defaulted comparison covers name, x and y, and lets whole lists be compared in one
    // expectation.
    bool operator==(const Recent&) const = default;
};

std::vector<Recent> RecentOf(const uint8_t* page, int32_t type)
{
    std::vector<Recent> out;
    PcRecentPlace p;
    // The loop has no bound of its own: it ends when fe_PCONST_GetRecentPlace returns false for
    // the first index past the stored count.
    for (int32_t i = 0; fe_PCONST_GetRecentPlace(page, type, i, &p); ++i) {
        out.push_back({p.name, p.x, p.y});
    }
    return out;
}

TEST(RecentPlaces, StoredLayoutPerListType)
{
    uint8_t page[PCONST_MAX_SIZE] = {};
    fe_PCONST_PutRecentPlaceFirst(page, 4, "Old Peak", 100, -200);
    fe_PCONST_PutRecentPlaceFirst(page, 4, "New Peak", 300, 400);
    // A list takes 484 bytes: a count word and eight entries of 60, each holding x, y and a
    // 52-byte name. List 4 starts at 768 + 1936 = 2704 and its second entry at 2704 + 4 + 60.
    const size_t list = 768 + 484 * 4;
    EXPECT_EQ(pc_GetInt(page, list), 2);
    EXPECT_EQ(pc_GetInt(page, list + 4), 300);
    EXPECT_EQ(pc_GetInt(page, list + 8), 400);
    EXPECT_STREQ(reinterpret_cast<const char*>(page + list + 12), "New Peak");
    EXPECT_EQ(pc_GetInt(page, list + 64), 100);
    EXPECT_EQ(pc_GetInt(page, list + 68), -200);
    EXPECT_STREQ(reinterpret_cast<const char*>(page + list + 72), "Old Peak");
    // The other lists and the bytes around stay as they were.
    uint8_t untouched[PCONST_MAX_SIZE] = {};
    // Only this list is copied into a zeroed page, so the comparison fails if a byte elsewhere on
    // the page was written.
    std::memcpy(untouched + list, page + list, 484);
    EXPECT_EQ(std::memcmp(untouched, page, PCONST_SIZE), 0);
}

TEST(RecentPlaces, ChosenPlaceMovesToTheFront)
{
    struct Case {
        const char* what;
        Recent chosen;
        std::vector<Recent> after;
    };
    const std::vector<Recent> before = {{"C", 3, 3}, {"B", 2, 2}, {"A", 1, 1}};
    // A place counts as already stored only if name, x and y all match, and the name's case
    // matters. A match moves to the front and the list keeps its length; anything else is added as
    // a new entry.
    const Case cases[] = {
        {"entry 0 again", {"C", 3, 3}, before},
        {"a stored one", {"A", 1, 1}, {{"A", 1, 1}, {"C", 3, 3}, {"B", 2, 2}}},
        {"same name elsewhere is new", {"B", 2, 5}, {{"B", 2, 5}, {"C", 3, 3}, {"B", 2, 2}, {"A", 1, 1}}},
        {"same place other name is new", {"b", 2, 2}, {{"b", 2, 2}, {"C", 3, 3}, {"B", 2, 2}, {"A", 1, 1}}},
    };
    for (const Case& c : cases) {
        uint8_t page[PCONST_MAX_SIZE] = {};
        // Each call puts its place first, so storing the list backwards, A then B then C, yields
        // the order of `before`.
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            fe_PCONST_PutRecentPlaceFirst(page, 1, it->name.c_str(), it->x, it->y);
        }
        uint8_t kept[PCONST_MAX_SIZE];
        std::memcpy(kept, page, PCONST_SIZE);
        fe_PCONST_PutRecentPlaceFirst(page, 1, c.chosen.name.c_str(), c.chosen.x, c.chosen.y);
        EXPECT_EQ(RecentOf(page, 1), c.after) << c.what;
        if (c.after == before) {
            // Choosing the front entry again must not disturb a single byte, including those
            // beyond the used entries.
            EXPECT_EQ(std::memcmp(kept, page, PCONST_SIZE), 0) << c.what;
        }
    }
}

TEST(RecentPlaces, NinthNewPlaceDropsTheOldest)
{
    uint8_t page[PCONST_MAX_SIZE] = {};
    // Nine places go into eight entries: Resort 1, the oldest, falls out and Resort 2 becomes the
    // last.
    for (int32_t i = 1; i <= 9; ++i) {
        fe_PCONST_PutRecentPlaceFirst(page, 0, ("Resort " + std::to_string(i)).c_str(), i, -i);
    }
    const std::vector<Recent> got = RecentOf(page, 0);
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got.front(), (Recent{"Resort 9", 9, -9}));
    EXPECT_EQ(got.back(), (Recent{"Resort 2", 2, -2}));
    // The eighth chosen again moves up without a loss.
    fe_PCONST_PutRecentPlaceFirst(page, 0, "Resort 2", 2, -2);
    EXPECT_EQ(RecentOf(page, 0).front(), (Recent{"Resort 2", 2, -2}));
    // Resort 3 was seventh and is now last, so the seven others moved down by one and none was
    // dropped.
    EXPECT_EQ(RecentOf(page, 0).back(), (Recent{"Resort 3", 3, -3}));
}

TEST(RecentPlaces, ReadsAreBoundedAndNamesCut)
{
    uint8_t page[PCONST_MAX_SIZE] = {};
    const std::string longName(300, 'w');
    fe_PCONST_PutRecentPlaceFirst(page, 5, longName.c_str(), 7, 8);
    const size_t list = 768 + 484 * 5;
    // 51 characters and a terminator fill the 52 bytes of the name.
    EXPECT_EQ(RecentOf(page, 5), (std::vector<Recent>{{longName.substr(0, 51), 7, 8}}));
    EXPECT_EQ(page[list + 12 + 51], 0) << "terminator stored";
    // Offset 64 is the first byte of the second entry, where an uncut name would have run on.
    EXPECT_EQ(page[list + 64], 0) << "nothing written past the entry";
    // The cut name chosen again is the same place.
    fe_PCONST_PutRecentPlaceFirst(page, 5, longName.c_str(), 7, 8);
    // The search has to use the cut name; comparing all 300 characters would find no match and
    // store a second entry.
    EXPECT_EQ(fe_PCONST_GetRecentCount(page, 5), 1);

    // A stored name filling its 52 bytes without a terminator.
    std::memset(page + list + 12, 'x', 52);
    PcRecentPlace p;
    ASSERT_TRUE(fe_PCONST_GetRecentPlace(page, 5, 0, &p));
    // The reader cuts at 51 characters and ends the string itself, without relying on a stored
    // terminator.
    EXPECT_EQ(std::string(p.name), std::string(51, 'x'));

    // The stored count is not taken as it stands: negative values read as 0 and values above 8
    // read as 8.
    const struct {
        int32_t stored;
        int32_t count;
    } counts[] = {{-3, 0}, {0, 0}, {8, 8}, {9, 8}, {99, 8}};
    for (const auto& c : counts) {
        pc_SetInt(page, list, c.stored);
        EXPECT_EQ(fe_PCONST_GetRecentCount(page, 5), c.count) << c.stored;
        // The index equal to the held count is the first one refused, even where the stored number
        // is larger.
        EXPECT_EQ(fe_PCONST_GetRecentPlace(page, 5, c.count, &p), false) << c.stored;
    }
    pc_SetInt(page, list, 99);
    fe_PCONST_PutRecentPlaceFirst(page, 5, "Town", 1, 2);
    EXPECT_EQ(pc_GetInt(page, list), 8) << "a count out of range is stored held";
    EXPECT_EQ(RecentOf(page, 5).front(), (Recent{"Town", 1, 2}));

    // No list outside the six types.
    uint8_t kept[PCONST_MAX_SIZE];
    std::memcpy(kept, page, PCONST_SIZE);
    // Valid types run from 0 to 5. Without the check, -1 would address offset 284 and 6 offset
    // 3672, both inside the page but belonging to other fields.
    for (int32_t type : {-1, 6}) {
        fe_PCONST_PutRecentPlaceFirst(page, type, "Nowhere", 1, 1);
        EXPECT_EQ(fe_PCONST_GetRecentCount(page, type), 0);
        EXPECT_FALSE(fe_PCONST_GetRecentPlace(page, type, 0, &p));
    }
    EXPECT_EQ(std::memcmp(kept, page, PCONST_SIZE), 0);
}

} // namespace
