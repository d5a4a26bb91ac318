// File layer: paths, file systems and the backslash path builders.
#include "platform/cfapi.h"
#include "platform/host.h"
#include "platform/ktx_task.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Directories are usable by their owner, group and others, as far as the
// process's file-creation mask allows.
constexpr mode_t kDirectoryMode = 0777;

constexpr int kBaseChars = 8;

std::string resolved(const char* path) { return host_Path(path); }

bool endsField(char c) { return c == '\0' || c == ' '; }

// Copies up to limit characters of source that come before a zero byte or
// a blank; returns the end of the copy.
char* copyField(char* destination, const char* source, int limit)
{
    for (int i = 0; (limit < 0 || i < limit) && !endsField(source[i]); ++i) {
        *destination++ = source[i];
    }
    return destination;
}

} // namespace

int pc_system_init(int /*ignored*/) { return 1; }

int pc_system_close(int /*ignored*/) { return host_Umount(PC_CARD_ROOT) == 0 ? 0 : -1; }

int pc_unlink(const char* path) { return path && unlink(resolved(path).c_str()) == 0 ? 1 : 0; }

int pc_isdir(const char* path)
{
    struct stat status;
    return path && stat(resolved(path).c_str(), &status) == 0 ? 1 : 0;
}

int pc_mkdir(const char* path) { return path && mkdir(resolved(path).c_str(), kDirectoryMode) == 0 ? 1 : 0; }

int pc_rmdir(const char* path) { return path && rmdir(resolved(path).c_str()) == 0 ? 1 : 0; }

int16_t pc_stat(const char* path, PcFileInfo* info)
{
    int fd = path ? open(resolved(path).c_str(), O_RDONLY) : -1;
    if (fd < 0) {
        return -1;
    }
    int16_t result = pc_fstat(fd, info);
    close(fd);
    return result;
}

int16_t pc_fstat(int fd, PcFileInfo* info)
{
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return -1;
    }
    if (info) {
        info->size = static_cast<int32_t>(status.st_size);
    }
    return 0;
}

uint32_t pc_free(const char* path)
{
    struct statfs fileSystem;
    if (!path || statfs(resolved(path).c_str(), &fileSystem) != 0) {
        return PC_FREE_FAILED;
    }
    // Block size times free blocks in 64 bits; a product past 64 bits
    // saturates like any count of 4 GiB or more.
    uint64_t bytes = 0;
    if (__builtin_mul_overflow(static_cast<uint64_t>(fileSystem.f_bsize), static_cast<uint64_t>(fileSystem.f_bfree),
                               &bytes) ||
        bytes >= PC_FREE_FAILED) {
        return PC_FREE_FAILED;
    }
    return static_cast<uint32_t>(bytes);
}

int pc_fsync(int fd)
{
    for (int attempt = 1; attempt <= PC_FSYNC_ATTEMPTS; ++attempt) {
        if (fsync(fd) == 0) {
            return 0;
        }
        std::printf("sync fail...%d", attempt);
        std::fflush(stdout);
        if (attempt < PC_FSYNC_ATTEMPTS) {
            KTX_Sleep(1);
        }
    }
    return -1;
}

char* pc_mfile(char* destination, const char* base, const char* extension)
{
    char* end = copyField(destination, base ? base : "", kBaseChars);
    if (end != destination) {
        *end++ = '.';
    }
    end = copyField(end, extension ? extension : "", PC_EXTENSION_CHARS);
    if (end != destination && end[-1] == '.') {
        --end;
    }
    *end = '\0';
    return destination;
}

char* pc_mpath(char* destination, const char* directory, const char* name)
{
    char* end = copyField(destination, directory ? directory : "", -1);
    if (end == destination || end[-1] != '\\') {
        *end++ = '\\';
    }
    const char* rest = name ? name : "";
    while ((*end++ = *rest++) != '\0') {
    }
    return destination;
}
