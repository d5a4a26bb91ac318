// The backup tests' sandbox: the flash blocks, the card, semaphore 17, the
// BACKUP queue and SHUT_MGT, and pages 8-12 of their own with locks, filled
// with recognisable routes, markers, tracks and settings. Pages are compared
// by their line content (the items written from them), not by their bytes.
#pragma once

#include "backend/bkm.h"
#include "backend/bkm_internal.h"
#include "backend/bkm_io.h"
#include "backend/tests/bkm_pages.h"
#include "backend/rtm.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_flash.h"
#include "tools/sandbox/sandbox_test.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

namespace bkm_test {

// What the pages hold, item by item (settings, route, markers, track, extra).
using Content = std::vector<std::vector<uint8_t>>;

// A power cut at the n-th write (0 the first), before it or inside it.
struct PowerCut {
    // The sandbox root, put in front of the program's own paths such as /mnt/NAND;
    // BackupTest::SetUp copies it from root_.
    std::string root;
    int cutAt = -1;  // -1: never
    bool inside = false;
    // Counts every operation the hook lets through or cuts, syncs and erases included. After an
    // uncut run it is the number of places where a cut can fall.
    int writes = 0;
    // Set at the cut and cleared only by CutAt; while it is set the hook refuses everything.
    bool off = false;
    uint32_t freeBytes = 0xFFFFFFFFu;
    std::vector<BkmWrite> log;
    // What each file held at its last sync (a power cut may lose every
    // write after it), by path; filled from the medium before the work.
    std::map<std::string, std::vector<uint8_t>> durable;
    // The last write since a sync: the cache may keep it and lose the ones
    // before it.
    std::string lastPath;
    uint32_t lastOffset = 0;
    std::vector<uint8_t> lastBytes;

    // Blocks count from 0 and the file names from 1, so block 2 lives in Backup_block_3.
    std::string blockFile(int block) const { return root + "/mnt/NAND/Backup_block_" + std::to_string(block + 1); }

    // The part of the write that reached the medium before the power went.
    void partial(const BkmWrite& w) const
    {
        // Syncs fall to the default: cut inside, they leave nothing behind.
        switch (w.kind) {
        case BKM_WRITE_ERASE: {
            // The erase empties the file, then rewrites it: a few bytes are
            // back, fewer than a tag.
            std::ofstream(blockFile(w.block), std::ios::binary | std::ios::trunc) << "\xFF\xFF\xFF";
            break;
        }
        case BKM_WRITE_FLASH:
            // Half the length, rounded down, reaches the block: a 5-byte write leaves its first 2
            // bytes.
            sys_WriteFlashBlock(w.block, w.data, w.offset, w.length / 2);
            break;
        case BKM_WRITE_FILE:
            if (pwrite(w.fd, w.data, w.length / 2, w.offset) < 0) {
                ADD_FAILURE() << "partial write";
            }
            break;
        case BKM_WRITE_FILE_OPEN:
            // A nonzero length marks an open that creates or empties the file, so a cut inside it
            // leaves an empty file. With length 0 the file stays as it was.
            if (w.length != 0) {
                const int fd = open((root + w.path).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
                if (fd >= 0) {
                    close(fd);
                }
            }
            break;
        default:
            break;
        }
    }

    // A missing file reads as an empty vector, the same as an empty file.
    static std::vector<uint8_t> contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // File writes carry a descriptor and no path, so the path is read from the link in /proc. The
    // link gives the resolved path, which has to be spelled like CardPath's for the keys in
    // durable to match. The result is empty when the link can't be read.
    static std::string pathOf(int fd)
    {
        char path[512] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
        return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
    }

    // A sync makes what the file holds now durable.
    void noteSync(const BkmWrite& w)
    {
        // The hook calls this before the operation runs. A write is therefore only remembered
        // here, while at a sync the file already holds the writes that came before it.
        if (w.kind == BKM_WRITE_FLASH || w.kind == BKM_WRITE_FILE) {
            lastPath = w.kind == BKM_WRITE_FLASH ? blockFile(w.block) : pathOf(w.fd);
            lastOffset = w.offset;
            const auto* bytes = static_cast<const uint8_t*>(w.data);
            // The bytes are copied because the write only points at them, and the power cut tests
            // put them back after the work has returned.
            lastBytes.assign(bytes, bytes + w.length);
            return;
        }
        // An erase drops the remembered write but leaves durable alone. Losing the unsynced writes
        // after an erase thus brings back the block as it was last synced.
        if (w.kind == BKM_WRITE_FLASH_SYNC || w.kind == BKM_WRITE_FILE_SYNC || w.kind == BKM_WRITE_ERASE) {
            lastPath.clear();
        }
        if (w.kind == BKM_WRITE_FLASH_SYNC) {
            durable[blockFile(w.block)] = contents(blockFile(w.block));
        } else if (w.kind == BKM_WRITE_FILE_SYNC) {
            const std::string path = pathOf(w.fd);
            if (!path.empty()) {
                durable[path] = contents(path);
            }
        }
    }

    // Returning true lets the operation go ahead and false stops it. The context is the PowerCut
    // that SetUp registered with the hooks.
    static bool hook(const BkmWrite& w, void* context)
    {
        auto* cut = static_cast<PowerCut*>(context);
        if (cut->off) {
            return false;
        }
        cut->log.push_back(w);
        // The count before the increment is compared, so cutAt 0 stops the first operation and -1
        // matches none. The cut operation is logged but not passed to noteSync, which keeps
        // durable and lastPath to what went ahead before it.
        if (cut->writes++ != cut->cutAt) {
            cut->noteSync(w);
            return true;
        }
        cut->off = true;
        if (cut->inside) {
            cut->partial(w);
        }
        return false;
    }
    static uint32_t freeSpace(void* context) { return static_cast<PowerCut*>(context)->freeBytes; }
};

class BackupTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_SHUT_MGT, "SHUT_MGT"), KTX_SUCCESS);
        // The page table is global and outlasts a test, so entries left by an earlier one are
        // cleared before the pages are registered again.
        for (int i = 0; i < KTX_PAGES; ++i) {
            KTX_Pages_Table[i] = KtxPage{};
        }
        ASSERT_EQ(RegisterBackupPages(), KTX_SUCCESS);
        cut_.root = root_;
        hooks_ = {PowerCut::hook, PowerCut::freeSpace, &cut_};
        bkm_SetIoHooks(&hooks_);
        bkm_SetPagesOnly(false);
        std::memset(BackupAction, 0, sizeof BackupAction);
        TrackCyclicBackupStatus = {0, 0};
        GpsCyclicBackupStatus = {0, 0};
        // The page arrays are globals too, and without this a test would start with the previous
        // one's contents.
        DefaultPages();
    }

    void TearDown() override
    {
        // Unhooked first, because the hooks point into this fixture, which is destroyed after the
        // test.
        bkm_SetIoHooks(nullptr);
        SandboxTest::TearDown();
    }

    // ---- Pages ----

    static void DefaultPages() { FormatBackupPages(); }

    // As in the other fill helpers, a failed ASSERT leaves only this function; the test that
    // called it goes on.
    static void EmptyTrack()
    {
        ASSERT_EQ(rtm_InitPage(trackPage, RTM_TRACK_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(trackPage, RTM_LINE_FIFO_TRACK), KTX_SUCCESS);
        ASSERT_EQ(rtm_TRAK_InitTrack(trackPage), KTX_SUCCESS);
        for (uint32_t& word : infoPage) {
            word = RTM_NO_HEIGHT;
        }
    }

    static void FillLine(void* page, int32_t type, int32_t points, int seed)
    {
        // Any type but a route gets the marker page's size, so the page passed in must match the
        // type.
        ASSERT_EQ(rtm_InitPage(page, type == RTM_LINE_ROUTE ? RTM_ROUTE_PAGE_BYTES : RTM_MARKER_PAGE_BYTES),
                  KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(page, type), KTX_SUCCESS);
        rtm_SetCommentOfLine(page, ("Line" + std::to_string(seed)).c_str());
        rtm_SetPropertiesOfLine(page, static_cast<uint16_t>(0x100 + seed));
        for (int32_t i = 0; i < points; ++i) {
            // Day, month, year. Days stay within 1 to 28 so that they exist in every month: seed
            // 50 and point 0 give day 23, month 1.
            const uint8_t date[3] = {static_cast<uint8_t>(1 + (i + seed) % 28), static_cast<uint8_t>(1 + i % 12), 41};
            const uint8_t time[3] = {static_cast<uint8_t>(i % 24), static_cast<uint8_t>(seed % 60), 7};
            const uint8_t kind = static_cast<uint8_t>((i + seed) % 13);
            const uint16_t attributes = static_cast<uint16_t>(i * 3 + seed);
            const std::string name = "P" + std::to_string(seed) + "_" + std::to_string(i);
            uint32_t handle = 0;
            // The steps take both coordinates through zero, so both signs are stored. At point 98,
            // the last of 99 markers, x is 6820000 + seed and y is -1860000 - seed, inside the
            // limits a recall checks.
            ASSERT_EQ(rtm_SHPH_AppendPoint(page, -2000000 + 90000 * i + seed, 5000000 - 70000 * i - seed, date, time,
                                           &kind, &attributes, name.c_str(), &handle),
                      KTX_SUCCESS);
        }
    }
    static void FillRoute(int32_t points, int seed) { FillLine(routePage, RTM_LINE_ROUTE, points, seed); }
    static void FillMarkers(int32_t points, int seed) { FillLine(markerPage, RTM_LINE_MARKERS, points, seed); }

    static void FillTrack(int32_t points, int seed)
    {
        EmptyTrack();
        rtm_SetCommentOfLine(trackPage, ("Trk" + std::to_string(seed)).c_str());
        const uint8_t date[3] = {static_cast<uint8_t>(1 + seed % 28), 3, 39};
        const uint8_t time[3] = {10, static_cast<uint8_t>(seed % 60), 0};
        // Starting the track already places its first point, so the loop appends from 1 and the
        // track holds the requested count, which must be at least 1.
        ASSERT_EQ(rtm_TRAK_StartTracking(trackPage, 1000 + seed, 2000, date, time, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr),
                  KTX_SUCCESS);
        for (int32_t i = 1; i < points; ++i) {
            // Steps of 10 in x and multiples of 5 in y keep the points on a 5 m grid from the
            // first one. Seed 34 and point 1 give x 1044 and y 2040.
            ASSERT_EQ(rtm_TRAK_AppendPoint(trackPage, 1000 + seed + 10 * i, 2000 + 5 * ((i + seed) % 9), nullptr,
                                           nullptr, nullptr, nullptr, nullptr),
                      KTX_SUCCESS);
        }
        // Entry i belongs to point i; entries past the last point keep the no-height value from
        // EmptyTrack. The page has room for 4000.
        for (int32_t i = 0; i < points; ++i) {
            infoPage[i] = static_cast<uint32_t>(100 + i + seed);
        }
    }

    static void FillSettings(int seed)
    {
        for (int32_t i = 0; i < kSettingsBytes; ++i) {
            // The cast wraps at 256: with seed 20 the bytes run 20, 27, 34 and byte 34 is 2. Two
            // seeds less than 256 apart differ in every byte.
            settingsPage[i] = static_cast<uint8_t>(i * 7 + seed);
        }
    }

    // Every page filled after a seed.
    static void FillAll(int seed, int32_t routePoints = 21, int32_t markers = 99, int32_t trackPoints = 3998)
    {
        // The default counts are the largest a recall takes; 22 route points, 100 markers or 3999
        // track points are refused.
        FillSettings(seed);
        FillRoute(routePoints, seed);
        FillMarkers(markers, seed);
        FillTrack(trackPoints, seed);
    }

    static Content Pages()
    {
        Content content(BKM_ITEMS);
        for (int index = 0; index < BKM_ITEMS; ++index) {
            BkmPageCopy copy;
            // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a
            // value.
            EXPECT_EQ(bkm_CopyPage(index, &copy), KTX_SUCCESS);
            uint32_t offset = 0;
            uint32_t length = 0;
            bkm_GetItemDetails(bkm_ItemOfIndex(index), &offset, &length);
            EXPECT_EQ(bkm_ItemFromPage(index, copy, length, &content[index]), KTX_SUCCESS);
        }
        return content;
    }

    // The program starting again: default pages, then the restore.
    static Content Restart()
    {
        // The defaults wipe the pages first, so whatever differs from them afterwards came from
        // the blocks and not from leftover memory.
        DefaultPages();
        EXPECT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
        return Pages();
    }

    static KtxStatus PassOf(std::initializer_list<int> indexes)
    {
        // Marks from an earlier call are cleared, so the pass is asked for the listed items alone.
        std::memset(BackupAction, 0, sizeof BackupAction);
        for (int index : indexes) {
            BackupAction[index] = 1;
        }
        return be_SUB_FlashStore();
    }
    static KtxStatus FullPass() { return PassOf({0, 1, 2, 3, 4}); }

    // ---- Blocks and files ----

    std::string BlockFile(int block) const { return cut_.blockFile(block); }
    std::vector<uint8_t> Bytes(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file, bypassing the hooks. The folder must already exist, as the stream
    // creates only the file.
    void Put(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> Item(int block, int index) const
    {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(bkm_ReadItem(block, index, &bytes), KTX_SUCCESS);
        return bytes;
    }

    // The blocks and the card's data folder, to be put back before each cut.
    struct Medium {
        std::vector<uint8_t> a;
        std::vector<uint8_t> b;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    };
    // The folder as the program names it; CardPath gives the same place inside the sandbox.
    static constexpr const char* kDirectory = "/mnt/UPDATE/TERVIK/DATA_SKI";
    std::string CardPath(const std::string& name) const { return Path(std::string(kDirectory) + "/" + name); }

    Medium Save() const
    {
        Medium m{Bytes(BlockFile(bkm_BlockA())), Bytes(BlockFile(bkm_BlockB())), {}};
        if (std::filesystem::exists(Path(kDirectory))) {
            for (const auto& entry : std::filesystem::directory_iterator(Path(kDirectory))) {
                m.files.emplace_back(entry.path().string(), Bytes(entry.path().string()));
            }
        }
        return m;
    }
    void Load(const Medium& m) const
    {
        Put(BlockFile(bkm_BlockA()), m.a);
        Put(BlockFile(bkm_BlockB()), m.b);
        // Files made by the previous run go with the folder. It is created again only if files
        // were saved, so otherwise each run starts without it, as the first did.
        std::filesystem::remove_all(Path(kDirectory));
        if (!m.files.empty()) {
            std::filesystem::create_directories(Path(kDirectory));
        }
        for (const auto& [path, bytes] : m.files) {
            Put(path, bytes);
        }
    }

    // Cuts the power at the write (or never with -1).
    void CutAt(int write, bool inside)
    {
        // Call this right before the work, since the count and the log start from here. durable is
        // not reset, and the caller fills it from the medium. An empty lastPath marks lastOffset
        // and lastBytes as stale.
        cut_.cutAt = write;
        cut_.inside = inside;
        cut_.writes = 0;
        cut_.off = false;
        cut_.log.clear();
        cut_.lastPath.clear();
    }

    PowerCut cut_;
    BkmIoHooks hooks_{};
};

}  // namespace bkm_test
