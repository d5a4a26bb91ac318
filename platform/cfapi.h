// Portable file layer over POSIX calls. It keeps the conventions of the FAT
// layer it replaced: path operations answer 1 for success and 0 for failure,
// directory searches deliver 8.3-style names with FAT dates and times, and
// the path builders make backslash paths. Every path goes through the host
// layer, so system paths ("/mnt/UPDATE/...") reach the sandbox on the PC.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstdint>

// The card's mount point.
constexpr const char* PC_CARD_ROOT = "/mnt/UPDATE";

// Answer of pc_free when the free space cannot be read. A file system with
// 4 GiB or more free also answers this value (the count saturates), so
// callers compare the result as an unsigned value.
constexpr uint32_t PC_FREE_FAILED = 0xFFFFFFFFu;

constexpr int PC_FSYNC_ATTEMPTS = 5;

// One directory search.
constexpr int PC_NAME_CHARS = 9;
constexpr int PC_EXTENSION_CHARS = 3;
constexpr int PC_PATTERN_CHARS = 4;
constexpr int PC_DIRECTORY_CHARS = 127;
struct PcSearchRecord {
    // The entry's name up to its first dot; a name without a dot in its
    // first nine characters fills the field with no terminator, and then
    // reads on into the extension.
    char name[PC_NAME_CHARS];
    char extension[PC_EXTENSION_CHARS + 1];
    uint16_t time;  // hour * 2048 + minute * 32 + second / 2
    uint16_t date;  // (year - 1980) * 512 + month * 32 + day
    int32_t size;
    char pattern[PC_PATTERN_CHARS + 1];        // the search path from its last dot
    char directory[PC_DIRECTORY_CHARS + 1];
    DIR* stream;
};

// What pc_stat and pc_fstat report.
struct PcFileInfo {
    int32_t size;
};

// ---- Open files: the system calls' results ----

int po_open(const char* path, int flags, int mode);
int po_read(int fd, void* buffer, uint32_t count);
int po_write(int fd, const void* data, uint32_t count);
long po_lseek(int fd, long offset, int whence);
int16_t po_close(int fd);
int po_flush(int ignored);

// ---- Paths and file systems: 1 success, 0 failure unless said ----

int pc_system_init(int ignored);
// Unmounts the card: 0 or -1.
int pc_system_close(int ignored);
int pc_unlink(const char* path);
// 1 when the path exists, file or directory.
int pc_isdir(const char* path);
int pc_mkdir(const char* path);
int pc_rmdir(const char* path);
// 0, or -1 when the file cannot be opened or its status read.
int16_t pc_stat(const char* path, PcFileInfo* info);
int16_t pc_fstat(int fd, PcFileInfo* info);
// Free bytes of the file system that holds the path, PC_FREE_FAILED on failure.
uint32_t pc_free(const char* path);
// Forces the file to the device, with up to PC_FSYNC_ATTEMPTS attempts:
// 0, or -1 when every attempt failed.
int pc_fsync(int fd);

// Searches directory + "/*" + suffix for names containing the suffix:
// 1 with an entry in the record, 0 when none (is) left.
int pc_gfirst(PcSearchRecord* record, const char* searchPath);
int pc_gnext(PcSearchRecord* record);
// Closes the search's directory: 0, or -1 (also when none is open).
int pc_gdone(PcSearchRecord* record);

// base (up to 8 characters) "." extension (up to 3), each ending at a zero
// byte or a blank; no dot for an empty base, a trailing dot removed.
char* pc_mfile(char* destination, const char* base, const char* extension);
// directory (up to a zero byte or a blank) "\" name; the backslash only when
// the directory does not end with one.
char* pc_mpath(char* destination, const char* directory, const char* name);
