// The daily log window's entries of trip-log lines: the input is a day's
// log, cut into lines as the reader hands them out (at most 99 characters
// with the "\n"). Every line gives an entry whose fields hold at most 49
// characters and no line end, and a row height of at least 3 pixels (34
// unless flagged '3'); an entry written back as a track line reads back
// the same.
#include "fuzz/fuzz_support.h"
#include "road/gui/instruments/AutoLogWin.h"

#include <string>

namespace {

void check(const AUTOLOGENTRY& e)
{
    for (const std::string* f : {&e.name, &e.kind, &e.length, &e.start, &e.duration, &e.average, &e.maximum}) {
        fuzz_Require(f->size() < TRIPLOG_FIELD_SIZE, "a field over 49 characters");
        fuzz_Require(f->find('\n') == std::string::npos, "a line end in a field");
    }
    const int32_t height = wm_AutoLogRowHeight(e);
    fuzz_Require(height >= (e.flag == '3' ? 3 : 34), "a row too low");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end + 1;
        end = std::min(end, from + TRIPLOG_LINE_SIZE - 1);
        const std::string line = text.substr(from, end - from);
        from = end;
        const AUTOLOGENTRY e = wm_AutoLogEntry(line.c_str());
        check(e);
        // Fields without commas, written back, read back the same.
        bool plain = e.flag != 0 && e.flag != ',' && e.flag != '\r';
        for (const std::string* f : {&e.kind, &e.length, &e.start, &e.duration, &e.average, &e.maximum}) {
            plain = plain && f->find(',') == std::string::npos && f->find('\r') == std::string::npos &&
                    f->find('\0') == std::string::npos;
        }
        plain = plain && e.name.find('\0') == std::string::npos && e.name.find('\r') == std::string::npos;
        if (!plain) {
            continue;
        }
        const std::string again = e.name + ",1," + e.kind + "," + e.length + "," + e.start + "," + e.duration + "," +
                                  e.average + "," + e.maximum + "," + e.flag + "\n";
        if (again.size() >= TRIPLOG_LINE_SIZE) {
            continue;
        }
        const AUTOLOGENTRY back = wm_AutoLogEntry(again.c_str());
        fuzz_Require(back.name == e.name && back.kind == e.kind && back.length == e.length && back.start == e.start &&
                         back.duration == e.duration && back.average == e.average && back.maximum == e.maximum &&
                         back.flag == e.flag,
                     "an entry that does not read back");
    }
    return 0;
}
