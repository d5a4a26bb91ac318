// "categories.ini": the icon number of category n on line n, a decimal
// number after optional blanks, anything after it ignored. The first 255
// characters of a line are read, the rest of a longer one skipped; numbers
// beyond 32 bits saturate.
#include "road/gui/PoiCategoriesWin.h"

#include "platform/host.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr size_t kLineChars = 255;

int32_t iconNumber(const char* line)
{
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    bool negative = false;
    if (*line == '-' || *line == '+') {
        negative = *line == '-';
        ++line;
    }
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; *line >= '0' && *line <= '9'; ++line) {
        value = std::min(value * 10 + (*line - '0'), kLimit);
    }
    value = negative ? -value : std::min<int64_t>(value, std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

} // namespace

void wm_ReadCategoryIcons(const std::string& dataFolder, std::vector<int32_t>* icons)
{
    icons->clear();
    std::FILE* file = std::fopen(host_Path((dataFolder + "categories.ini").c_str()).c_str(), "r");
    if (!file) {
        return;
    }
    std::string line;
    bool started = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\n') {
            icons->push_back(iconNumber(line.c_str()));
            line.clear();
            started = false;
            continue;
        }
        started = true;
        if (line.size() < kLineChars) {
            line.push_back(static_cast<char>(c));
        }
    }
    if (started) {
        icons->push_back(iconNumber(line.c_str()));
    }
    std::fclose(file);
}
