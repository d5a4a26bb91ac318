/*
 * Keeps a newest-first list of locations in memory and mirrors it in one binary file. Open names
 * the file and fills the list through ReadFile. Add then looks an entry up with Find, puts it in
 * front and ends in Save, which writes the whole list again. Open also sets the flag that makes
 * Save refuse, so it has to come before any change that should last.
 */
#include "road/userdata/CRecentLocations.h"

#include "road/userdata/CountedTexts.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileWrite.h"

#include <algorithm>
#include <cstdio>

namespace {

// Position and text0 take no part, so the same texts with another x or y still count as the same
// entry.
bool sameTexts(const RecentLocation& a, const RecentLocation& b)
{
    return a.text1 == b.text1 && a.text2 == b.text2 && a.text3 == b.text3;
}

} // namespace

int32_t CRecentLocations::Open(const std::string& file)
{
    if (file.empty()) {
        return USERDATA_EMPTY_PATH;
    }
    fileName = file;
    // ReadFile leaves the entries alone when it fails, so the previous file's list has to go here.
    entries.clear();
    // A list that exists but cannot be read stays on the card: the empty
    // list is never written over it.
    unreadable = ReadFile() != USERDATA_OK && !userfile_Missing(fileName);
    return USERDATA_OK;
}

int32_t CRecentLocations::ReadFile()
{
    std::vector<uint8_t> bytes;
    if (fileName.empty() || !countedtexts::ReadWhole(fileName, "r+b", bytes)) {
        return USERDATA_NO_FILE;
    }
    entries.clear();
    countedtexts::Reader reader(bytes);
    const auto damaged = countedtexts::Short::Damaged;
    // An entry is added only after all five fields were read: a file that ends inside the third
    // entry yields two.
    while (!reader.AtEnd()) {
        RecentLocation entry;
        if (!reader.Int32(entry.x) || !reader.Int32(entry.y) || !reader.Text(entry.text1, damaged) ||
            !reader.Text(entry.text2, damaged) || !reader.Text(entry.text3, damaged)) {
            break;
        }
        entries.push_back(std::move(entry));
    }
    return USERDATA_OK;
}

int32_t CRecentLocations::Save()
{
    if (fileName.empty()) {
        return USERDATA_NO_FILE;
    }
    if (unreadable) {
        std::printf("%s could not be read: not written\n", fileName.c_str());
        return USERDATA_NO_FILE;
    }
    countedtexts::Writer writer;
    for (const RecentLocation& entry : entries) {
        writer.Int32(entry.x);
        writer.Int32(entry.y);
        writer.Text(entry.text1);
        writer.Text(entry.text2);
        writer.Text(entry.text3);
    }
    return writer.WriteTo(fileName) ? USERDATA_OK : USERDATA_NO_FILE;
}

// A known entry moves without changing the count, so only a new one pushes others out: with
// maxCount 3, adding D to A, B, C gives D, A, B.
int32_t CRecentLocations::Add(const RecentLocation& entry)
{
    const size_t found = static_cast<size_t>(Find(entry));
    if (found < entries.size()) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found));
        // The caller's record goes in, so x, y and text0 are renewed although the texts matched.
        entries.insert(entries.begin(), entry);
    } else {
        entries.insert(entries.begin(), entry);
        // A negative maxCount becomes 0 first; cast directly it would be a huge size_t and nothing
        // would be trimmed.
        const size_t most = static_cast<size_t>(std::max<int16_t>(maxCount, 0));
        if (entries.size() > most) {
            entries.resize(most);
        }
    }
    return Save();
}

int32_t CRecentLocations::Find(const RecentLocation& entry) const
{
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const RecentLocation& e) { return sameTexts(e, entry); });
    return static_cast<int32_t>(at - entries.begin());
}

// Entry i takes positions 2 * i and 2 * i + 1 of out.
void CRecentLocations::GetEntries(std::vector<std::string>& out) const
{
    out.clear();
    for (const RecentLocation& entry : entries) {
        out.push_back(entry.text1);
        out.push_back(entry.text2 + "," + entry.text3);
    }
}

void CRecentLocations::GetFirstTexts(std::vector<std::string>& out) const
{
    out.clear();
    for (const RecentLocation& entry : entries) {
        if (std::find(out.begin(), out.end(), entry.text1) == out.end()) {
            out.push_back(entry.text1);
        }
    }
}

void CRecentLocations::GetSecondTexts(const std::string& text1,
                                      std::vector<std::pair<std::string, std::string>>& out) const
{
    out.clear();
    for (const RecentLocation& entry : entries) {
        if (entry.text1 != text1) {
            continue;
        }
        std::pair<std::string, std::string> pair{entry.text2, entry.text3};
        if (std::find(out.begin(), out.end(), pair) == out.end()) {
            out.push_back(std::move(pair));
        }
    }
}
