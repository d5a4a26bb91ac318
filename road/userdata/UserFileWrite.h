// The writer of the road program's user files: a file is written whole to
// "<name>.tmp" in its own folder, forced to the card and renamed over the
// old one, so that a power cut leaves the old file or the new one, never a
// mix or an empty file.
//
// Each step passes a hook first, through which a test can cut the power at
// any step, or after any byte of a write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum UserFileStep : int32_t {
    USERFILE_OPEN = 0,  // the temporary file created (emptied when it exists)
    USERFILE_WRITE = 1,
    USERFILE_SYNC = 2,  // the temporary file forced to the card
    USERFILE_CLOSE = 3,
    USERFILE_RENAME = 4,       // the temporary file over the file
    USERFILE_SYNC_FOLDER = 5,  // the folder's entries forced to the card
};

struct UserFileHooks {
    // How much of the step reaches the card: for a write, the count of its
    // bytes that are written (length: all); for the other steps length is
    // 1, and 0 cuts the power before the step. A cut ends the writer at
    // once: nothing more of it reaches the card.
    size_t (*step)(UserFileStep step, const char* path, size_t length, void* context);
    void* context;
};

// Null restores the plain behaviour.
void userfile_SetHooks(const UserFileHooks* hooks);

// The temporary file's name beside the file of path: its name and ".tmp",
// the name cut where the two would pass 255 bytes.
std::string userfile_TemporaryPath(const std::string& path);

// Replaces the file of path (a system path, resolved under the host root)
// by the bytes; true once the new file stands. On a failure the old file
// stays as it was and the temporary file is removed.
bool userfile_Replace(const std::string& path, const void* bytes, size_t size);
inline bool userfile_Replace(const std::string& path, const std::string& bytes)
{
    return userfile_Replace(path, bytes.data(), bytes.size());
}

// True when nothing stands at path (nor its folder). A store whose file
// cannot be read but is not missing must not write over it.
bool userfile_Missing(const std::string& path);
