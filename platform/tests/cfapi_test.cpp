/*
 * Checks the card file layer against real files in a sandbox: wild-card searches and the records
 * they fill, the builders of file names and paths, and the calls on files and directories. The
 * functions under test receive card paths such as /mnt/UPDATE/CH, while the tests reach the same
 * files through Path, Write and Read. A search starts with pc_gfirst, goes on with pc_gnext until
 * that answers 0, and is ended by pc_gdone. Return conventions differ between the calls, some
 * answering 1 or 0 and others 0 or -1, and the expectations pin down which is which.
 */
#include "platform/cfapi.h"
#include "platform/cfapi_road.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <map>
#include <set>

namespace {

// The search record's name and extension fields as the callers read them:
// one string from the name field on.
std::string nameAsRead(const PcSearchRecord& record) { return std::string(record.name); }

// Gives each search test an empty-named set of its own files in the CH directory and a fixed time
// zone.
class DirectorySearch : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Search records hold local time, so the expected date and time numbers hold only in a
        // known zone; tzset makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
        std::filesystem::create_directories(Path("/mnt/UPDATE/CH"));
    }
    void TearDown() override
    {
        unsetenv("TZ");
        tzset();
        SandboxTest::TearDown();
    }
    // A file of the given size, last modified at the given UTC time.
    void Make(const std::string& name, size_t size, int year, int month, int day, int hour, int minute, int second)
    {
        std::string path = Path("/mnt/UPDATE/CH/" + name);
        ASSERT_TRUE(sandbox_WriteFile(path, std::string(size, 'x')));
        std::tm when{};
        // std::tm counts years from 1900 and months from 0.
        when.tm_year = year - 1900;
        when.tm_mon = month - 1;
        when.tm_mday = day;
        when.tm_hour = hour;
        when.tm_min = minute;
        when.tm_sec = second;
        // timegm reads the fields as UTC whatever the zone. The pair sets the access and the
        // modification time alike.
        timespec times[2] = {{timegm(&when), 0}, {timegm(&when), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // Packs a date the FAT way: years since 1980 from bit 9, the month from bit 5, the day below.
    // For 7 March 2009 that is 29 * 512 + 3 * 32 + 7 = 14951, the number the tests expect.
    static uint16_t FatDateOf(std::time_t when)
    {
        std::tm local{};
        localtime_r(&when, &local);
        return static_cast<uint16_t>((local.tm_year - 80) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
    }
};

TEST_F(DirectorySearch, FindsTheSuffixAndReportsTheEnd)
{
    Make("A.qx2", 1234, 2009, 3, 7, 13, 45, 31);
    Make("B.txt", 10, 2009, 3, 7, 13, 45, 31);
    PcSearchRecord record{};
    ASSERT_EQ(pc_gfirst(&record, "/mnt/UPDATE/CH/*.qx2"), 1);
    EXPECT_STREQ(record.name, "A");
    EXPECT_STREQ(record.extension, "qx2");
    EXPECT_EQ(record.size, 1234);
    // FAT time counts seconds in twos: 13:45:31 is 13 * 2048 + 45 * 32 + 15 = 28079.
    EXPECT_EQ(record.time, 28079);
    EXPECT_EQ(record.date, 14951);
    EXPECT_STREQ(record.pattern, ".qx2");
    EXPECT_STREQ(record.directory, "/mnt/UPDATE/CH");
    // B.txt does not match the suffix, so the search ends after one file.
    EXPECT_EQ(pc_gnext(&record), 0);
    EXPECT_EQ(pc_gdone(&record), 0);
    // The search is already closed, so ending it again is an error.
    EXPECT_EQ(pc_gdone(&record), -1);
}

TEST_F(DirectorySearch, NamesSplitTheEightThreeWay)
{
    // A nine-character name fills its field and leaves no terminator, so reading it as a string
    // runs on into the extension. A longer name takes its extension from the characters after the
    // cut: JKL for ABCDEFGHIJKL. The last three cases show that the suffix may stand anywhere in
    // the name.
    struct Case {
        const char* file;
        const char* asRead;     // the name field read as a string
        const char* extension;
    } cases[] = {
        {"LONGNAME1.qx2", "LONGNAME1qx2", "qx2"},
        {"ABCDEFGHIJKL.qx2", "ABCDEFGHIJKL", "JKL"},
        {"a.qx2.bak", "a", "qx2"},
        {"SHORT.qx2", "SHORT", "qx2"},
        {"X.qx2long", "X", "qx2"},
    };
    for (const Case& c : cases) {
        Make(c.file, 1, 2020, 1, 1, 0, 0, 0);
    }
    // Keyed by the name as read, because a directory lists its files in no fixed order.
    std::map<std::string, std::pair<std::string, std::string>> found;
    PcSearchRecord record{};
    for (int more = pc_gfirst(&record, "/mnt/UPDATE/CH/*.qx2"); more; more = pc_gnext(&record)) {
        // The length limit is needed here, since the field may have no terminator.
        found[nameAsRead(record)] = {std::string(record.name, strnlen(record.name, PC_NAME_CHARS)),
                                     record.extension};
    }
    pc_gdone(&record);
    ASSERT_EQ(found.size(), std::size(cases));
    for (const Case& c : cases) {
        ASSERT_TRUE(found.count(c.asRead)) << c.file;
        EXPECT_EQ(found[c.asRead].second, c.extension) << c.file;
    }
    EXPECT_EQ(found["LONGNAME1qx2"].first, "LONGNAME1");
}

// The road program's record keeps names up to 127 characters, terminated:
// a date name of nine characters and a long one whole, a longer one cut.
TEST_F(DirectorySearch, TheRoadRecordKeepsLongNames)
{
    // 127 characters just fit. Of the 130-character name the first 127 are kept, and the three
    // left over are what the record gives as its extension, "ttt".
    const std::string longName(127, 'n');
    const std::string tooLong(130, 't');
    for (const std::string& file : {std::string("01Jan2025.log"), longName + ".log", tooLong + ".log",
                                    std::string("other.bin")}) {
        Make(file, 1, 2025, 1, 1, 0, 0, 0);
    }
    std::set<std::string> names;
    PcRoadSearchRecord record{};
    for (int more = pc_gfirst(&record, "/mnt/UPDATE/CH/*.log"); more; more = pc_gnext(&record)) {
        ASSERT_EQ(record.name[PC_ROAD_NAME_CHARS], '\0');
        names.insert(record.name);
        // A name cut short reads its "extension" on from the cut.
        EXPECT_STREQ(record.extension, record.name[0] == 't' ? "ttt" : "log") << record.name;
    }
    EXPECT_EQ(pc_gdone(&record), 0);
    EXPECT_EQ(names, (std::set<std::string>{"01Jan2025", longName, tooLong.substr(0, 127)}));
}

TEST_F(DirectorySearch, NextReportsTheStatusChangeTime)
{
    // Both files were last modified in 2009; their status changed today.
    Make("A.rut", 1, 2009, 3, 7, 13, 45, 31);
    Make("B.rut", 1, 2009, 3, 7, 13, 45, 31);
    // utimensat cannot set the status change time, so that stays at the moment the files were
    // made, which is today.
    uint16_t today = FatDateOf(std::time(nullptr));
    PcSearchRecord record{};
    ASSERT_EQ(pc_gfirst(&record, "/mnt/UPDATE/CH/*.rut"), 1);
    // The first match reports the modification date and the next one the status change date. Both
    // files have the same dates, so it does not matter which is found first.
    EXPECT_EQ(record.date, 14951);
    ASSERT_EQ(pc_gnext(&record), 1);
    EXPECT_EQ(record.date, today);
    pc_gdone(&record);
}

TEST_F(DirectorySearch, SearchesThatCannotStart)
{
    PcSearchRecord record{};
    struct Case {
        const char* path;
    } cases[] = {
        {"/mnt/UPDATE/NONE/*.qx2"},  // no such directory
        {"/mnt/UPDATE/CH/*"},        // no suffix
        {"/mnt/UPDATE/CH/*.jpeg"},   // a suffix longer than the pattern field
        {"*.qx2"},                   // nothing before the wild card
    };
    // Matching files exist, so an answer of 0 comes from the path itself and not from an empty
    // directory.
    Make("A.qx2", 1, 2020, 1, 1, 0, 0, 0);
    Make("A.jpeg", 1, 2020, 1, 1, 0, 0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(pc_gfirst(&record, c.path), 0) << c.path;
        // A search that did not start leaves nothing to end.
        EXPECT_EQ(pc_gdone(&record), -1) << c.path;
    }
    // The fixed part in front makes this directory longer than PC_DIRECTORY_CHARS.
    std::string longDirectory = "/mnt/UPDATE/" + std::string(PC_DIRECTORY_CHARS, 'd') + "/*.qx2";
    EXPECT_EQ(pc_gfirst(&record, longDirectory.c_str()), 0);
}

TEST(PathBuilders, FileNamesAndBackslashPaths)
{
    // The base is cut to 8 characters and the extension to 3, and each stops at a space: "AB CD"
    // with "T X" gives AB.T. The dot appears only when both parts have text.
    struct FileCase {
        const char* base;
        const char* extension;
        const char* expected;
    } files[] = {
        {"AB", "", "AB"},           {"", "", ""},           {"ROUTE01", "RUT", "ROUTE01.RUT"},
        {"LONGERNAME", "TEXT", "LONGERNA.TEX"}, {"AB CD", "T X", "AB.T"}, {"", "RUT", "RUT"},
    };
    for (const FileCase& c : files) {
        char destination[32];
        // Filled with a visible character, so a missing terminator would show in the comparison.
        std::memset(destination, '#', sizeof destination);
        EXPECT_EQ(pc_mfile(destination, c.base, c.extension), destination);
        EXPECT_STREQ(destination, c.expected) << c.base << "." << c.extension;
    }
    // A backslash is added unless the directory already ends in one, and the directory stops at a
    // space: "DIR SUB" gives DIR\X.
    struct PathCase {
        const char* directory;
        const char* name;
        const char* expected;
    } paths[] = {
        {"", "X", "\\X"}, {"D\\", "X", "D\\X"}, {"D", "X", "D\\X"}, {"DIR SUB", "X", "DIR\\X"}, {"\\", "", "\\"},
    };
    for (const PathCase& c : paths) {
        char destination[32];
        EXPECT_EQ(pc_mpath(destination, c.directory, c.name), destination);
        EXPECT_STREQ(destination, c.expected) << c.directory << " + " << c.name;
    }
}

class FileLayer : public SandboxTest {};

TEST_F(FileLayer, PathOperationsAnswerOneOrZero)
{
    const char* folder = "/mnt/UPDATE/TERVIK";
    // A fixed mask makes the expected mode 0755 independent of the environment; the old mask is
    // put back straight after.
    mode_t mask = umask(022);
    EXPECT_EQ(pc_mkdir(folder), 1);
    umask(mask);
    struct stat status;
    ASSERT_EQ(stat(Path(folder).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    EXPECT_EQ(pc_mkdir(folder), 0);
    EXPECT_EQ(pc_isdir(folder), 1);

    const char* file = "/mnt/UPDATE/TERVIK/A.rut";
    ASSERT_TRUE(Write(file, "12345"));
    // A regular file also answers 1, so the call tells whether a path exists, not whether it is a
    // directory.
    EXPECT_EQ(pc_isdir(file), 1);
    // Starts at -1, so the size of 5 below must have come from the call.
    PcFileInfo info{-1};
    EXPECT_EQ(pc_stat(file, &info), 0);
    EXPECT_EQ(info.size, 5);
    // A directory that still holds a file is not removed; once the file is gone, the same call
    // succeeds further down.
    EXPECT_EQ(pc_rmdir(folder), 0);
    EXPECT_EQ(pc_unlink(file), 1);
    EXPECT_EQ(pc_unlink(file), 0);
    EXPECT_EQ(pc_isdir(file), 0);
    EXPECT_EQ(pc_stat(file, &info), -1);
    EXPECT_EQ(pc_rmdir(folder), 1);
    EXPECT_EQ(pc_system_init(0), 1);
    EXPECT_EQ(pc_system_close(0), 0);  // on the PC the unmount is only reported
}

TEST_F(FileLayer, OpenFilesThroughTheSandbox)
{
    int fd = po_open("/mnt/UPDATE/log.dat", O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(po_write(fd, "abcdef", 6), 6);
    EXPECT_EQ(po_lseek(fd, 2, SEEK_SET), 2);
    char buffer[8] = {};
    // Eight bytes are asked for from offset 2 of a 6-byte file, so 4 arrive. The buffer was
    // zeroed, which ends the string.
    EXPECT_EQ(po_read(fd, buffer, 8), 4);
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(po_read(fd, buffer, 8), 0);
    PcFileInfo info{};
    EXPECT_EQ(pc_fstat(fd, &info), 0);
    EXPECT_EQ(info.size, 6);
    EXPECT_EQ(pc_fsync(fd), 0);
    // Success is 1 here but 0 for pc_fsync just above.
    EXPECT_EQ(po_flush(fd), 1);
    EXPECT_EQ(po_close(fd), 0);
    // The descriptor is closed already, so this and the seek after it must fail.
    EXPECT_EQ(po_close(fd), -1);
    EXPECT_EQ(po_lseek(fd, 0, SEEK_SET), -1);
    EXPECT_EQ(Read("/mnt/UPDATE/log.dat"), "abcdef");
}

TEST_F(FileLayer, SyncFailureIsReportedAfterFiveAttempts)
{
    ::testing::internal::CaptureStdout();
    // An invalid descriptor makes every attempt fail. The captured text shows the numbered
    // attempts, printed without line breaks.
    EXPECT_EQ(pc_fsync(-1), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "sync fail...1sync fail...2sync fail...3sync fail...4sync fail...5");
}

TEST_F(FileLayer, FreeSpaceSaturatesInsteadOfWrapping)
{
    uint32_t free = pc_free("/mnt/UPDATE");
    struct statfs fileSystem;
    ASSERT_EQ(statfs(Path("/mnt/UPDATE").c_str(), &fileSystem), 0);
    // Worked out in 64 bits, since the result may exceed what the 32-bit answer can hold.
    uint64_t bytes = static_cast<uint64_t>(fileSystem.f_bsize) * fileSystem.f_bfree;
    constexpr uint64_t kSlack = 256ull << 20;  // other writers may change it meanwhile
    // With 8 GiB free the answer must be PC_FREE_FAILED; with 1 GiB it must match within the
    // slack. Within 256 MiB of 4 GiB either may be right, so nothing is checked there.
    if (bytes > (4ull << 30) + kSlack) {
        EXPECT_EQ(free, PC_FREE_FAILED);
    } else if (bytes < (4ull << 30) - kSlack) {
        EXPECT_NEAR(static_cast<double>(free), static_cast<double>(bytes), static_cast<double>(kSlack));
    }
    // A path that does not exist gives the same value as too much free space, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(pc_free("/mnt/UPDATE/none/such"), PC_FREE_FAILED);
}

} // namespace
