// A short list of recently searched locations of the outdoor travel modes,
// newest first, saved to a small binary file after every change.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// An entry of the recent locations: text1 is the group (resort or
// municipality), text2 and text3 the two parts of the name; text0 is
// neither saved nor compared. For a point of interest text0 is its
// country, text1 its city, text2 its name and text3 its category.
struct RecentLocation {
    int32_t x = 0;
    int32_t y = 0;
    std::string text0;
    std::string text1;
    std::string text2;
    std::string text3;
};

// File: per entry, newest first, x and y (int32) and text1-text3 each as a
// 16-bit length and its bytes; little-endian, no header.
class CRecentLocations {
public:
    // An empty list of at most maxCount entries, without a file.
    explicit CRecentLocations(int16_t maxCount) : maxCount(maxCount) {}

    // -2 for an empty path (nothing changes); else the list of the file:
    // 1, also when the file is missing or unreadable (a file that exists
    // but cannot be read is then never written over).
    int32_t Open(const std::string& file);
    // Replaces the entries by the file's: 1, or -1 when it cannot be
    // opened. A damaged entry (a negative length, one beyond the end, an
    // entry cut short) ends the reading; the entries before it stay.
    int32_t ReadFile();
    // Replaces the file by all entries: 1, or -1 when it cannot be
    // written or could not be read at Open (the old file stays).
    int32_t Save();
    // Puts the entry first (an equal one moves, the oldest beyond maxCount
    // go) and saves the list: Save's result.
    int32_t Add(const RecentLocation& entry);
    // The index of the first entry equal in text1-text3, else the count.
    int32_t Find(const RecentLocation& entry) const;

    // Two lines an entry in list order: text1, then text2 + "," + text3.
    void GetEntries(std::vector<std::string>& out) const;
    // The distinct text1 values in list order.
    void GetFirstTexts(std::vector<std::string>& out) const;
    // The distinct (text2, text3) pairs of the entries of group text1.
    void GetSecondTexts(const std::string& text1, std::vector<std::pair<std::string, std::string>>& out) const;

    // The windows remove entries from it and call Save.
    std::vector<RecentLocation>& GetList() { return entries; }

    int16_t maxCount;

private:
    std::string fileName;
    std::vector<RecentLocation> entries;
    bool unreadable = false;
};
