// The marine edition's page table, draw-request queue and backup blocks:
// its own items in blocks 0 and 1 at the offsets of its page sizes, the
// outdoor editions' blocks left as they are, a track without altitudes.
#include "backend/bkm.h"
#include "backend/bkm_internal.h"
#include "backend/mtf.h"
#include "backend/rtm.h"
#include "chart/cdt.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "editions/marine/marine_pages.h"
#include "frontend/core/fe_settings.h"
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
#include <thread>
#include <vector>

namespace {

constexpr int32_t kSettingsBytes = MARINE_SETTINGS_BYTES;
constexpr int32_t kTrackPoints = MARINE_TRACK_POINTS;
constexpr int32_t kTrackBytes = MARINE_TRACK_PAGE_BYTES;

// The buffers behind the page table. They are static and outlive each test, so SetUp registers and
// formats them anew every time.
uint8_t settingsPage[kSettingsBytes];
uint8_t routePage[RTM_ROUTE_PAGE_BYTES];
uint8_t markerPage[RTM_MARKER_PAGE_BYTES];
uint8_t trackPage[kTrackBytes];

// Reads four bytes with the lowest first: AA AA 00 00 gives 0x0000AAAA. The top byte is widened
// before the shift, because a value of 0x80 or more shifted by 24 would not fit an int. The caller
// makes sure that at + 3 lies inside the vector.
uint32_t word(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Runs the backup code on files in the sandbox. The tests change the page buffers, store or
// restore them through the bkm functions, and compare the buffers with the bytes of the block
// files.
class MarineBackup : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
        for (int s : {KTX_SEM_BKP_SEM, KTX_SEM_RTM_ROUTE, KTX_SEM_RTM_MARKER, KTX_SEM_RTM_TRACK}) {
            ASSERT_EQ(Create_KTX_Semaphore(s, "bkm", 1), KTX_SUCCESS);
        }
        // Clears the whole table first, so that only the four pages set up below exist. The extra
        // item has length 0 in the offsets test for this reason.
        for (int i = 0; i < KTX_PAGES; ++i) {
            KTX_Pages_Table[i] = KtxPage{};
        }
        // The settings page gives its size in bytes and has no semaphore. The three pages below
        // pass -1 as the size and give their number of points instead, each with its own
        // semaphore.
        ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_CONST], nullptr, settingsPage, kSettingsBytes, 1),
                  KTX_SUCCESS);
        const struct {
            int index;
            int semaphore;
            void* data;
            int32_t count;
        } pages[] = {
            {KTX_PAGE_RTM_ROUTE, KTX_SEM_RTM_ROUTE, routePage, MARINE_ROUTE_POINTS},
            {KTX_PAGE_RTM_MARKER, KTX_SEM_RTM_MARKER, markerPage, MARINE_MARKERS},
            {KTX_PAGE_RTM_TRACK, KTX_SEM_RTM_TRACK, trackPage, kTrackPoints},
        };
        for (const auto& p : pages) {
            ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[p.index], &KTX_Semaphores_Table[p.semaphore], p.data, -1, p.count),
                      KTX_SUCCESS);
        }
        // Drops requests that an earlier test left in this global array, so a pass stores just
        // what the test itself marks.
        std::memset(BackupAction, 0, sizeof BackupAction);
        // An ASSERT inside this call returns only from DefaultPages, so a failure there is
        // recorded but SetUp carries on to its end.
        DefaultPages();
    }

    // The pages as the marine front end formats them, settings of a pattern.
    static void DefaultPages()
    {
        // The bytes run 1, 6, 11 and so on, and wrap to 0 at index 51. As 5 is odd, all 256 values
        // occur before the pattern repeats, so a copy shifted by a few bytes does not match.
        for (int32_t i = 0; i < kSettingsBytes; ++i) {
            settingsPage[i] = static_cast<uint8_t>(i * 5 + 1);
        }
        ASSERT_EQ(rtm_InitPage(routePage, RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(routePage, RTM_LINE_ROUTE), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitPage(markerPage, RTM_MARKER_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(markerPage, RTM_LINE_MARKERS), KTX_SUCCESS);
        EmptyTrack();
    }

    // Formats in three steps that build on each other: the page, the line in it, then the track
    // data. Tests also use it to wipe the track before a restore.
    static void EmptyTrack()
    {
        ASSERT_EQ(rtm_InitPage(trackPage, kTrackBytes), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(trackPage, RTM_LINE_FIFO_TRACK), KTX_SUCCESS);
        ASSERT_EQ(rtm_TRAK_InitTrack(trackPage), KTX_SUCCESS);
    }

    // One segment of the points, each step a different displacement.
    static void FillTrack(int32_t points)
    {
        // Starting from an empty track makes the final count exactly the number asked for.
        EmptyTrack();
        const uint8_t date[3] = {14, 6, 25};
        const uint8_t time[3] = {9, 30, 0};
        // This call places the first point itself, which is why the loop starts at 1: 40 points
        // are this one and 39 appended. The null arguments leave out the optional values,
        // altitudes among them.
        ASSERT_EQ(rtm_TRAK_StartTracking(trackPage, 40000, 90000, date, time, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr),
                  KTX_SUCCESS);
        // The first coordinate grows by 12 at each step. The second climbs by 7 up to 70 and drops
        // back to 0 when i reaches a multiple of 11, so negative displacements are stored as well.
        for (int32_t i = 1; i < points; ++i) {
            ASSERT_EQ(rtm_TRAK_AppendPoint(trackPage, 40000 + 12 * i, 90000 + 7 * (i % 11), nullptr, nullptr, nullptr,
                                           nullptr, nullptr),
                      KTX_SUCCESS)
                << i;
        }
    }

    // The track item written from the page as it is now.
    static std::vector<uint8_t> TrackItem()
    {
        // Goes the same way as a backup, from a copy of the page to the item, but keeps the result
        // in memory. Tests use it as the reference for the bytes in a block. Only the length is
        // needed here, not the offset.
        BkmPageCopy copy;
        EXPECT_EQ(bkm_CopyPage(BKM_INDEX_TRACK, &copy), KTX_SUCCESS);
        uint32_t offset = 0;
        uint32_t length = 0;
        bkm_GetItemDetails(BKM_ITEM_TRACK, &offset, &length);
        std::vector<uint8_t> item;
        EXPECT_EQ(bkm_ItemFromPage(BKM_INDEX_TRACK, copy, length, &item), KTX_SUCCESS);
        return item;
    }

    // Marks every item as due and runs the store in the calling thread, so the block file is
    // complete when this returns.
    static KtxStatus FullPass()
    {
        for (int index = 0; index < BKM_ITEMS; ++index) {
            BackupAction[index] = 1;
        }
        return be_SUB_FlashStore();
    }

    // Blocks count from 0 and their files from 1: block 0 is Backup_block_1.
    std::string BlockFile(int block) const { return Path("/mnt/NAND/Backup_block_" + std::to_string(block + 1)); }
    // A file that is missing or cannot be opened gives an empty vector, so check the size before
    // reading at fixed offsets.
    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file without going through the flash functions, which lets a test plant
    // any block content it likes.
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(MarineBackup, ItemsLieAtTheOffsetsOfTheMarinePages)
{
    EXPECT_EQ(KTX_PAGES, 13);
    EXPECT_EQ(KTX_PAGE_RTM_TRACK_INFO, KTX_NO_PAGE);
    EXPECT_EQ(bkm_BlockA(), 0);
    EXPECT_EQ(bkm_BlockB(), 1);
    // Each item starts where the one before it ends, after the 4 bytes of the tag: 4 + 1388 =
    // 1392, + 1044 = 2436, + 4872 = 7308, + 13984 = 21292. A changed page size moves all the items
    // behind it.
    const struct {
        int32_t item;
        uint32_t offset;
        uint32_t length;
    } items[] = {{BKM_ITEM_SETTINGS, 4, 1388},    {BKM_ITEM_ROUTE, 1392, 1044}, {BKM_ITEM_MARKERS, 2436, 4872},
                 {BKM_ITEM_TRACK, 7308, 13984}, {BKM_ITEM_EXTRA, 21292, 0}};
    for (const auto& i : items) {
        // No row expects 99, so an output that is left unset shows up.
        uint32_t offset = 99;
        uint32_t length = 99;
        bkm_GetItemDetails(i.item, &offset, &length);
        EXPECT_EQ(offset, i.offset) << i.item;
        EXPECT_EQ(length, i.length) << i.item;
    }
    // The last page of the table holds the extra item; it is taken out
    // again, so that no later test's backup copies this test's buffer.
    static uint8_t extra[100] = {};
    // The extra item is the last one, so its page changes only its length, from 0 to 100, and not
    // its offset.
    ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGES - 1], nullptr, extra, sizeof extra, 1), KTX_SUCCESS);
    uint32_t offset = 0;
    uint32_t length = 0;
    bkm_GetItemDetails(BKM_ITEM_EXTRA, &offset, &length);
    KTX_Pages_Table[KTX_PAGES - 1] = KtxPage{};
    EXPECT_EQ(offset, 21292u);
    EXPECT_EQ(length, sizeof extra);
    // A track page of 2184 bytes holds 493 points; its item has room for 495.
    EXPECT_EQ(bkm_TrackPagePoints(), 493);
    EXPECT_EQ(bkm_TrackEntries(), kTrackPoints);
}

TEST_F(MarineBackup, AFirstStartWritesBlockZeroAndLeavesTheOutdoorBlocks)
{
    // A flash root with only the outdoor editions' blocks: a ski pair
    // (newest and superseded) and a hiking pair, each of its own pattern.
    std::vector<std::vector<uint8_t>> outdoor;
    for (int block = 2; block < FLASH_BLOCKS; ++block) {
        std::vector<uint8_t> bytes(FLASH_BLOCK_BYTES);
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<uint8_t>(i * 13 + block);
        }
        // Even blocks get the bytes AA AA 00 00, the tag of a newest block, and odd ones four
        // zeros. The marine code thus meets outdoor blocks that look valid and still has to pass
        // them by.
        const uint8_t tag = block % 2 == 0 ? 0xAA : 0x00;
        bytes[0] = bytes[1] = tag;
        bytes[2] = bytes[3] = 0;
        // Written before sys_FlashInit, which must keep the files it finds and create only the
        // missing ones.
        Put(BlockFile(block), bytes);
        outdoor.push_back(bytes);
    }
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    // The two marine blocks did not exist, so the initialisation has to create them at full size
    // with every byte erased.
    for (int block : {0, 1}) {
        EXPECT_EQ(Bytes(BlockFile(block)), std::vector<uint8_t>(FLASH_BLOCK_BYTES, FLASH_ERASED_BYTE)) << block;
    }

    // With both marine blocks erased there is nothing to restore, and the current pages are
    // expected to go into block 0 as the newest.
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    const std::vector<uint8_t> a = Bytes(BlockFile(0));
    // An ASSERT, because the checks below read at fixed offsets and would run past the end of a
    // shorter block.
    ASSERT_EQ(a.size(), FLASH_BLOCK_BYTES);
    EXPECT_EQ(word(a, 0), 0x0000AAAAu);
    EXPECT_TRUE(std::equal(settingsPage, settingsPage + kSettingsBytes, a.begin() + 4));
    // The type of an item is its third byte, so each check reads at the item's offset plus 2.
    EXPECT_EQ(a[1392 + 2], MTF_TYPE_ROUTE);
    EXPECT_EQ(a[2436 + 2], MTF_TYPE_MARKERS);
    EXPECT_EQ(a[7308 + 2], MTF_TYPE_FIFO_TRACK);
    EXPECT_EQ(bkm_GetFlashTag(1), BKM_TAG_SUPERSEDED);
    for (int block = 2; block < FLASH_BLOCKS; ++block) {
        EXPECT_EQ(Bytes(BlockFile(block)), outdoor[static_cast<size_t>(block - 2)]) << block;
    }
}

TEST_F(MarineBackup, AFullTrackRoundTripsWithoutAltitudes)
{
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    // This first start writes block 0, so that the pass further down goes to block 1.
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    const int32_t points = bkm_TrackPagePoints();
    FillTrack(points);
    int32_t room = 1;
    // Preset to 1, so that the 0 below must have been written by the call: the page is full at 493
    // points.
    ASSERT_EQ(rtm_TRAK_CheckRoomForTrackPoint(trackPage, &room), KTX_SUCCESS);
    EXPECT_EQ(room, 0);
    // Taken before the pass, as the reference for both the stored bytes and the page after the
    // restore.
    const std::vector<uint8_t> item = TrackItem();
    ASSERT_EQ(FullPass(), KTX_SUCCESS);

    // Every point record of the stored item has no altitude.
    const std::vector<uint8_t> b = Bytes(BlockFile(1));
    ASSERT_EQ(bkm_GetFlashTag(1), BKM_TAG_NEWEST);
    // The track is a single segment, so its point records follow one another directly behind the
    // track header and one segment header. Record k lies k times BKM_TRACK_POINT_BYTES further on.
    const size_t first = 7308 + BKM_TRACK_HEADER_BYTES + BKM_SEGMENT_BYTES;
    for (int32_t k = 0; k < points; ++k) {
        uint32_t info = 0;
        ASSERT_EQ(mtf_GetTrkPointInfo(&b[first + BKM_TRACK_POINT_BYTES * static_cast<size_t>(k)], &info),
                  KTX_SUCCESS);
        ASSERT_EQ(info, RTM_NO_HEIGHT) << k;
    }
    EXPECT_TRUE(std::equal(item.begin(), item.end(), b.begin() + 7308));

    // With the page wiped, the points counted after the restore can come only from the flash.
    EmptyTrack();
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    int16_t count = 0;
    ASSERT_EQ(rtm_GetCountOfLine(trackPage, &count), KTX_SUCCESS);
    EXPECT_EQ(count, points);
    EXPECT_EQ(TrackItem(), item);
}

TEST_F(MarineBackup, ADamagedTrackItemLeavesThePageAsItWas)
{
    ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
    ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    FillTrack(40);
    ASSERT_EQ(FullPass(), KTX_SUCCESS);  // block 1 newest
    // Block 0 holds an older backup. It is erased so that the restore has only the damaged block 1
    // to work from.
    ASSERT_EQ(bkm_EraseFlash(0, 0, 0), 0);
    std::vector<uint8_t> b = Bytes(BlockFile(1));
    // Only the type byte of the track item changes. The tag and the other items stay intact, so
    // the block is still the newest one.
    b[7308 + 2] = MTF_TYPE_ROUTE;
    Put(BlockFile(1), b);

    std::vector<uint8_t> stored;
    // Reading the item still succeeds. The wrong type is noticed only when the item is turned into
    // a page.
    ASSERT_EQ(bkm_ReadItem(1, BKM_INDEX_TRACK, &stored), KTX_SUCCESS);
    BkmPageCopy copy;
    EXPECT_EQ(bkm_PageFromItem(BKM_INDEX_TRACK, stored.data(), static_cast<uint32_t>(stored.size()), true, &copy),
              MTF_ERR_TYPE);

    // Nine points differ both from the 40 in the flash and from an empty track, so a page that was
    // restored or cleared would be noticed.
    FillTrack(9);
    const std::vector<uint8_t> before(trackPage, trackPage + kTrackBytes);
    // Zeroed so that the pattern found afterwards proves that the settings were restored in spite
    // of the damaged track.
    std::memset(settingsPage, 0, sizeof settingsPage);
    bkm_FlashRestore(BKM_RESTORE_AT_START);
    EXPECT_EQ(std::vector<uint8_t>(trackPage, trackPage + kTrackBytes), before);
    // The other items restore.
    EXPECT_TRUE(std::equal(settingsPage, settingsPage + kSettingsBytes, b.begin() + 4));
    // The restore must not write to the damaged block either.
    EXPECT_EQ(Bytes(BlockFile(1)), b);
}

// The draw request as the marine front end fills it: every field after the
// switch words 4 bytes lower than in the outdoor request, no contour word.
TEST(MarineDrawRequest, FieldsLieWhereTheMarineRequestHasThem)
{
    EXPECT_EQ(drch_RequestBytes(), 396);
    // The queue counts its body without the leading type word: 4 + 392 = 396.
    EXPECT_EQ(static_cast<size_t>(drch_RequestBytes()), sizeof(int32_t) + KTX_QueueBodySize(KTX_Q_DRAWCH));

    DrwData request{};
    // The first and the last switch word are set, which pins both ends of the array at offset 236.
    drch_SetRequestGroup(&request, 0, 0x01020304);
    drch_SetRequestGroup(&request, PL_GROUPS - 1, 0x05060708);
    drch_SetRequestField(&request, DrchField::PhotoOverlay, 3);
    drch_SetRequestField(&request, DrchField::Date, 150625);
    drch_SetRequestField(&request, DrchField::Time, 103000);
    drch_SetRequestField(&request, DrchField::TimeOffset, -120);
    drch_SetRequestMaxRotationRange(&request, 0.5);
    // Copies the whole room and not just the 396 bytes of the request, so the comparison below
    // also finds a write behind its end.
    const std::vector<uint8_t> image(request.bytes, request.bytes + DRCH_REQUEST_ROOM);
    // The last four fields are neighbouring words, and the one at 392 ends at 396, the size of the
    // request. The negative offset is compared by its bit pattern, 0xFFFFFF88.
    const struct {
        size_t offset;
        uint32_t value;
    } words[] = {{236, 0x01020304},          {236 + 4 * (PL_GROUPS - 1), 0x05060708},
                 {380, 3},                   {384, 150625},
                 {388, 103000},              {392, static_cast<uint32_t>(-120)}};
    for (const auto& w : words) {
        EXPECT_EQ(word(image, w.offset), w.value) << w.offset;
    }
    double range = 0;
    std::memcpy(&range, &image[368], sizeof range);
    EXPECT_EQ(range, 0.5);

    // No contour word: setting it changes nothing, and it reads 0.
    drch_SetRequestField(&request, DrchField::ContourLineSet, 2);
    EXPECT_EQ(std::vector<uint8_t>(request.bytes, request.bytes + DRCH_REQUEST_ROOM), image);
    EXPECT_EQ(drch_RequestField(&request, DrchField::ContourLineSet), 0);
    PlotSettings settings{};
    GrRotContext rotation{};
    PolyFillContext fill{};
    drch_SettingsOfRequest(&request, &rotation, &fill, &settings);
    EXPECT_EQ(settings.contourLineSet, 0);
    EXPECT_EQ(settings.photoOverlay, 3);

    // Hands the date fields over to the global drch state. The time offset must keep its sign on
    // the way.
    drch_UpdateDateTime(&request);
    EXPECT_EQ(drch.date, 150625u);
    EXPECT_EQ(drch.time, 103000u);
    EXPECT_EQ(drch.timeOffset, -120);
}

// The request filled from the marine settings page: every display field
// read at the marine page's own offsets (the outdoor page's offsets lie
// past its end).
TEST(MarineDrawRequest, TheFilledRequestReadsTheMarineSettingsPage)
{
    // The page starts as zeros, so a field read from a wrong offset most likely gives 0 and not
    // the value set here.
    std::vector<uint8_t> page(PCONST_MAX_SIZE, 0);
    pc_SetInt(page.data(), PC_DISPLAY_MODE, 2);
    pc_SetInt(page.data(), PC_OLD_EYES, 2);
    pc_SetInt(page.data(), PC_PRESENTATION, 3);
    pc_SetInt(page.data(), PC_LIGHT_SECTORS, 1);
    pc_SetInt(page.data(), PC_SOUNDINGS, 2);
    pc_SetInt(page.data(), PC_LIGHT_SECTOR_DETAIL, 1);
    pc_SetInt(page.data(), PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
    pc_SetInt(page.data(), PC_CHART_DETAILS_SELECTION, 1);
    // The switch words are four bytes each, so word 31 lies 124 bytes into the array. Word 30
    // stays 0 and is checked below, which exposes an offset that is one word out.
    pc_SetInt(page.data(), PC_CHART_DETAILS + 4 * 31, 1);
    pc_SetDouble(page.data(), PC_ROTATION_LIMIT, 2.0);
    // The two contour values are single bytes on the page, unlike the int fields above, and become
    // full words in the request.
    page[PC_DEPTH_CONTOUR] = 20;
    page[PC_SAFETY_CONTOUR] = 7;
    FrontEndDBase db{};
    db.settings = page.data();
    DrwData request{};
    cdt_FillDrawRequest(&db, DRCH_ZOOM, &request);
    EXPECT_EQ(drch_RequestField(&request, DrchField::Palette), 2);
    EXPECT_EQ(drch_RequestField(&request, DrchField::SymbolSize), 2);
    EXPECT_EQ(drch_RequestField(&request, DrchField::Presentation), 3);
    EXPECT_EQ(drch_RequestField(&request, DrchField::LightSectors), 1);
    EXPECT_EQ(drch_RequestField(&request, DrchField::FrontEndWord1), 2);
    EXPECT_EQ(drch_RequestField(&request, DrchField::FrontEndWord2), 1);
    EXPECT_EQ(drch_RequestField(&request, DrchField::LineOption), 20);
    EXPECT_EQ(drch_RequestField(&request, DrchField::SafetyDepth), 7);
    EXPECT_EQ(drch_RequestGroup(&request, 31), 1);
    EXPECT_EQ(drch_RequestGroup(&request, 30), 0);
    EXPECT_EQ(drch_RequestMaxRotationRange(&request), 2.0);
}

class MarineDrawQueue : public SandboxTest {};

TEST_F(MarineDrawQueue, ARequestSentByOneThreadArrivesWholeInAnother)
{
    ASSERT_EQ(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 99, 5), KTX_SUCCESS);
    DrwData sent{};
    drch_SetRequestField(&sent, DrchField::Type, 1);
    // Starts at 4 to keep the type word set above. The other bytes get a pattern in which
    // neighbours differ.
    for (int32_t i = 4; i < drch_RequestBytes(); ++i) {
        sent.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    DrwData received;
    // A filler that shows which bytes the receive has written: those from 396 on must still be
    // 0xEE at the end.
    std::memset(&received, 0xEE, sizeof received);
    std::thread sender([&] { EXPECT_EQ(Send_To_Queue(KTX_Q_DRAWCH, &sent, -1), KTX_SUCCESS); });
    const KtxStatus got = Receive_From_Queue(KTX_Q_DRAWCH, &received, -1);
    // Joined before the ASSERT, which returns from the test on failure. Destroying a thread that
    // is still joinable would end the whole program.
    sender.join();
    ASSERT_EQ(got, KTX_SUCCESS);
    EXPECT_EQ(std::memcmp(received.bytes, sent.bytes, 396), 0);
    // The time offset is the last word of the request, at offset 392, so a body cut short would
    // show here.
    EXPECT_EQ(drch_RequestField(&received, DrchField::TimeOffset), drch_RequestField(&sent, DrchField::TimeOffset));
    for (int i = 396; i < DRCH_REQUEST_ROOM; ++i) {
        EXPECT_EQ(received.bytes[i], 0xEE) << i;
    }
    EXPECT_EQ(FEQ_GetNumberOfMessages(KTX_Q_DRAWCH), 0u);
}

}  // namespace
