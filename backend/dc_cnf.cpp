// The simulator's parameter file: header, sentence switches, start position
// and time, then parameter blocks each ended by CONTINUE n or RESTART.
#include "backend/dc_simul.h"

#include "platform/cfapi.h"

#include <fcntl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kLineChars = 128;
constexpr char kDegree = static_cast<char>(0xB0);
constexpr int kHeaderLines = 3;
// Skips four characters, so a line such as "GLL ON" leaves "ON".
constexpr int kSentenceSwitchColumn = 4;

// A file read line by line from an offset.
struct LineReader {
    int fd = -1;
    // Kept in step with the file position, so that the start of a block can be stored and found
    // again after the file is closed.
    uint32_t offset = 0;
    bool end = false;

    // The next line without its CR and LF, cut to the buffer; false at the
    // end of the file.
    bool Line(std::string* line)
    {
        char buffer[kLineChars] = {};
        bool lineEnd = false;
        int consumed = fd < 0 ? 0 : dc_Read_File_Till(fd, buffer, sizeof buffer, '\n', &lineEnd);
        offset += static_cast<uint32_t>(consumed);
        end = consumed == 0;
        *line = buffer;
        if (end) {
            line->clear();
        }
        return !end;
    }
    void Skip(int lines)
    {
        std::string ignored;
        for (int i = 0; i < lines; ++i) {
            Line(&ignored);
        }
    }
};

// A failed seek returns false with the file still open, so callers run closeReader in both cases.
bool openAt(LineReader* reader, uint32_t offset)
{
    reader->fd = po_open(DC_CONFIG_FILE, O_RDONLY, 0);
    if (reader->fd < 0) {
        return false;
    }
    reader->offset = offset;
    return po_lseek(reader->fd, static_cast<long>(offset), SEEK_SET) == static_cast<long>(offset);
}

// Resetting fd makes a second call do nothing and lets the same reader be opened again, as
// dc_ReadBlock does.
void closeReader(LineReader* reader)
{
    if (reader->fd >= 0) {
        po_close(reader->fd);
        reader->fd = -1;
    }
}

// The token of a line from a position up to a delimiter or the line's end;
// the position moves past the delimiter.
std::string token(const std::string& line, size_t* at, char delimiter)
{
    if (*at >= line.size()) {
        return "";
    }
    size_t end = line.find(delimiter, *at);
    std::string word = line.substr(*at, end == std::string::npos ? std::string::npos : end - *at);
    *at = end == std::string::npos ? line.size() : end + 1;
    return word.substr(0, DC_TOKEN_CHARS);
}

// A finite number, or the fallback.
double number(const std::string& text, double fallback)
{
    if (text.empty()) {
        return fallback;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod takes a leading number, so "12.5m" gives 12.5; "abc" and "inf" give the fallback.
    return end != text.c_str() && std::isfinite(value) ? value : fallback;
}

// A value out of range gives the fallback, not the nearest limit: 95 against 0 to 89 with fallback
// 0 gives 0. A fraction is cut, 3.7 to 3. The range is checked on the double, before the cast
// could overflow.
int32_t whole(const std::string& text, int32_t low, int32_t high, int32_t fallback)
{
    double value = number(text, fallback);
    return value >= low && value <= high ? static_cast<int32_t>(value) : fallback;
}

// "(a b)" after the value: the wave, or none.
DcWave wave(const std::string& line, size_t at)
{
    // "DEPTH 12.5 (5 60)" gives an amplitude of 5 and a period of 60. Either one becomes 0 when it
    // does not fit 16 bits.
    size_t open = line.find('(', at);
    if (open == std::string::npos) {
        return DcWave{};
    }
    size_t cursor = open + 1;
    std::string amplitude = token(line, &cursor, ' ');
    std::string period = token(line, &cursor, ')');
    return DcWave{static_cast<uint16_t>(whole(amplitude, 0, UINT16_MAX, 0)),
                  static_cast<uint16_t>(whole(period, 0, UINT16_MAX, 0))};
}

// "LABEL dd° mm.mmm' H"
void angle(const std::string& line, int maxDegrees, char positive, char negative, int16_t* degrees,
           double* minutes, char* hemisphere)
{
    // "LAT 54° 30.500' N" splits into "LAT", "54", an empty token for the blank after the degree
    // sign, "30.500", an empty token for the blank after the quote, and "N". Without that last
    // empty read the letter would come out empty and the hemisphere positive.
    size_t at = 0;
    token(line, &at, ' ');
    *degrees = static_cast<int16_t>(whole(token(line, &at, kDegree), 0, maxDegrees, 0));
    token(line, &at, ' ');
    double read = number(token(line, &at, '\''), 0.0);
    *minutes = read >= 0.0 && read < 60.0 ? read : 0.0;
    token(line, &at, ' ');
    std::string letter = token(line, &at, ' ');
    *hemisphere = !letter.empty() && letter[0] == negative ? negative : positive;
}

// "LABEL a?b?c" with ? the delimiter: three numbers within their ranges,
// each its fallback when it is not.
void threeFields(const std::string& line, char delimiter, const int32_t (&ranges)[3][3], uint16_t* out[3])
{
    // A row of ranges holds low, high and fallback. In "DATE 05-11-99" the label is dropped, then
    // come 5, 11 and 99; the last field ends at a blank.
    size_t at = 0;
    token(line, &at, ' ');
    for (int i = 0; i < 3; ++i) {
        *out[i] = static_cast<uint16_t>(whole(token(line, &at, i < 2 ? delimiter : ' '), ranges[i][0], ranges[i][1],
                                              ranges[i][2]));
    }
}

void startDate(const std::string& line, DcFix* fix)
{
    constexpr int32_t kRanges[3][3] = {{1, 31, 1}, {1, 12, 1}, {0, 99, 0}};
    uint16_t* fields[3] = {&fix->day, &fix->month, &fix->year};
    threeFields(line, '-', kRanges, fields);
}

void startTime(const std::string& line, DcFix* fix)
{
    constexpr int32_t kRanges[3][3] = {{0, 23, 0}, {0, 59, 0}, {0, 59, 0}};
    uint16_t* fields[3] = {&fix->hours, &fix->minutes, &fix->seconds};
    threeFields(line, ':', kRanges, fields);
}

// One line of a block; true when it ends the block.
bool blockLine(const std::string& line, DcParameters* p)
{
    size_t at = 0;
    const std::string keyword = token(line, &at, ' ');
    // A value that does not parse keeps the earlier one, but a line without "(a b)" clears the
    // wave, so a later block that sets the value must repeat a wave it wants to keep.
    auto valued = [&](double* value, DcWave* waved, char delimiter) {
        *value = number(token(line, &at, delimiter), *value);
        if (waved) {
            *waved = wave(line, at);
        }
    };
    if (keyword == "DEPTH") {
        valued(&p->depth, &p->depthWave, ' ');
    } else if (keyword == "TEMPERATURE") {
        valued(&p->temperature, &p->temperatureWave, ' ');
    } else if (keyword == "WIND_DIRECTION") {
        valued(&p->windDirection, &p->windDirectionWave, kDegree);
    } else if (keyword == "WIND_SPEED") {
        valued(&p->windSpeed, &p->windSpeedWave, ' ');
    } else if (keyword == "HEADING") {
        p->heading = static_cast<int16_t>(whole(token(line, &at, kDegree), INT16_MIN, INT16_MAX, p->heading));
    } else if (keyword == "SHIP_SPEED") {
        valued(&p->speed, nullptr, ' ');
    } else if (keyword == "MAGNETIC_VARIATION") {
        valued(&p->variation, nullptr, kDegree);
        token(line, &at, ' ');
        std::string letter = token(line, &at, ' ');
        p->variationLetter = letter.empty() ? ' ' : letter[0];
        p->variationWave = wave(line, at);
    } else if (keyword == "CONTINUE") {
        p->duration = whole(token(line, &at, ' '), 0, INT32_MAX, 0);
        p->continueFlag = 1;
        return true;
    } else if (keyword == "RESTART") {
        p->restartFlag = 1;
        return true;
    }
    return false;
}

// Reads one block from the reader; the parameters keep what it does not set.
void readBlock(LineReader* reader, DcParameters* p)
{
    // Cleared for each block, so both stay 0 when the file ends before CONTINUE or RESTART.
    p->continueFlag = 0;
    p->restartFlag = 0;
    std::string line;
    while (reader->Line(&line)) {
        if (blockLine(line, p)) {
            return;
        }
    }
}

} // namespace

// Up to the first block the lines are known by their place, not their label, so their order must
// not change. The defaults set first stand when the file cannot be opened; true needs a first
// block ended by CONTINUE.
bool dc_ReadConfig(DcConfig* config, DcParameters* parameters)
{
    *config = DcConfig{};
    *parameters = DcParameters{};
    config->start = DcFix{0, 0.0, 'N', 0, 0.0, 'E', 1, 1, 0, 0, 0, 0};
    LineReader reader;
    if (!openAt(&reader, 0)) {
        closeReader(&reader);
        return false;
    }
    std::string line;
    reader.Skip(kHeaderLines);
    reader.Line(&line);
    config->logOn = line == "LOG ON" ? 1 : 0;
    reader.Skip(1);
    for (int32_t& on : config->sentences) {
        reader.Line(&line);
        // The length test must come first: substr throws when the column lies past the end of the
        // line.
        on = line.size() > kSentenceSwitchColumn && line.substr(kSentenceSwitchColumn) == "ON" ? 1 : 0;
    }
    reader.Skip(1);
    DcFix& start = config->start;
    reader.Line(&line);
    // 89 here and 179 below, with minutes under 60, keep the position below 90 and 180 degrees.
    angle(line, 89, 'N', 'S', &start.latDegrees, &start.latMinutes, &start.latHemisphere);
    reader.Line(&line);
    angle(line, 179, 'E', 'W', &start.lonDegrees, &start.lonMinutes, &start.lonHemisphere);
    reader.Line(&line);
    startDate(line, &start);
    reader.Line(&line);
    startTime(line, &start);
    reader.Skip(1);
    // Taken before readBlock moves the offset; this is where a RESTART goes back to.
    config->firstBlock = reader.offset;
    readBlock(&reader, parameters);
    config->nextBlock = reader.offset;
    closeReader(&reader);
    return parameters->continueFlag == 1;
}

// Reopens the file at nextBlock and then moves nextBlock past what was read. The parameters carry
// over from block to block, also across a RESTART, so a value the first block omits does not
// return to its default.
void dc_ReadBlock(DcConfig* config, DcParameters* parameters)
{
    LineReader reader;
    if (openAt(&reader, config->nextBlock)) {
        readBlock(&reader, parameters);
        config->nextBlock = reader.offset;
    } else {
        parameters->continueFlag = 0;
        parameters->restartFlag = 0;
    }
    closeReader(&reader);
    // readBlock clears restartFlag again, so after a restart the caller sees the CONTINUE of the
    // first block. The flag stays 1 if the file cannot be opened at that block.
    if (parameters->restartFlag) {
        // Once: a first block always ends with CONTINUE.
        config->nextBlock = config->firstBlock;
        if (openAt(&reader, config->nextBlock)) {
            readBlock(&reader, parameters);
            config->nextBlock = reader.offset;
        }
        closeReader(&reader);
    }
}
