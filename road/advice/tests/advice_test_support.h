// What the advice generator's tests share: a temporary folder per test,
// way-description records by their codes and names, and the allocation of
// the per-link totals that a test can make fail.
#pragma once

#include "road/advice/DistanceText.h"
#include "road/router/ROUTESECTION.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Allocations of the per-link totals still to succeed before the next
// fails; -1 (the start value): none fails.
extern int advice_TestAllocationsBeforeFailure;

// A fresh folder, removed with everything in it.
class AdviceTempDir {
public:
    AdviceTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_road_advice_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~AdviceTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    AdviceTempDir(const AdviceTempDir&) = delete;
    AdviceTempDir& operator=(const AdviceTempDir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(*this / name, std::ios::binary) << content;
        return *this / name;
    }

private:
    std::string path_;
};

// A record of the given codes, names and length.
inline ROUTESECTION advice_Section(uint8_t manoeuvre, uint8_t qualifier, uint8_t direction, const char* name = "",
                                   const char* number = "", int32_t length = 0)
{
    ROUTESECTION record;
    record.manoeuvre = manoeuvre;
    record.qualifier = qualifier;
    record.direction = direction;
    record.roadName.Set(name);
    record.roadNumber.Set(number);
    record.length = length;
    return record;
}

// The spoken forms of a distance, as the phrases hold them.
inline std::string advice_SpokenMetric(int32_t metres)
{
    std::string text;
    DistanceToTextIdsMetric(metres, text);
    return text;
}

inline std::string advice_SpokenImperial(int32_t yards)
{
    std::string text;
    DistanceToTextIdsImperial(yards, text);
    return text;
}
