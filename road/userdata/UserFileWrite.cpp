#include "road/userdata/UserFileWrite.h"

#include "platform/host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
constexpr mode_t kFileMode = 0666;
// The longest file name of a card folder.
constexpr size_t kLongestName = 255;

const UserFileHooks* hooks = nullptr;

// How much of the step may happen; below length the power is cut.
size_t allowed(UserFileStep step, const std::string& path, size_t length)
{
    return hooks != nullptr ? hooks->step(step, path.c_str(), length, hooks->context) : length;
}

bool allowed(UserFileStep step, const std::string& path) { return allowed(step, path, 1) == 1; }

// All of the bytes to the descriptor; false when the card refuses or the
// power is cut (*cut set).
bool writeAll(int fd, const std::string& path, const uint8_t* bytes, size_t size, bool* cut)
{
    const size_t reaching = allowed(USERFILE_WRITE, path, size);
    size_t done = 0;
    while (done < reaching) {
        const ssize_t n = ::write(fd, bytes + done, reaching - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    *cut = reaching < size;
    return !*cut;
}

std::string folderOf(const std::string& hostPath)
{
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

} // namespace

void userfile_SetHooks(const UserFileHooks* set) { hooks = set; }

std::string userfile_TemporaryPath(const std::string& path)
{
    // A file name that leaves no room for the suffix is cut: the writes of
    // the user files follow one another, so the cut name meets no other.
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t room = kLongestName - std::strlen(kTemporarySuffix);
    const size_t nameLength = std::min(path.size() - nameStart, room);
    return path.substr(0, nameStart + nameLength) + kTemporarySuffix;
}

bool userfile_Replace(const std::string& path, const void* bytes, size_t size)
{
    if (path.empty()) {
        return false;
    }
    const std::string target = host_Path(path.c_str());
    const std::string temporary = userfile_TemporaryPath(target);
    if (!allowed(USERFILE_OPEN, temporary)) {
        return false;
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        return false;
    }
    bool cut = false;
    bool written = writeAll(fd, temporary, static_cast<const uint8_t*>(bytes), size, &cut);
    if (!cut) {
        cut = !allowed(USERFILE_SYNC, temporary);
        written = written && !cut && ::fsync(fd) == 0;
    }
    if (cut || !allowed(USERFILE_CLOSE, temporary)) {
        // The power is off: nothing more reaches the card (the descriptor
        // goes, which writes nothing).
        ::close(fd);
        return false;
    }
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!allowed(USERFILE_RENAME, target)) {
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new entry on the card too; a folder that cannot be synced (not
    // every file system allows it) leaves the rename to the next sync.
    const std::string folder = folderOf(target);
    if (allowed(USERFILE_SYNC_FOLDER, folder)) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool userfile_Missing(const std::string& path)
{
    struct stat status {};
    return ::stat(host_Path(path.c_str()).c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}
