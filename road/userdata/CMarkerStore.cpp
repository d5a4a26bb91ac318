#include "road/userdata/CMarkerStore.h"

#include "platform/host.h"
#include "road/datamodel/PositionNames.h"
#include "road/userdata/CountedTexts.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileName.h"
#include "road/userdata/UserFileWrite.h"
#include "road/userdata/userdata_neighbours.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string_view>

uint8_t g_bHomeSet = 0;

namespace {

constexpr const char* kMarkerFile = "markers.mrk";
constexpr const char* kCountFile = "markers.ini";
constexpr const char* kGroupSuffix = ".mrk";
constexpr int32_t kHome = 0;

// The name entry's modes that make a new marker at the current position.
bool atCurrentPosition(int32_t mode) { return mode == 0 || mode == 1 || mode == 3; }

// The count's token: an optional sign and the digits up to the first other
// character; 0 when it does not begin with a number. Kept within 32 bits.
int32_t countValue(const char* token)
{
    const bool negative = *token == '-';
    if (*token == '-' || *token == '+') {
        ++token;
    }
    int64_t value = 0;
    for (; *token >= '0' && *token <= '9'; ++token) {
        value = std::min<int64_t>(value * 10 + (*token - '0'), int64_t{INT32_MAX} + 1);
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

int16_t CMarkerStore::Load(const std::string& folder)
{
    if (folder.empty()) {
        return USERDATA_EMPTY_PATH;
    }
    markerFilePath = InFolder(kMarkerFile);
    favourites.clear();
    const int16_t read = ReadFile(markerFilePath);
    // A list or count that exists but cannot be read is kept on the card:
    // writing the empty list (or count 0) over it would lose the markers.
    listUnreadable = read != USERDATA_OK && !userfile_Missing(markerFilePath);
    if (!favourites.empty() && favourites.front().type == kHome) {
        SetHome(favourites.front());
    }
    const std::string countPath = InFolder(kCountFile);
    std::vector<uint8_t> count;
    countUnreadable = false;
    if (countedtexts::ReadWhole(countPath, "r", count)) {
        // The token is at most 11 characters: the longest 32-bit number.
        char token[12] = {};
        const std::string text(count.begin(), count.end());
        if (std::sscanf(text.c_str(), "[RECENTMARKERCOUNT]\nValue=%11s", token) != 1) {
            token[0] = '\0';
        }
        recentCount = countValue(token);
    } else {
        recentCount = 0;
        countUnreadable = !userfile_Missing(countPath);
        SaveRecentCount();
    }
    if (read == USERDATA_OK) {
        return USERDATA_OK;
    }
    // Only a missing list is made anew ("x": never over an existing file);
    // one that fails to open is kept.
    if (std::FILE* created = std::fopen(host_Path(markerFilePath.c_str()).c_str(), "wx")) {
        std::fclose(created);
    }
    recentCount = 0;
    return read;
}

int16_t CMarkerStore::ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!countedtexts::ReadWhole(path, "rb", bytes)) {
        return USERDATA_NO_FILE;
    }
    favourites.clear();
    countedtexts::Reader reader(bytes);
    const auto empty = countedtexts::Short::Empty;
    while (!reader.AtEnd()) {
        FAVOURITE record;
        // A record cut short, or a length past the end, ends the list.
        if (!reader.Int32(record.type) || !reader.Int32(record.x) || !reader.Int32(record.y) ||
            !reader.Text(record.name, empty) || !reader.Text(record.description, empty)) {
            break;
        }
        favourites.push_back(std::move(record));
    }
    if (!favourites.empty() && favourites.front().type == kHome) {
        g_bHomeSet = 1;
    }
    return USERDATA_OK;
}

bool CMarkerStore::WriteRecentCount()
{
    if (countUnreadable) {
        return true;
    }
    char text[sizeof "[RECENTMARKERCOUNT]\nValue=-2147483648"];
    const int length = std::snprintf(text, sizeof text, "[RECENTMARKERCOUNT]\nValue=%d", static_cast<int>(recentCount));
    const bool written = userfile_Replace(InFolder(kCountFile), text, static_cast<size_t>(length));
    sync();
    return written;
}

int16_t CMarkerStore::SaveRecentCount()
{
    WriteRecentCount();
    return static_cast<int16_t>(recentCount);
}

int16_t CMarkerStore::WriteList(const std::string& path)
{
    if (listUnreadable && path == markerFilePath) {
        std::printf("%s could not be read: not written\n", path.c_str());
        return USERDATA_NO_FILE;
    }
    countedtexts::Writer writer;
    for (const FAVOURITE& record : favourites) {
        writer.Int32(record.type);
        writer.Int32(record.x);
        writer.Int32(record.y);
        writer.Text(record.name);
        writer.Text(record.description);
    }
    // A card that fails (full, or failing) is a failed write, not a saved
    // list; the count follows a list that was written.
    const bool written = writer.WriteTo(path);
    sync();
    if (!written) {
        return USERDATA_NO_FILE;
    }
    return WriteRecentCount() ? USERDATA_OK : USERDATA_NO_FILE;
}

int16_t CMarkerStore::Save(const std::string& path) { return WriteList(path); }

int16_t CMarkerStore::AppendLast(const std::string& path, bool)
{
    // An append in place could be cut off half written: the list with its
    // new last record replaces the file whole instead.
    return WriteList(path);
}

void CMarkerStore::GetFavouriteList(std::vector<FAVOURITE>& out) const { out = favourites; }

int16_t CMarkerStore::FillFavourite(int32_t mode, int32_t type, const std::string& name, FAVOURITE& out)
{
    if (type != kHome && IsNameFree(name) == 0) {
        return USERDATA_REFUSED;
    }
    out.type = type;
    out.name = name;
    if (atCurrentPosition(mode)) {
        controller_getCurrentCursorPosition(&out.x, &out.y);
        out.description.clear();
        GetObjectDisplayName(out.x, out.y, nullptr, &out.description);
    }
    return USERDATA_OK;
}

int16_t CMarkerStore::AddMarker(const FAVOURITE& favourite)
{
    favourites.push_back(favourite);
    return AppendLast(markerFilePath, false);
}

int16_t CMarkerStore::InsertMarkerAt(const FAVOURITE& favourite, int16_t index)
{
    if (index < 0 || static_cast<size_t>(index) > favourites.size()) {
        return USERDATA_REFUSED;
    }
    favourites.insert(favourites.begin() + index, favourite);
    AppendLast(markerFilePath, true);
    return USERDATA_OK;
}

bool CMarkerStore::NoHomeFor(const FAVOURITE& favourite) const
{
    // IndexOf answers 0 for any home record; the first record must be one
    // too, or a stale g_bHomeSet would have an ordinary marker taken for it.
    return favourite.type == kHome && (favourites.empty() || favourites.front().type != kHome);
}

int16_t CMarkerStore::DeleteMarker(const FAVOURITE& favourite)
{
    const int16_t index = IndexOf(favourite);
    if (index == USERDATA_NOT_FOUND || NoHomeFor(favourite)) {
        return USERDATA_NOT_FOUND;
    }
    favourites.erase(favourites.begin() + index);
    if (index < recentCount) {
        --recentCount;
    }
    if (favourite.type == kHome) {
        g_bHomeSet = 0;
    }
    return Save(markerFilePath);
}

int16_t CMarkerStore::RenameMarker(const FAVOURITE& previous)
{
    const int16_t index = IndexOf(previous);
    FAVOURITE entered;
    wm_LocNameGet(&entered);
    if (index == USERDATA_NOT_FOUND || NoHomeFor(previous)) {
        return USERDATA_NOT_FOUND;
    }
    FAVOURITE& record = favourites[static_cast<size_t>(index)];
    record.type = entered.type;
    record.name = entered.name;
    return AppendLast(markerFilePath, true);
}

int16_t CMarkerStore::RemoveAt(int16_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= favourites.size()) {
        return USERDATA_NOT_FOUND;
    }
    favourites.erase(favourites.begin() + index);
    return Save(markerFilePath);
}

int16_t CMarkerStore::IndexOf(const FAVOURITE& favourite) const
{
    if (favourite.type == kHome) {
        return favourites.empty() ? USERDATA_NOT_FOUND : 0;
    }
    for (int16_t i = 0; i >= 0 && static_cast<size_t>(i) < favourites.size(); ++i) {
        if (favourites[static_cast<size_t>(i)].name == favourite.name) {
            return i;
        }
    }
    return USERDATA_NOT_FOUND;
}

int16_t CMarkerStore::IsNameFree(const std::string& name) const
{
    const bool taken =
        std::any_of(favourites.begin(), favourites.end(), [&](const FAVOURITE& f) { return f.name == name; });
    return taken ? 0 : 1;
}

int16_t CMarkerStore::IsHomeFree(bool force) const { return force || g_bHomeSet == 0 ? 1 : 0; }

int16_t CMarkerStore::Contains(const FAVOURITE& favourite) const
{
    const bool found = std::any_of(favourites.begin(), favourites.end(), [&](const FAVOURITE& f) {
        return f.name == favourite.name && f.type == favourite.type && f.x == favourite.x && f.y == favourite.y;
    });
    return found ? 1 : 0;
}

bool CMarkerStore::RefusedGroup(const std::string& group) const
{
    // The card's names are case-insensitive: "MARKERS" is the list too.
    constexpr std::string_view kListName = "markers";
    const bool ownList = std::equal(group.begin(), group.end(), kListName.begin(), kListName.end(),
                                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return markerFolder.empty() || ownList || !userfile_NameStaysInFolder(group, std::strlen(kGroupSuffix));
}

int16_t CMarkerStore::SaveGroup(const std::string& group)
{
    if (RefusedGroup(group)) {
        return USERDATA_REFUSED;
    }
    return Save(InFolder(group + kGroupSuffix)) == USERDATA_OK ? USERDATA_OK : USERDATA_REFUSED;
}

int16_t CMarkerStore::LoadGroup(const std::string& group)
{
    if (RefusedGroup(group)) {
        return USERDATA_REFUSED;
    }
    // ReadFile replaces the list only when the group reads: a missing group
    // must not leave an empty list that the next rewrite would store.
    if (ReadFile(InFolder(group + kGroupSuffix)) != USERDATA_OK) {
        return USERDATA_REFUSED;
    }
    return Save(markerFilePath) == USERDATA_OK ? USERDATA_OK : USERDATA_REFUSED;
}

int16_t CMarkerStore::DeleteGroup(const std::string& group)
{
    if (RefusedGroup(group)) {
        return USERDATA_REFUSED;
    }
    const bool removed = std::remove(host_Path(InFolder(group + kGroupSuffix).c_str()).c_str()) == 0;
    sync();
    return removed ? USERDATA_OK : USERDATA_REFUSED;
}

int16_t CMarkerStore::GroupExists(const std::string& group) const
{
    if (!userfile_NameStaysInFolder(group, std::strlen(kGroupSuffix))) {
        return 0;
    }
    struct stat st {};
    return ::stat(host_Path(InFolder(group + kGroupSuffix).c_str()).c_str(), &st) == 0 ? 1 : 0;
}

void CMarkerStore::ListGroups(std::vector<std::string>& groups) const
{
    if (markerFolder.empty()) {
        return;
    }
    groups.clear();
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(host_Path(markerFolder.c_str()), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, kGroupSuffix) == 0) {
            files.push_back(std::move(name));
        }
    }
    std::sort(files.begin(), files.end());
    for (std::string& name : files) {
        name.erase(name.rfind('.'));
        if (const size_t dot = name.rfind('.'); dot != std::string::npos) {
            name.erase(dot);
        }
        groups.push_back(std::move(name));
    }
}
