// Simulation file routines: files on the card.
#include "backend/be_status.h"
#include "backend/dc_simul.h"
#include "platform/cfapi.h"
#include "platform/host.h"
#include "platform/neighbours.h"
#include "platform/sys_devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

// Creates, appends to, deletes, reads and copies files, and sets the simulated clock from the
// host's. The routines that take a path to open, delete or copy first ask for the card, so a
// missing card is told apart from a file that fails. Creating and appending share writeFile and
// differ in flags and text. A directory copy calls itself for subdirectories and dc_Copy_File for
// the rest.
constexpr int kFileMode = 0600;
constexpr uint32_t kCopyBlock = 512;
constexpr int kDirectoryEntries = 15;
constexpr int kDeepestSource = 10;

KtxStatus writeFile(const char* path, int flags, const char* text, size_t length)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    int fd = po_open(path, flags, kFileMode);
    if (fd < 0) {
        return DC_FILE_NOT_OPENED;
    }
    // Length 0 skips the write, so for dc_Create_File the open flags alone make or empty the file.
    // A short write counts as a failure.
    bool written = length == 0 || po_write(fd, text, static_cast<uint32_t>(length)) == static_cast<int>(length);
    // Closed before the results are combined, so a failed write does not leave the descriptor
    // open.
    bool closed = po_close(fd) == 0;
    return written && closed ? KTX_SUCCESS : DC_FILE_NOT_OPENED;
}

} // namespace

KtxStatus dc_Check_File(const char* path)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    int fd = po_open(path, O_RDONLY, 0);
    if (fd < 0) {
        return DC_FILE_NOT_OPENED;
    }
    return po_close(fd) == 0 ? KTX_SUCCESS : DC_FILE_NOT_OPENED;
}

KtxStatus dc_Delete_File(const char* path)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    return pc_unlink(path) ? KTX_SUCCESS : DC_DELETE_FAILED;
}

KtxStatus dc_Create_File(const char* path) { return writeFile(path, O_WRONLY | O_CREAT | O_TRUNC, "", 0); }

KtxStatus dc_Arm_Debugger(const char* path, const char* text)
{
    std::string line = std::string(text) + "\r\n";
    return writeFile(path, O_WRONLY | O_CREAT | O_APPEND, line.data(), line.size());
}

// With ',' as delimiter, "12,34" CR LF gives "12" and returns 3, then gives "34", returns 4 and
// sets lineEnd. The count includes dropped and skipped characters, so a caller can add it to a
// file offset.
int dc_Read_File_Till(int fd, char* buffer, int size, char delimiter, bool* lineEnd)
{
    int consumed = 0;
    int kept = 0;
    *lineEnd = false;
    for (;;) {
        char c = 0;
        // A read error ends the token just as the end of the file does.
        if (po_read(fd, &c, 1) != 1) {
            *lineEnd = true;
            break;
        }
        ++consumed;
        if (c == '\n') {
            *lineEnd = true;
            break;
        }
        if (c == delimiter) {
            break;
        }
        // One place is held back for the closing 0. Characters past it are still read, so the next
        // call starts at the next token.
        if (c != '\r' && kept < size - 1) {
            buffer[kept++] = c;
        }
    }
    if (size > 0) {
        buffer[kept] = '\0';
    }
    return consumed;
}

KtxStatus dc_Copy_File(const char* from, const char* to)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    int in = po_open(from, O_RDONLY, 0);
    if (in < 0) {
        return DC_FILE_NOT_OPENED;
    }
    // The target is emptied before the first read, so a copy that fails later leaves it cut short.
    int out = po_open(to, O_WRONLY | O_CREAT | O_TRUNC, kFileMode);
    if (out < 0) {
        po_close(in);
        return DC_FILE_NOT_OPENED;
    }
    KtxStatus result = KTX_SUCCESS;
    char block[kCopyBlock];
    for (;;) {
        int got = po_read(in, block, kCopyBlock);
        if (got <= 0) {
            result = got < 0 ? DC_FILE_NOT_OPENED : result;
            break;
        }
        // A read may return less than a block, so the write is measured against what was read:
        // 1200 bytes can go over as 512, 512 and 176.
        if (po_write(out, block, static_cast<uint32_t>(got)) != got) {
            result = DC_FILE_NOT_OPENED;
            break;
        }
    }
    po_close(in);
    po_close(out);
    return result;
}

int dc_Count_Dirs(const char* path)
{
    int count = 0;
    for (const char* c = path; *c; ++c) {
        count += *c == '/' ? 1 : 0;
    }
    return count;
}

KtxStatus dc_Copy_Directory(const char* from, const char* to)
{
    if (!sys_Removable_Card_Presence()) {
        return DC_NO_CARD;
    }
    // Each level of recursion adds a slash to the source, so this bounds the depth: from
    // "/mnt/UPDATE/log", with 3 slashes, seven further levels are copied and the eighth is
    // refused.
    if (dc_Count_Dirs(from) > kDeepestSource) {
        return DC_FILE_NOT_OPENED;
    }
    DIR* directory = opendir(host_Path(from).c_str());
    if (!directory) {
        return DC_FILE_NOT_OPENED;
    }
    pc_mkdir(to);
    KtxStatus result = KTX_SUCCESS;
    int entries = 0;
    while (dirent* entry = readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        // At most 15 entries are taken from one directory, in the order readdir gives them.
        // Stopping here does not change the result.
        if (++entries > kDirectoryEntries) {
            break;
        }
        std::string source = std::string(from) + "/" + entry->d_name;
        std::string destination = std::string(to) + "/" + entry->d_name;
        struct stat info{};
        if (stat(host_Path(source.c_str()).c_str(), &info) != 0) {
            continue;
        }
        KtxStatus copied = S_ISDIR(info.st_mode) ? dc_Copy_Directory(source.c_str(), destination.c_str())
                                                 : dc_Copy_File(source.c_str(), destination.c_str());
        // A failed entry does not stop the others; the last failure is the one returned.
        result = copied == KTX_SUCCESS ? result : copied;
    }
    closedir(directory);
    return result;
}

KtxStatus dc_InitDateTime(DcFix* fix)
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (!gmtime_r(&now, &utc)) {
        return KTX_ERR_GENERAL;
    }
    // tm_mon counts from 0 and tm_year from 1900, so 125 is stored as 25, the two-digit year that
    // daysIn adds 2000 to.
    fix->day = static_cast<uint16_t>(utc.tm_mday);
    fix->month = static_cast<uint16_t>(utc.tm_mon + 1);
    fix->year = static_cast<uint16_t>(utc.tm_year % 100);
    fix->hours = static_cast<uint16_t>(utc.tm_hour);
    fix->minutes = static_cast<uint16_t>(utc.tm_min);
    fix->seconds = static_cast<uint16_t>(utc.tm_sec);
    return KTX_SUCCESS;
}
