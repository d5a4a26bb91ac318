/*
 * Keeps named groups of road ids in step between a list in memory, its file and the router's
 * avoided roads. Initialise stores the router handle and the folder before it has the list loaded,
 * and the later calls rely on both. AddAvoidedRoad and RemoveEntry change the list, then tell the
 * router, and write the file only when it accepts. ApplyAll and RemoveAll change what the router
 * avoids but leave the entries and the file as they are. appliedEntries holds positions in
 * avoidEntries, so a removal has to shift them too.
 */
#include "road/userdata/CRoadAvoid.h"

#include "road/router/RouterLib.h"
#include "road/userdata/CountedTexts.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileName.h"
#include "road/userdata/UserFileWrite.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kAvoidFile = "Avoids.avd";

// The field order has to match what LoadFile reads back: name, 16-bit count, then the ids.
void writeRecord(countedtexts::Writer& writer, const AVOIDENTRY& entry)
{
    writer.Text(entry.entryName);
    writer.Int16(static_cast<int16_t>(entry.roadIds.size()));
    for (const int32_t id : entry.roadIds) {
        writer.Int32(id);
    }
}

int16_t idCount(const AVOIDENTRY& entry) { return static_cast<int16_t>(entry.roadIds.size()); }

} // namespace

int16_t CRoadAvoid::Initialise(int32_t handle, const std::string& folder)
{
    routerHandle = handle;
    avoidFolder = folder;
    OpenFile(kAvoidFile);
    return USERDATA_OK;
}

int16_t CRoadAvoid::OpenFile(const std::string& fileName)
{
    // A name that would leave the folder is no file name of it.
    if (!userfile_NameStaysInFolder(fileName, 0)) {
        return USERDATA_EMPTY_PATH;
    }
    avoidPath = avoidFolder + "/" + fileName;
    // LoadFile appends, so without this the previous file's entries would stay in front.
    avoidEntries.clear();
    // A file that exists but cannot be read stays on the card: the empty
    // list is never written over it.
    unreadable = LoadFile(avoidPath) != USERDATA_OK && !userfile_Missing(avoidPath);
    return USERDATA_OK;
}

int16_t CRoadAvoid::LoadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!countedtexts::ReadWhole(path, "rb", bytes)) {
        return USERDATA_NO_FILE;
    }
    countedtexts::Reader reader(bytes);
    while (!reader.AtEnd()) {
        AVOIDENTRY entry;
        int16_t count = 0;
        // A negative id count, or a length or count beyond the bytes left,
        // ends the reading with the records before it.
        if (!reader.Text(entry.entryName, countedtexts::Short::Empty) || !reader.Int16(count) || count < 0) {
            break;
        }
        entry.roadIds.resize(static_cast<size_t>(count));
        bool whole = true;
        for (int32_t& id : entry.roadIds) {
            // After the first failed read the && skips the rest. A count of 3 with only two ids
            // left drops the whole entry, name included.
            whole = whole && reader.Int32(id);
        }
        if (!whole) {
            break;
        }
        avoidEntries.push_back(std::move(entry));
    }
    return USERDATA_OK;
}

int16_t CRoadAvoid::SaveFile(const std::string& path, bool)
{
    // An append in place could be cut off half written: the list with its
    // new last entry replaces the file whole instead.
    return WriteAll(path);
}

int16_t CRoadAvoid::WriteAll(const std::string& path)
{
    // The refusal holds for the open file alone; the list can still be written to another path.
    if (unreadable && path == avoidPath) {
        std::printf("%s could not be read: not written\n", path.c_str());
        return USERDATA_NO_FILE;
    }
    countedtexts::Writer writer;
    for (const AVOIDENTRY& entry : avoidEntries) {
        writeRecord(writer, entry);
    }
    return writer.WriteTo(path) ? USERDATA_OK : USERDATA_NO_FILE;
}

int32_t CRoadAvoid::FindEntry(const std::string& name) const
{
    for (size_t i = 0; i < avoidEntries.size(); ++i) {
        if (avoidEntries[i].entryName == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The router is asked before the file is written, so a refusal returns without touching the file.
int16_t CRoadAvoid::AddAvoidedRoad(int32_t roadId, const std::string& first, const std::string& second)
{
    const std::string name = first + "," + second;
    const int32_t found = FindEntry(name);
    if (found < 0) {
        avoidEntries.push_back({name, {roadId}});
        const int16_t applied = ApplyEntry(static_cast<int32_t>(avoidEntries.size()) - 1);
        return applied != USERDATA_OK ? applied : SaveFile(avoidPath, false);
    }
    avoidEntries[static_cast<size_t>(found)].roadIds.push_back(roadId);
    // The whole entry goes out again, so its index can stand twice in appliedEntries: an entry
    // with id 7 that gains 9 sends both 7 and 9.
    const int16_t applied = ApplyEntry(found);
    return applied != USERDATA_OK ? applied : SaveFile(avoidPath, true);
}

// The sign is tested before the cast, which would turn -1 into a huge size_t. An entry without ids
// counts as missing, so the callers answer for it as for a bad index.
bool CRoadAvoid::HasIds(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < avoidEntries.size() &&
           !avoidEntries[static_cast<size_t>(index)].roadIds.empty();
}

int16_t CRoadAvoid::ApplyEntry(int32_t index)
{
    if (!HasIds(index)) {
        return USERDATA_NOT_FOUND;
    }
    const AVOIDENTRY& entry = avoidEntries[static_cast<size_t>(index)];
    if (ROUTERLIB_AddAvoidedRoads(routerHandle, idCount(entry), entry.roadIds.data()) != 1) {
        return USERDATA_ROUTER_REFUSED;
    }
    appliedEntries.push_back(index);
    return USERDATA_OK;
}

int16_t CRoadAvoid::ApplyEntryOnce(int32_t index)
{
    if (!HasIds(index)) {
        return USERDATA_NOT_FOUND;
    }
    return IsApplied(index) ? USERDATA_ALREADY_APPLIED : ApplyEntry(index);
}

bool CRoadAvoid::IsApplied(int32_t index) const
{
    return std::find(appliedEntries.begin(), appliedEntries.end(), index) != appliedEntries.end();
}

// Drops one occurrence, so an index that stood twice still counts as applied afterwards. The
// router is not told.
void CRoadAvoid::ForgetApplied(int32_t index)
{
    const auto it = std::find(appliedEntries.begin(), appliedEntries.end(), index);
    if (it != appliedEntries.end()) {
        appliedEntries.erase(it);
    }
}

int16_t CRoadAvoid::RemoveEntry(int32_t index)
{
    if (!HasIds(index)) {
        return USERDATA_NOT_FOUND;
    }
    // Moved out first because the router call below still needs the ids after the entry has left
    // the list.
    const AVOIDENTRY entry = std::move(avoidEntries[static_cast<size_t>(index)]);
    avoidEntries.erase(avoidEntries.begin() + index);
    // The entry has left the list whatever the router says: its index no
    // longer names it, and the entries behind it moved down by one.
    std::erase(appliedEntries, index);
    // With index 2 removed, {0, 2, 3, 2} has become {0, 3}, and the 3 now turns into 2.
    for (int32_t& applied : appliedEntries) {
        applied -= applied > index ? 1 : 0;
    }
    if (ROUTERLIB_RemoveAvoidedRoads(routerHandle, idCount(entry), entry.roadIds.data()) != 1) {
        return USERDATA_ROUTER_REFUSED;
    }
    WriteAll(avoidPath);
    return USERDATA_OK;
}

int16_t CRoadAvoid::ApplyAll(std::vector<int32_t>& ids)
{
    ids.clear();
    appliedEntries.clear();
    // Starting at 0 makes an empty list end as refused. Each answer overwrites the one before, so
    // the last entry's decides the result.
    int16_t last = 0;
    for (size_t i = 0; i < avoidEntries.size(); ++i) {
        const AVOIDENTRY& entry = avoidEntries[i];
        ids.insert(ids.end(), entry.roadIds.begin(), entry.roadIds.end());
        last = ROUTERLIB_AddAvoidedRoads(routerHandle, idCount(entry), entry.roadIds.data());
        appliedEntries.push_back(static_cast<int32_t>(i));
    }
    return last == 1 ? USERDATA_OK : USERDATA_ROUTER_REFUSED;
}

// The entries stay in the list, so ApplyAll can hand them over again. When the last answer is a
// refusal, appliedEntries keeps its indexes.
int16_t CRoadAvoid::RemoveAll()
{
    int16_t last = 0;
    for (const AVOIDENTRY& entry : avoidEntries) {
        last = ROUTERLIB_RemoveAvoidedRoads(routerHandle, idCount(entry), entry.roadIds.data());
    }
    if (last != 1) {
        return USERDATA_ROUTER_REFUSED;
    }
    appliedEntries.clear();
    return USERDATA_OK;
}

// On 0 the caller's ids keep their old content.
int16_t CRoadAvoid::GetRoadIds(int32_t index, std::vector<int32_t>& ids) const
{
    if (!HasIds(index)) {
        return 0;
    }
    ids = avoidEntries[static_cast<size_t>(index)].roadIds;
    return 1;
}

// No entry is skipped, so a position in names is the index that the other methods take.
void CRoadAvoid::GetNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const AVOIDENTRY& entry : avoidEntries) {
        names.push_back(entry.entryName);
    }
}
