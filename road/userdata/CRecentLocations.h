// A short list of recently searched locations of the outdoor travel modes,
// newest first, saved to a small binary file after every change.
#pragma once

#include <cstdint>
#include <string>

// An entry of the recent locations: for a point of interest text0 is its
// country, text1 its city, text2 its name and text3 its category.
struct RecentLocation {
    int32_t x = 0;
    int32_t y = 0;
    std::string text0;
    std::string text1;
    std::string text2;
    std::string text3;
};

class CRecentLocations {
public:
    // An empty list of at most maxCount entries, without a file.
    explicit CRecentLocations(int16_t maxCount) : maxCount(maxCount) {}

    // -2 for an empty path; else the list of the file: 1, also when the
    // file is missing.
    int32_t Open(const std::string& file);
    // Puts the entry first (an equal one moves) and saves the list: 1, or -1
    // when it cannot be saved.
    int32_t Add(const RecentLocation& entry);

    int16_t maxCount;
};
