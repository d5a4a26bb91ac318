// The marine edition's settings page: its first-boot byte image, its item
// in the backup block, the page records, and the two distance units.
#include "backend/bkm.h"
#include "backend/rtm.h"
#include "platform/sys_display.h"
#include "editions/marine/marine_pages.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_flash.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs the first boot over a settings page filled with a known pattern and compares every byte
// with an image built here. Written lists the fields, Put encodes each as it is stored, and
// Pattern supplies the bytes no field covers, so a missing write and a stray one both show. The
// fixture creates the kernel objects and clears the page records before a test starts the pages.
// The other tests take the same page through a backup and a restore and check the units kept for
// each chart mode.
constexpr size_t kPage = 1388;

// What the first boot writes, as stored: little-endian words, doubles most
// significant word first, 16-bit colours.
enum class Kind { Int, Byte, Double, U16, Text };

// The number is held as a double for each kind, which is exact for 32-bit integers. The text and
// its length matter for Text alone, where the length is the whole field and not the length of the
// string.
struct Field {
    size_t offset;
    Kind kind;
    double value;
    const char* text = nullptr;
    size_t bytes = 0;
};

std::vector<Field> Written()
{
    // An offset left out means that the first boot must not touch it. The byte field at 148, for
    // example, is followed by three bytes that keep the pattern.
    std::vector<Field> f = {
        {0, Kind::Int, 0},        {4, Kind::Double, 0},     {12, Kind::Double, 0},  {20, Kind::Double, 0},
        {28, Kind::Double, 0},    {36, Kind::Int, 1141227}, {40, Kind::Int, 5416633}, {68, Kind::Int, 1},
        {108, Kind::Int, 0},      {112, Kind::Text, 0, "TRKGP0", 8},
        {120, Kind::Int, 1},      {124, Kind::Int, 4},      {128, Kind::Int, 4},    {132, Kind::Int, 1},
        {136, Kind::Int, 1},      {140, Kind::Int, 1},      {144, Kind::Int, 2},    {148, Kind::Byte, 4},
        {324, Kind::Int, 1},      {328, Kind::Int, 0},      {332, Kind::Int, 1},    {336, Kind::Int, 0},
        {340, Kind::Int, 1},      {344, Kind::Double, 0},   {352, Kind::Double, 0}, {360, Kind::Int, 1},
        {364, Kind::Int, 0},      {368, Kind::Int, 0},      {540, Kind::Int, 0},    {544, Kind::Text, 0, "", 480},
        {1024, Kind::Int, 1},     {1028, Kind::Double, 0.5}, {1036, Kind::Double, 0.5}, {1044, Kind::Int, 2},
        {1048, Kind::Byte, 0},    {1049, Kind::Byte, 0},    {1050, Kind::Byte, 9},  {1051, Kind::Text, 0, "", 9},
        {1060, Kind::Int, 3},     {1064, Kind::Int, 1},     {1068, Kind::Int, 2},   {1072, Kind::Int, 2},
        {1076, Kind::Int, 3},     {1080, Kind::Byte, 10},   {1081, Kind::Byte, 5},  {1082, Kind::Byte, 1},
        {1083, Kind::Byte, 2},    {1084, Kind::Byte, 1},    {1085, Kind::Byte, 2},  {1086, Kind::Byte, 0},
        {1087, Kind::Byte, 0},    {1088, Kind::Int, 0},     {1096, Kind::U16, 0xFFFE}, {1098, Kind::U16, 0},
        {1100, Kind::U16, 0},     {1102, Kind::U16, 0x8000}, {1104, Kind::U16, 0xE041}, {1106, Kind::U16, 0xE041},
        {1108, Kind::U16, 0xE041}, {1110, Kind::U16, double(ChartColorGreen)}, {1112, Kind::U16, 0x0010},
        {1114, Kind::U16, 0xEA1F}, {1116, Kind::U16, 0xEA1F}, {1118, Kind::U16, 0xEA1F}, {1120, Kind::U16, 0x0010},
        {1122, Kind::U16, 0x0010}, {1124, Kind::Int, 1},    {1128, Kind::Int, 1},   {1132, Kind::Int, 2},
        {1136, Kind::Int, 1},     {1140, Kind::Int, 2},     {1144, Kind::Double, 60}, {1152, Kind::Double, 30},
        {1160, Kind::Byte, 0},    {1161, Kind::Byte, 0},    {1168, Kind::Int, 1},   {1172, Kind::Int, 2},
        {1176, Kind::Int, 2},     {1180, Kind::Int, 3},     {1196, Kind::Int, 2},   {1200, Kind::Int, 0},
        {1336, Kind::Int, 2},     {1364, Kind::Int, 1},     {1368, Kind::Int, 1},   {1372, Kind::Double, 0.9},
        {1380, Kind::Int, 3},     {1384, Kind::Int, 0},
    };
    for (size_t at = 44; at <= 64; at += 4) {
        f.push_back({at, Kind::Int, 2});
    }
    for (size_t at : {72, 76, 1184, 1188, 1192}) {
        f.push_back({at, Kind::Int, 2});
    }
    for (size_t at = 80; at <= 104; at += 4) {
        f.push_back({at, Kind::Int, 1});
    }
    for (size_t at : {1332, 1340, 1344, 1348, 1352, 1356, 1360}) {
        f.push_back({at, Kind::Int, 1});
    }
    // Trip data: four doubles, then seven words from 196.
    for (size_t at = 152; at < 184; at += 8) {
        f.push_back({at, Kind::Double, 0});
    }
    // The four doubles end at 184 and these words start at 196, so the twelve bytes between them
    // stay as they were. The last word ends at 224, where the marker groups begin.
    for (size_t at = 196; at <= 220; at += 4) {
        f.push_back({at, Kind::Int, 0});
    }
    const int32_t details[32] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1,
                                 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 32; ++i) {
        // The 32 words fill 1204 to 1331, up to the field at 1332.
        f.push_back({1204 + 4 * i, Kind::Int, double(details[i])});
    }
    return f;
}

// The bytes are written one by one with shifts, so the image does not depend on the byte order of
// the machine that runs the test.
void Put(std::vector<uint8_t>* image, const Field& f)
{
    uint8_t* at = image->data() + f.offset;
    switch (f.kind) {
    case Kind::Int: {
        // The value goes through a signed integer first, because converting a negative double
        // straight to an unsigned type is undefined.
        const auto v = static_cast<uint32_t>(static_cast<int32_t>(f.value));
        for (int i = 0; i < 4; ++i) {
            at[i] = static_cast<uint8_t>(v >> (8 * i));
        }
        break;
    }
    case Kind::Byte:
        at[0] = static_cast<uint8_t>(f.value);
        break;
    case Kind::U16:
        at[0] = static_cast<uint8_t>(static_cast<uint32_t>(f.value));
        at[1] = static_cast<uint8_t>(static_cast<uint32_t>(f.value) >> 8);
        break;
    case Kind::Double: {
        uint64_t bits;
        std::memcpy(&bits, &f.value, sizeof bits);
        // The high word comes first, and each word is little-endian: 0.5 has the bits 3FE00000
        // 00000000 and is stored as 00 00 E0 3F 00 00 00 00.
        const uint32_t high = static_cast<uint32_t>(bits >> 32), low = static_cast<uint32_t>(bits);
        for (int i = 0; i < 4; ++i) {
            at[i] = static_cast<uint8_t>(high >> (8 * i));
            at[4 + i] = static_cast<uint8_t>(low >> (8 * i));
        }
        break;
    }
    case Kind::Text:
        // The whole field is cleared before the copy, so "TRKGP0" in 8 bytes ends in two zeros and
        // an empty text gives a field of zeros. The text has to fit its field, as the copy does
        // not check.
        std::memset(at, 0, f.bytes);
        std::memcpy(at, f.text, std::strlen(f.text));
        break;
    }
}

// Neighbouring bytes differ, starting 3, 10, 17, and the sequence repeats only after 256 bytes, so
// a value moved by a few bytes is noticed.
uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 7 + 3); }

class MarineSettings : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // These objects are created before any test body runs, since the page and backup calls
        // follow without further setup.
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
        for (int s : {KTX_SEM_BKP_SEM, KTX_SEM_RTM_ROUTE, KTX_SEM_RTM_MARKER, KTX_SEM_RTM_TRACK}) {
            ASSERT_EQ(Create_KTX_Semaphore(s, "bkm", 1), KTX_SUCCESS);
        }
        // The table is global. Clearing it makes sure that the records read later were made by
        // this test's own start.
        for (int i = 0; i < KTX_PAGES; ++i) {
            KTX_Pages_Table[i] = KtxPage{};
        }
        for (size_t i = 0; i < PCONST_MAX_SIZE; ++i) {
            KTXPage_ConstPageID[i] = Pattern(i);
        }
        // The colour is a variable that the expected image reads for offset 1110, so it is fixed
        // before the first boot and before Written.
        ChartColorGreen = 0x0400;
    }

    // Blocks count from 0 and their files from 1, so block 0 is the file that ends in 1.
    std::string BlockFile(int block) const { return Path("/mnt/NAND/Backup_block_" + std::to_string(block + 1)); }
    // A file that cannot be opened gives an empty vector, which the size check in the caller turns
    // into a failure.
    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(MarineSettings, AFirstBootWritesTheMarinePageAndLeavesTheRest)
{
    ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);

    // The image covers the whole buffer and not just the page, so a write behind the page's 1388
    // bytes fails too.
    std::vector<uint8_t> expected(PCONST_MAX_SIZE);
    for (size_t i = 0; i < expected.size(); ++i) {
        expected[i] = Pattern(i);
    }
    for (const Field& f : Written()) {
        Put(&expected, f);
    }
    // The marker groups as the marker list formats them.
    fe_MarkerInfoInit(expected.data() + 224);
    // The marker bytes of the image come from the same function the marker list uses, so this
    // literal ties them to a known start.
    EXPECT_EQ(std::memcmp(expected.data() + 224, "MARKER01", 8), 0);
    // The loop stops at the first byte that differs and names its offset, which leads straight to
    // the field in Written.
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(KTXPage_ConstPageID[i], expected[i]) << "offset " << i;
    }

    // Read back through the accessors, at the marine offsets.
    const uint8_t* page = KTXPage_ConstPageID;
    EXPECT_EQ(PCONST_SIZE, kPage);
    EXPECT_EQ(fe_PCONST_Get3DDisplayStatus(page, 0), 2);
    EXPECT_EQ(fe_PCONST_Get3DDisplayStatus(page, 1), 2);
    EXPECT_EQ(fe_PCONST_Get3DTextureMode(page), 3);
    EXPECT_EQ(fe_PCONST_GetSeaColor(page), 0xFFFEu);
    EXPECT_EQ(pc_GetInt(page, PC_OWN_SHIP_ICON), 1);
    EXPECT_EQ(pc_GetInt(page, PC_CHART_ROTATION), 1);
    EXPECT_EQ(pc_GetDouble(page, PC_ROTATION_LIMIT), 0.5);
    EXPECT_EQ(fe_PCONST_GetRecentCount(page, 0), 0);
    EXPECT_EQ(fe_PCONST_GetRecentCount(page, 1), 0) << "one recent list";
    EXPECT_EQ(PC_DAILY_LOG, PC_NO_FIELD);
    EXPECT_EQ(PC_AUTO_ACTIVITY_LOG, PC_NO_FIELD);
    // The trip data starts at 152, and 152 + 72 = 224 is the start of the marker groups.
    EXPECT_EQ(PC_TRIP_DATA_SIZE, 72u);

    // Records: the settings at 11, nothing at 12, a track of 495 points.
    EXPECT_EQ(KTX_PAGE_CONST, 11);
    // The record points at the page itself, so changes made through the accessors are in the data
    // it describes.
    EXPECT_EQ(KTX_Pages_Table[11].data, KTXPage_ConstPageID);
    EXPECT_EQ(KTX_Pages_Table[11].size, 1388);
    EXPECT_EQ(KTX_Pages_Table[11].count, 1);
    EXPECT_EQ(KTX_Pages_Table[11].lockable, 0);
    EXPECT_EQ(KTX_Pages_Table[12].data, nullptr);
    EXPECT_EQ(KTX_Pages_Table[12].size, 0);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].count, 21);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_RTM_MARKER].count, 99);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_RTM_TRACK].count, 495);
    EXPECT_EQ(KTX_Pages_Table[KTX_PAGE_RTM_TRACK].size, -1);
    // Preset to -1 so that the 0 must come from the call.
    int16_t points = -1;
    ASSERT_EQ(rtm_GetCountOfLine(KTX_Pages_Table[KTX_PAGE_RTM_TRACK].data, &points), KTX_SUCCESS);
    EXPECT_EQ(points, 0);
}

TEST_F(MarineSettings, ThePageIsTheBackupsSettingsItemAndComesBack)
{
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
    uint8_t* page = KTXPage_ConstPageID;
    // An integer, a double, a byte and a text are changed from their first-boot values. A restore
    // that only brought back the defaults would then fail.
    pc_SetInt(page, PC_OWN_SHIP_ICON, 3);
    pc_SetDouble(page, PC_BATTERY_TIME1, 12.5);
    page[PC_DEPTH_CONTOUR] = 20;
    std::strcpy(reinterpret_cast<char*>(page + PC_RECENT_PLACES + 12), "Porto");
    // The copy is taken before the store, as the page itself is wiped further down.
    const std::vector<uint8_t> stored(page, page + kPage);
    for (int index = 0; index < BKM_ITEMS; ++index) {
        BackupAction[index] = 1;
    }
    ASSERT_EQ(be_SUB_FlashStore(), KTX_SUCCESS);

    const std::vector<uint8_t> block = Bytes(BlockFile(bkm_BlockA()));
    uint32_t offset = 0;
    uint32_t length = 0;
    bkm_GetItemDetails(BKM_ITEM_SETTINGS, &offset, &length);
    EXPECT_EQ(BKM_ITEM_SETTINGS, 8);
    ASSERT_EQ(length, kPage);
    // The block has to reach the end of the item before the comparison reads that far into it.
    ASSERT_GE(block.size(), offset + length);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), block.begin() + offset));

    // The page still holds the right values after the store, so it is wiped to make sure that they
    // come from the flash.
    std::memset(page, 0, kPage);
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    EXPECT_EQ(std::vector<uint8_t>(page, page + kPage), stored);
}

TEST_F(MarineSettings, EachChartModeKeepsItsOwnDistanceUnit)
{
    ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
    FrontEndDBase db{};
    db.settings = KTXPage_ConstPageID;
    const int32_t ship = FE_CHART_MODE_SEA, land = 2;
    db.chartMode = ship;
    EXPECT_EQ(fe_GetCurrentDistUnit(&db), 1);
    db.chartMode = land;
    EXPECT_EQ(fe_GetCurrentDistUnit(&db), 4);

    // Each step sets the unit in one mode and gives both stored words afterwards. Setting 3 at sea
    // leaves the land unit at 4, and the last step, 1 at sea, leaves the 2 set on land.
    const struct {
        int32_t mode;
        int32_t unit;
        int32_t shipUnit;
        int32_t landUnit;
    } steps[] = {{ship, 3, 3, 4}, {land, 1, 3, 1}, {land, 2, 3, 2}, {ship, 1, 1, 2}};
    for (const auto& s : steps) {
        db.chartMode = s.mode;
        EXPECT_EQ(fe_SetCurrentDistUnit(&db, s.unit), KTX_SUCCESS);
        EXPECT_EQ(fe_GetCurrentDistUnit(&db), s.unit) << "stored unchanged";
        // The words are read by their offsets, 120 for sea and 124 for land, because the getter
        // shows just the unit of the current mode.
        EXPECT_EQ(pc_GetInt(db.settings, 120), s.shipUnit);
        EXPECT_EQ(pc_GetInt(db.settings, 124), s.landUnit);
        EXPECT_EQ(pc_GetInt(db.settings, 128), 4) << "the single unit is not used";
    }
}

// A fresh device as its chart mode starts (the start-up derives the speed
// unit from the distance unit): every unit field of the settings page
// reads the first-boot value, nautical miles and knots at sea.
TEST_F(MarineSettings, AFreshDeviceShowsTheFirstBootUnitsInTheShipsChartMode)
{
    ASSERT_EQ(fe_InitBackupMemoryPages(), KTX_SUCCESS);
    FrontEndDBase db{};
    db.settings = KTXPage_ConstPageID;
    db.chartMode = FE_CHART_MODE_SEA;
    // This call works out the speed unit from the distance unit of the current mode, so the mode
    // has to be set first.
    ASSERT_EQ(fd_SetupConfiguration(&db), KTX_SUCCESS);
    const struct {
        const char* field;
        size_t offset;
        int32_t value;
    } units[] = {
        {"distance unit at sea: nautical miles", 120, 1},
        {"distance unit on land: kilometres", 124, 4},
        {"the single distance unit, not used", 128, 4},
        {"depth unit: metres", 132, 1},
        {"fuel unit: litres", 136, 1},
        {"speed unit: knots", 140, 1},
        {"time reference: GMT", 92, 1},
        {"bearing reference: magnetic", 100, 1},
    };
    for (const auto& u : units) {
        EXPECT_EQ(pc_GetInt(db.settings, u.offset), u.value) << u.field;
    }
    EXPECT_EQ(fe_GetCurrentDistUnit(&db), 1);

    // On land the speed follows the kilometres.
    db.chartMode = 2;
    // Changing the mode is a plain assignment, so the setup has to run again before the speed word
    // follows: distance unit 4 on land gives speed unit 3.
    ASSERT_EQ(fd_SetupConfiguration(&db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db.settings, 140), 3) << "km/h";
}

} // namespace
