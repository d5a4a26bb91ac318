// The daily log's entry of one trip-log track line (a file of its own: the
// fuzz target of the lines builds it alone).
#include "road/gui/instruments/AutoLogWin.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kFieldChars = TRIPLOG_FIELD_SIZE - 1;
constexpr int32_t kFixedFields = 8;

std::string field(const std::string& text) { return text.substr(0, kFieldChars); }

} // namespace

AUTOLOGENTRY wm_AutoLogEntry(const char* line)
{
    std::string text(line, strnlen(line, TRIPLOG_LINE_SIZE));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    // The fixed fields from the end: road id, kind, length, start,
    // duration, average, maximum, flag.
    std::string fixed[kFixedFields];
    size_t end = text.size();
    int32_t found = 0;
    for (; found < kFixedFields; ++found) {
        const size_t comma = text.rfind(',', end == 0 ? std::string::npos : end - 1);
        if (end == 0 || comma == std::string::npos) {
            break;
        }
        fixed[kFixedFields - 1 - found] = text.substr(comma + 1, end - comma - 1);
        end = comma;
    }
    AUTOLOGENTRY entry;
    if (found < kFixedFields) {
        // Not a track line: what there is, from the front.
        std::string parts[kFixedFields + 1];
        size_t from = 0;
        for (int32_t i = 0; i <= kFixedFields && from <= text.size(); ++i) {
            const size_t comma = text.find(',', from);
            parts[i] = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            from = comma == std::string::npos ? text.size() + 1 : comma + 1;
        }
        entry.name = field(parts[0]);
        for (int32_t i = 0; i < kFixedFields; ++i) {
            fixed[i] = parts[i + 1];
        }
    } else {
        entry.name = field(text.substr(0, end));
    }
    entry.kind = field(fixed[1]);
    entry.length = field(fixed[2]);
    entry.start = field(fixed[3]);
    entry.duration = field(fixed[4]);
    entry.average = field(fixed[5]);
    entry.maximum = field(fixed[6]);
    entry.flag = fixed[7].empty() ? 0 : fixed[7][0];
    return entry;
}

int32_t wm_AutoLogRowHeight(const AUTOLOGENTRY& entry)
{
    const auto n = static_cast<int32_t>(entry.name.size());
    const int32_t lines = (n + AUTOLOG_NAME_PIECE - 1) / AUTOLOG_NAME_PIECE;
    const int32_t h = (lines - 1) * 16 + 19;
    return entry.flag == '3' ? h : std::max(h, 34);
}
