// The network's file set: which companions open, the ".sna" in place of a
// missing ".snx", closing only what opened, and card paths in any case.
#include "road/router/CNetworkFiles.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The first byte marks the file, so that a test can tell from the content which file an entry
// really opened.
void touch(const std::string& path, uint8_t first) { router_WriteFile(path, {first, 2, 3, 4}); }

// Rewinds first, so it can be asked again for the same entry. A byte gives 0 to 255 and a failed
// read -1, so the two cannot be confused. The entry must be 0 to 6: GetEntry returns null outside
// that range, and the result is used unchecked.
int32_t firstByte(CNetworkFiles& files, int32_t entry)
{
    CStdFile& file = files.GetEntry(entry)->file;
    file.SeekToBegin();
    uint8_t byte = 0;
    return file.Read(&byte, 1) == 1 ? byte : -1;
}

TEST(NetworkFiles, OpensTheCompanionsThatExist)
{
    struct Case {
        const char* what;
        std::vector<const char*> extensions;
        // The ".snx" wins when both exist. With neither, the kind is NETFILE_SNX all the same, so
        // the kind does not tell whether entry 6 is open.
        int32_t kind6;
        int32_t byte6;  // first byte read from entry 6, -1 when unopened
    } cases[] = {
        {"the index file only as .sna", {".net", ".snt", ".sna"}, NETFILE_SNA, 7},
        {"both index files", {".net", ".snt", ".snx", ".sna"}, NETFILE_SNX, 6},
        {"neither index file", {".snt", ".pts"}, NETFILE_SNX, -1},
        {"every file", {".snt", ".sti", ".sxt", ".slc", ".rvn", ".pts", ".snx"}, NETFILE_SNX, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouterTempDir dir;
        for (const char* extension : c.extensions) {
            const std::string name = extension;
            const uint8_t byte = name == ".sna" ? 7 : name == ".snx" ? 6 : name == ".pts" ? 5 : 1;
            touch(dir / ("europe" + name), byte);
        }
        CNetworkFiles files;
        // The result is 1 even when companions are missing; what opened has to be asked entry by
        // entry.
        EXPECT_EQ(files.OpenAll((dir / "europe").c_str()), 1);
        for (int32_t entry = 0; entry < 6; ++entry) {
            const std::string extension = NetworkFileExtension(entry);
            const bool present = std::find_if(c.extensions.begin(), c.extensions.end(), [&](const char* e) {
                                     return extension == e;
                                 }) != c.extensions.end();
            EXPECT_EQ(files.GetKind(entry), entry);
            EXPECT_EQ(files.GetEntry(entry)->isOpen, present ? 1 : 0) << extension;
            EXPECT_EQ(files.GetOpenResult(entry), present ? 1 : 0) << extension;
        }
        EXPECT_EQ(files.GetKind(6), c.kind6);
        EXPECT_EQ(files.GetEntry(6)->isOpen, c.byte6 >= 0 ? 1 : 0);
        EXPECT_EQ(firstByte(files, 6), c.byte6);
    }
    CNetworkFiles none;
    EXPECT_EQ(none.GetEntry(7), nullptr);
    EXPECT_EQ(none.GetEntry(-1), nullptr);
    // Entry 0 keeps kind 0 after opening too, so kind 0 is no sign of an unopened set.
    EXPECT_EQ(none.GetKind(3), 0);  // unopened sets have kind 0 everywhere
}

TEST(NetworkFiles, ClosesOnlyWhatOpened)
{
    RouterTempDir dir;
    for (const char* extension : {".snt", ".sti", ".sxt", ".pts"}) {  // no ".slc"
        touch(dir / (std::string("europe") + extension), 9);
    }
    CNetworkFiles files;
    files.OpenAll((dir / "europe").c_str());
    EXPECT_EQ(files.CloseAll(), 1);
    for (int32_t entry : {NETFILE_SNT, NETFILE_STI, NETFILE_SXT, NETFILE_PTS}) {
        // After CloseAll, isOpen means that the entry was opened at some time, not that it can
        // still be read.
        EXPECT_EQ(files.GetEntry(entry)->isOpen, 1);  // the flags stay
        EXPECT_EQ(files.GetOpenResult(entry), 1);
        EXPECT_EQ(files.GetEntry(entry)->file.IsGood(), 1);  // closed cleanly
        EXPECT_EQ(firstByte(files, entry), -1);              // and reads nothing
    }
    // An entry that never opened was never closed either (a close of
    // nothing would have failed its stream).
    EXPECT_EQ(files.GetEntry(NETFILE_SLC)->isOpen, 0);
    EXPECT_EQ(files.GetEntry(NETFILE_SLC)->file.IsGood(), 1);
    EXPECT_EQ(files.GetKind(NETFILE_SLC), NETFILE_SLC);
}

TEST(NetworkFiles, CardPathsInAnyCase)
{
    RouterTempDir dir;
    touch(dir / "mnt/SD/NETWORKDATA/EUROPE.STI", 1);
    touch(dir / "mnt/SD/NETWORKDATA/europe.Sna", 7);
    // K5_ROOT puts the temporary directory in front of the card path. The path asked for differs
    // in case from the files on disk in both the directory and the name, and the two files differ
    // from each other.
    setenv("K5_ROOT", dir.path().c_str(), 1);
    CNetworkFiles files;
    files.OpenAll("/mnt/SD/networkdata/Europe");
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("K5_ROOT");
    EXPECT_EQ(files.GetEntry(NETFILE_STI)->isOpen, 1);
    EXPECT_EQ(files.GetKind(6), NETFILE_SNA);
    EXPECT_EQ(firstByte(files, 6), 7);
    EXPECT_EQ(files.GetEntry(NETFILE_SNT)->isOpen, 0);
}

}  // namespace
