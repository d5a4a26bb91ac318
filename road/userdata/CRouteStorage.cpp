/*
 * Stores routes as text files in one folder and reads them back into point lists. The methods that
 * take a name first go through routePath, which joins folder and name and rejects a result that
 * must not be used. LoadCurrentRoute and LoadModeRoute are thin layers over LoadRoute that share
 * the remembered current name and reduce its error codes to one. SetFolder has to be called first,
 * as the other methods build on the folder it stores.
 */
#include "road/userdata/CRouteStorage.h"

#include "platform/host.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/UserDataModes.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileName.h"
#include "road/userdata/UserFileWrite.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kMostPathCharacters = 511;
// The characters of a line the reader takes.
constexpr size_t kLineRoom = 99;

// One decimal integer as "%ld" reads it (blanks, an optional sign, digits),
// within 32 bits; *text moves past it.
bool readInteger(const char** text, int32_t* value)
{
    // strtoll sets errno on overflow but does not reset it on success, so it is cleared first; an
    // old ERANGE would otherwise reject a good number.
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(*text, &end, 10);
    // No digits leaves end at the start of the text. A number such as 2147483648 fits long long
    // but not 32 bits, and is refused instead of wrapped.
    if (end == *text || errno == ERANGE || read < INT32_MIN || read > INT32_MAX) {
        return false;
    }
    *value = static_cast<int32_t>(read);
    *text = end;
    return true;
}

bool parsePoint(const char* line, tagVERTEX* point)
{
    // Text after the second number is ignored: "12 34 abc" gives 12 and 34. For "12" alone the
    // result is false although x has already been written, so the point counts only on true.
    return readInteger(&line, &point->x) && readInteger(&line, &point->y);
}

// Reads one line, its first 99 characters; the rest of a longer line is
// passed over. False at the end of the file.
bool readLine(std::FILE* file, std::string* line)
{
    line->clear();
    int c = std::fgetc(file);
    if (c == EOF) {
        return false;
    }
    // An empty line skips the loop and still returns true, so blank lines do not end the reading.
    // A last line without a newline is delivered too.
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
        if (line->size() < kLineRoom) {
            line->push_back(static_cast<char>(c));
        }
    }
    return true;
}

} // namespace

bool CRouteStorage::routePath(const std::string& name, std::string* path) const
{
    *path = folder + "/" + name;
    // The path is filled in before the test, so callers must not use it when this is false. A
    // length of 511 passes, 512 does not.
    return path->size() <= kMostPathCharacters && userfile_NameStaysInFolder(name, 0);
}

int16_t CRouteStorage::SetFolder(const char* path)
{
    if (path == nullptr || *path == '\0') {
        return USERDATA_REFUSED;
    }
    folder = path;
    return USERDATA_OK;
}

void CRouteStorage::GetCurrentName(std::string* name) const { *name = currentName; }

void CRouteStorage::SetCurrentName(const std::string& name) { currentName = name; }

int16_t CRouteStorage::FileExists(const std::string& name) const
{
    std::string path;
    struct stat status{};
    return routePath(name, &path) && stat(host_Path(path.c_str()).c_str(), &status) == 0 ? 1 : 0;
}

int16_t CRouteStorage::SaveRoute(const std::string& name, const std::vector<tagVERTEX>& points)
{
    if (name.empty() || points.empty()) {
        return USERDATA_NO_NAME;
    }
    std::string path;
    if (!routePath(name, &path)) {
        return USERDATA_NO_ROUTE_FILE;
    }
    std::string text;
    for (const tagVERTEX& point : points) {
        // Each sizeof is 12, the 11 characters of the longest number and a terminator, which makes
        // 26 bytes. The longest line needs 11 + 1 + 11 + 1 characters and a terminator, 25 bytes,
        // so nothing is cut and the returned length can be appended as it is.
        char line[2 * sizeof "-2147483648" + 2];
        const int length = std::snprintf(line, sizeof line, "%" PRId32 " %" PRId32 "\n", point.x, point.y);
        text.append(line, static_cast<size_t>(length));
    }
    return userfile_Replace(path, text) ? USERDATA_OK : USERDATA_NO_ROUTE_FILE;
}

int16_t CRouteStorage::DeleteRoute(const std::string& name)
{
    if (name.empty()) {
        return USERDATA_NO_NAME;
    }
    std::string path;
    if (!routePath(name, &path) || std::remove(host_Path(path.c_str()).c_str()) != 0) {
        return USERDATA_REFUSED;
    }
    sync();
    return USERDATA_OK;
}

int16_t CRouteStorage::LoadRoute(const std::string& name, std::vector<tagVERTEX>* points)
{
    if (name.empty()) {
        return USERDATA_NO_NAME;
    }
    // An empty name leaves the caller's points alone; from here on a failure leaves the list
    // empty.
    points->clear();
    std::string path;
    if (!routePath(name, &path)) {
        return USERDATA_NO_ROUTE_FILE;
    }
    std::FILE* file = std::fopen(host_Path(path.c_str()).c_str(), "r");
    if (file == nullptr) {
        return USERDATA_NO_ROUTE_FILE;
    }
    std::string line;
    while (readLine(file, &line)) {
        tagVERTEX point{};
        if (parsePoint(line.c_str(), &point)) {
            points->push_back(point);
        }
    }
    std::fclose(file);
    // A file that opened but held no usable line gives USERDATA_REFUSED, which tells it apart from
    // one that could not be opened.
    return points->empty() ? USERDATA_REFUSED : USERDATA_OK;
}

int16_t CRouteStorage::LoadCurrentRoute(std::vector<tagVERTEX>* points)
{
    if (currentName.empty()) {
        return USERDATA_REFUSED;
    }
    return LoadRoute(currentName, points) == USERDATA_OK ? USERDATA_OK : USERDATA_REFUSED;
}

int16_t CRouteStorage::LoadModeRoute(std::vector<tagVERTEX>* points)
{
    const char* name = GetModeRouteFileName(wm_GetSetupMode());
    if (name == nullptr) {
        return USERDATA_REFUSED;
    }
    // The name is kept even if the load below fails, so a later LoadCurrentRoute tries this mode's
    // file again.
    currentName = name;
    return LoadRoute(currentName, points) == USERDATA_OK ? USERDATA_OK : USERDATA_REFUSED;
}

int16_t CRouteStorage::ListRoutes(std::vector<std::string>* names) const
{
    names->clear();
    if (folder.empty()) {
        return USERDATA_REFUSED;
    }
    DIR* dir = opendir(host_Path(folder.c_str()).c_str());
    if (dir == nullptr) {
        return USERDATA_REFUSED;
    }
    constexpr std::string_view kExtension = ".rte";
    while (const dirent* entry = readdir(dir)) {
        // The view points into readdir's entry, which the next call may overwrite; emplace_back
        // makes the copy that lasts.
        const std::string_view name = entry->d_name;
        // The test for a leading dot drops "." and ".." as well as a file called just ".rte". The
        // extension is compared by case, so "A.RTE" is not listed.
        if (!name.empty() && name.front() != '.' && name.ends_with(kExtension)) {
            names->emplace_back(name);
        }
    }
    closedir(dir);
    // readdir promises no order, so sorting makes the list the same from call to call.
    std::sort(names->begin(), names->end());
    return USERDATA_OK;
}
