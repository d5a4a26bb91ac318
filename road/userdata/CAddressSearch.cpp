/*
 * Keeps a list of addresses and points of interest in memory, newest first, and rewrites its file
 * whole after each change. Load sets the file name that the changing methods save to, so it comes
 * first; it reads the records and converts the older form on the way. New entries go through Add,
 * points of interest after being turned into address records, and removals end in RemoveAt. A file
 * that exists but fails to open sets a flag that makes Save refuse that path. The remaining
 * methods build display lines and distinct choices from the records.
 */
#include "road/userdata/CAddressSearch.h"

#include "platform/host.h"
#include "road/core/lang_string.h"
#include "road/userdata/CountedTexts.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileWrite.h"

#include <algorithm>
#include <cstdio>

namespace {

// Records hold this literal rather than the translated word, so a stored list still matches after
// the language changes.
constexpr const char* kAnywhere = "Anywhere";
constexpr int kAnywhereText = 54;
constexpr const char* kAddressType = "ADDR";
constexpr const char* kPoiType = "POI";

// Position and type are left out: the same texts at another x and y count as the same entry, and
// so do an address and a POI with equal texts.
bool sameTexts(const ADDRESS& a, const ADDRESS& b)
{
    return a.street == b.street && a.country == b.country && a.city == b.city && a.houseNumber == b.houseNumber &&
           a.streetQualifier == b.streetQualifier && a.crossing == b.crossing;
}

// x, y and the six texts of every record; the type too in the current form.
bool readRecord(countedtexts::Reader& reader, ADDRESS& record, bool withType)
{
    // The order of the reads is the file layout and must match Save. The chain stops at the first
    // failure, leaving the record partly filled.
    const auto empty = countedtexts::Short::Empty;
    return reader.Int32(record.x) && reader.Int32(record.y) && reader.Text(record.country, empty) &&
           reader.Text(record.city, empty) && reader.Text(record.street, empty) &&
           reader.Text(record.houseNumber, empty) && reader.Text(record.streetQualifier, empty) &&
           reader.Text(record.crossing, empty) && (!withType || reader.Text(record.type, empty));
}

std::string shown(const std::string& text) { return text == kAnywhere ? get_lang_string(kAnywhereText) : text; }

// The category (text3) goes to street and the name (text2) to crossing. AddPoi and RemovePoi both
// build their record here, so that Find compares like with like.
ADDRESS poiRecord(const RecentLocation& poi)
{
    ADDRESS record;
    CAddressSearch::InitAddress(record);
    record.x = poi.x;
    record.y = poi.y;
    record.country = poi.text0;
    record.city = poi.text1;
    record.street = poi.text3;
    record.crossing = poi.text2;
    record.type = kPoiType;
    return record;
}

} // namespace

int CAddressSearch::Load(const std::string& path)
{
    if (path.empty()) {
        return USERDATA_EMPTY_PATH;
    }
    fileName = path;
    records.clear();
    ReadFile();
    // ReadFile's result is dropped: a missing or unreadable file also gives 1, with an empty list.
    return USERDATA_OK;
}

int CAddressSearch::ReadFile()
{
    std::vector<uint8_t> bytes;
    // Cleared on each read, or one failed load would go on blocking saves after a later good one.
    unreadable = false;
    if (!countedtexts::ReadWhole(fileName, "rb", bytes)) {
        // Only a missing list is made anew; one that fails to open is kept,
        // and never written over.
        if (userfile_Missing(fileName)) {
            if (std::FILE* created = std::fopen(host_Path(fileName.c_str()).c_str(), "wb")) {
                std::fclose(created);
            }
        } else {
            unreadable = true;
        }
        return USERDATA_NO_FILE;
    }
    records.clear();
    countedtexts::Reader reader(bytes);
    while (!reader.AtEnd()) {
        ADDRESS record;
        const bool whole = readRecord(reader, record, true);
        // A complete record of another type, or a first record cut short
        // (an older file of one record has no type to read), may be the
        // older form: that is taken and written back only when it reads to
        // the end exactly.
        const bool older = whole ? record.type != kAddressType && record.type != kPoiType : records.empty();
        // With two older records in the file, the first one's type is read from the bytes where
        // the second one's x begins, so it is normally neither "ADDR" nor "POI".
        if (older) {
            if (ReadOldFile(bytes)) {
                Save(fileName);
            } else if (!whole) {
                // ReadOldFile may have gathered some records before it failed; they are dropped,
                // and the file is left as it is.
                records.clear();
            }
            return USERDATA_OK;
        }
        if (!whole) {
            // A later record cut short ends the list; the whole records before it stay.
            break;
        }
        records.push_back(std::move(record));
    }
    return USERDATA_OK;
}

bool CAddressSearch::ReadOldFile(const std::vector<uint8_t>& bytes)
{
    records.clear();
    countedtexts::Reader reader(bytes);
    while (!reader.AtEnd()) {
        ADDRESS record;
        if (!readRecord(reader, record, false)) {
            return false;
        }
        record.type = kAddressType;
        records.push_back(std::move(record));
    }
    return true;
}

int CAddressSearch::Save(const std::string& path) const
{
    // Before a Load the file name is empty, so Add and RemoveAt change the list in memory only and
    // end here.
    if (path.empty()) {
        return USERDATA_NO_FILE;
    }
    if (unreadable && path == fileName) {
        std::printf("%s could not be read: not written\n", path.c_str());
        return USERDATA_NO_FILE;
    }
    countedtexts::Writer writer;
    for (const ADDRESS& record : records) {
        writer.Int32(record.x);
        writer.Int32(record.y);
        for (const std::string* text : {&record.country, &record.city, &record.street, &record.houseNumber,
                                        &record.streetQualifier, &record.crossing, &record.type}) {
            writer.Text(*text);
        }
    }
    return writer.WriteTo(path) ? USERDATA_OK : USERDATA_NO_FILE;
}

void CAddressSearch::InitAddress(ADDRESS& address)
{
    address = ADDRESS();
    address.type = kAddressType;
}

int CAddressSearch::Find(const ADDRESS& address) const
{
    const auto at =
        std::find_if(records.begin(), records.end(), [&](const ADDRESS& r) { return sameTexts(r, address); });
    // Without a match this is the record count, not -1, so callers must compare it with the size
    // before using it.
    return static_cast<int>(at - records.begin());
}

int32_t CAddressSearch::Add(ADDRESS& address)
{
    // Both texts are turned into the literal before Find runs, otherwise a repeated entry would
    // not match its stored copy.
    const std::string anywhere = get_lang_string(kAnywhereText);
    if (address.street == anywhere) {
        address.street = kAnywhere;
    }
    if (address.crossing == anywhere) {
        address.crossing = kAnywhere;
    }
    if (address.city.empty()) {
        return USERDATA_OK;
    }
    const size_t found = static_cast<size_t>(Find(address));
    if (found < records.size()) {
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(found));
        // The entry moves to the front with its new position and type. The count stays the same,
        // so the limit is not applied here.
        records.insert(records.begin(), address);
    } else {
        records.insert(records.begin(), address);
        // With a limit of 3 and three records, the insert makes four and the last, oldest one is
        // dropped. A negative limit counts as 0, which leaves no records; cast directly, it would
        // become a huge size.
        const size_t most = static_cast<size_t>(std::max<int16_t>(maxRecords, 0));
        if (records.size() > most) {
            records.resize(most);
        }
    }
    return Save(fileName);
}

void CAddressSearch::RemoveAt(int16_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= records.size()) {
        return;
    }
    records.erase(records.begin() + index);
    Save(fileName);
}

int32_t CAddressSearch::AddPoi(const RecentLocation& poi)
{
    // Add may rewrite the texts of its argument, so it gets a local record.
    ADDRESS record = poiRecord(poi);
    return Add(record);
}

void CAddressSearch::RemovePoi(const RecentLocation& poi)
{
    const int found = Find(poiRecord(poi));
    if (static_cast<size_t>(found) < records.size()) {
        RemoveAt(static_cast<int16_t>(found));
    }
}

void CAddressSearch::GetDisplayLines(std::vector<std::string>& out) const
{
    out.clear();
    for (const ADDRESS& record : records) {
        out.push_back(record.city);
        const std::string street = shown(record.street);
        const std::string crossing = shown(record.crossing);
        if (record.type == kPoiType) {
            out.push_back(street + " - " + crossing);
        } else {
            // Empty parts keep their commas: house number 12 in Main with nothing else gives
            // "12,Main,,".
            out.push_back(record.houseNumber + "," + street + "," + record.streetQualifier + "," + crossing);
        }
    }
}

void CAddressSearch::GetRecentCities(std::vector<std::string>& out, const std::string& country) const
{
    out.clear();
    for (const ADDRESS& record : records) {
        // The linear search keeps the order of first appearance, so the most recently used city
        // comes first.
        if ((country.empty() || record.country == country) &&
            std::find(out.begin(), out.end(), record.city) == out.end()) {
            out.push_back(record.city);
        }
    }
}

void CAddressSearch::GetRecentStreets(std::vector<std::string>& out, const std::string& city) const
{
    out.clear();
    for (const ADDRESS& record : records) {
        // POIs are left out because their street holds a category.
        if (record.city == city && record.type == kAddressType && record.street != kAnywhere &&
            std::find(out.begin(), out.end(), record.street) == out.end()) {
            out.push_back(record.street);
        }
    }
}

void CAddressSearch::GetRecentPois(std::vector<std::pair<std::string, std::string>>& out,
                                   const std::string& city) const
{
    out.clear();
    for (const ADDRESS& record : records) {
        // Name and category are compared together, so one name in two categories gives two
        // entries.
        std::pair<std::string, std::string> poi{record.crossing, record.street};
        if (record.city == city && record.type == kPoiType && std::find(out.begin(), out.end(), poi) == out.end()) {
            out.push_back(std::move(poi));
        }
    }
}
