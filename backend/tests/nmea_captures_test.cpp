// Recorded receiver output and built noisy streams through the input and
// output tasks. What reaches the back end's database is checked against a
// reading of the same lines written here, apart from the library: the
// framing rules, the decode modes and the GSV groups as the input task
// applies them.
#include "backend/nm_nmea.h"
#include "backend/tests/nmea_sentences.h"
#include "backend/tests/nmea_task_fixture.h"
#include "tools/sandbox/feeder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The most characters one read gives. Of a longer line only this much is judged; the remainder is
// not treated as a further read by the model.
constexpr size_t kReadLength = 120;

// The fields of a sentence body: a field of 50 characters is closed by the
// next character, which is lost.
std::vector<std::string> fieldsOf(const std::string& body)
{
    std::vector<std::string> fields(1);
    for (char c : body) {
        // A run of 55 digits gives a field of 50, loses the 51st character and puts the last 4 in
        // a field of their own, so all later fields move up by one index.
        if (c == ',' || fields.back().size() == 50) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number of up to nine digits, -1 otherwise.
int toInt(const std::string& text)
{
    // Decimals are cut off, not rounded, and a minus sign makes the result -1. The limit of nine
    // digits keeps std::stoi from overflowing and throwing.
    std::string digits = text.substr(0, text.find('.'));
    return allDigits(digits) && digits.size() <= 9 ? std::stoi(digits) : -1;
}

bool validDdmmyy(const std::string& text)
{
    if (text.size() != 6 || !allDigits(text)) {
        return false;
    }
    int day = std::stoi(text.substr(0, 2));
    int month = std::stoi(text.substr(2, 2));
    // The length of the month is not looked at: 310298 passes.
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// An optional minus, at least one digit, then perhaps a point with or without decimals. So "0." is
// a number, while ".5", "+5" and "-" are not.
bool isNumber(const std::string& field)
{
    size_t i = field.size() > 0 && field[0] == '-' ? 1 : 0;
    size_t digits = 0;
    while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) {
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) {
            ++i;
        }
    }
    return i == field.size();
}

// A value and its status as the database should hold it.
template <class T>
struct Item {
    KtxStatus status = NM_NEVER_RECEIVED;
    T value{};

    // A refused or empty field changes the status alone, and the last valid value stays. The
    // caller works out v before the call, even for an empty field, so it must guard its
    // conversions.
    void Set(const std::string& field, bool valid, T v)
    {
        status = field.empty() ? NM_NO_DATA : valid ? NM_VALID : NM_INVALID;
        if (status == NM_VALID) {
            value = v;
        }
    }
};

struct Position {
    double latitude;
    double longitude;
};

struct Satellite {
    bool valid = false;
    int prn = 0;
};

struct Expected {
    Item<Position> position;
    Item<int> fixTime;  // hhmmss
    Item<double> knots;
    Item<double> course;
    Item<char> quality;
    Item<double> hdop;
    Item<int> satellitesInUse;
    Item<int> date;  // ddmmyy
    // Set when the first complete GSV group arrives and not cleared again, as later incomplete
    // groups leave the published one standing.
    bool haveSatellites = false;
    int inView = 0;
    Satellite satellites[NM_SATELLITES];
};

// The body of an accepted sentence ("GPGGA,..." without '$' and checksum),
// or empty: the input task's framing rules over what one read gives.
std::string acceptedBody(std::string text)
{
    text.resize(std::min(text.size(), kReadLength));
    size_t dollar = text.find('$');
    // Up to three stray characters may come before the '$'; with more, the line is dropped.
    if (dollar == std::string::npos || dollar > 3) {
        return "";
    }
    std::string s = text.substr(dollar);
    unsigned sum = 0;
    for (size_t p = 1; p < 82 && p < s.size(); ++p) {
        if (s[p] == '*') {
            unsigned given = 0;
            // A '*' at index 77 is the last that fits, since 77 + 5 makes 82 characters with the
            // line end. The size test must come first, as it keeps the later accesses in range.
            // "%2x" is content with a single hex digit, so the second one is checked on its own.
            if (p > 77 || s.size() < p + 5 || s.compare(p + 3, 2, "\r\n") != 0 ||
                std::sscanf(s.substr(p + 1, 2).c_str(), "%2x", &given) != 1 || given != sum ||
                !std::isxdigit(static_cast<unsigned char>(s[p + 2]))) {
                return "";
            }
            return s.substr(1, p - 1);
        }
        if (s[p] == '\r') {
            // A line that ends without any '*' is taken unchecked, within the same total: a CR at
            // index 80 and its LF make 82 characters.
            return p <= 80 && p + 1 < s.size() && s[p + 1] == '\n' ? s.substr(1, p - 1) : "";
        }
        sum ^= static_cast<unsigned char>(s[p]);
    }
    // Neither a '*' nor a CR turned up within the allowed length, or the text ended first.
    return "";
}

bool timeField(const std::string& f, int* packed)
{
    // Six digits, then nothing or a point with decimals.
    if (f.size() < 6 || !isNumber(f) || f[0] == '-' || (f.size() > 6 && f[6] != '.')) {
        return false;
    }
    // Catches a point among the first six characters: "1234.5" has the right length and is a
    // number, but not a time.
    if (!allDigits(f.substr(0, 6))) {
        return false;
    }
    // Leading zeros vanish in the packed form: 001053.00 becomes 1053, which the divisions split
    // into 0, 10 and 53. The value is stored before the range check, so it counts only when the
    // result is true.
    int v = std::stoi(f.substr(0, 6));
    *packed = v;
    return v / 10000 < 24 && v / 100 % 100 < 60 && v % 100 < 60;
}

// Splits dddmm.mmm into degrees: 3751.65 gives 37 whole degrees and 51.65 minutes, so 37 + 51.65 /
// 60, about 37.8608.
double degreesOf(double v) { return std::floor(v / 100) + (v - std::floor(v / 100) * 100) / 60; }

// The index at is that of the latitude; its letter, the longitude and the longitude's letter
// follow. The caller gives the highest whole degree of longitude for its sentence: 180 for RMC,
// 179 for GGA and GLL.
void position(Expected& e, const std::vector<std::string>& f, size_t at, int maxLongitude)
{
    const std::string& lat = f[at];
    const std::string& lon = f[at + 2];
    // One missing part, or a hemisphere field that is not a single character, makes the whole
    // position absent rather than invalid.
    if (lat.empty() || lon.empty() || f[at + 1].size() != 1 || f[at + 3].size() != 1) {
        e.position.status = NM_NO_DATA;
        return;
    }
    bool valid = isNumber(lat) && isNumber(lon);
    double a = valid ? std::stod(lat) : 0;
    double o = valid ? std::stod(lon) : 0;
    // Whole degrees up to 89 shut out a latitude of exactly 90. Where 180 whole degrees are let
    // through, the test on degreesOf leaves 18000.000 as the only such longitude.
    valid = valid && a >= 0 && o >= 0 && std::floor(a / 100) <= 89 && std::floor(o / 100) <= maxLongitude &&
            degreesOf(o) <= 180 && a - std::floor(a / 100) * 100 < 60 && o - std::floor(o / 100) * 100 < 60 &&
            (f[at + 1] == "N" || f[at + 1] == "S") && (f[at + 3] == "E" || f[at + 3] == "W");
    Position p{degreesOf(a) * (f[at + 1] == "S" ? -1 : 1), degreesOf(o) * (f[at + 3] == "W" ? -1 : 1)};
    e.position.status = valid ? NM_VALID : NM_INVALID;
    if (valid) {
        e.position.value = p;
    }
}

void fixTime(Expected& e, const std::string& f)
{
    int packed = 0;
    bool valid = timeField(f, &packed);
    e.fixTime.Set(f, valid, packed);
}

// The lower bound is included and the upper one is not, so a course of 360.0 is invalid. Text that
// is no number becomes -1e300, which lies below each low used here.
void number(Item<double>& item, const std::string& f, double low, double high)
{
    double v = isNumber(f) ? std::stod(f) : -1e300;
    item.Set(f, v >= low && v < high, v);
}

// The group of GSV sentences being gathered (GPS and GLONASS share it).
struct Group {
    int total = 0;
    int number = 0;
    int kept = 0;
    int filled = 0;
    Satellite entries[NM_SATELLITES];
};

void gsv(Expected& e, Group& g, const std::vector<std::string>& f)
{
    // Stores the field as a whole number and tells whether it is in range; text that is no number
    // becomes -1 and fails.
    auto header = [&](size_t i, int low, int high, int* out) {
        *out = isNumber(f[i]) ? toInt(f[i]) : -1;
        return *out >= low && *out <= high;
    };
    int total = 0;
    int number = 0;
    int inView = 0;
    if (f.size() < 4 || !header(1, 1, 9, &total) || !header(2, 1, 9, &number) || !header(3, 0, 99, &inView)) {
        return;
    }
    const int kept = std::min(inView, NM_SATELLITES);
    // The first sentence drops whatever was gathered before, finished or not.
    if (number == 1) {
        g = Group{};
        g.total = total;
        g.kept = kept;
    } else if (number != g.number + 1 || total != g.total || kept != g.kept) {
        return;
    }
    g.number = number;
    // Only the last sentence may hold fewer than four satellites: with 5 in view the second holds
    // 5 % 4 = 1. A remainder of 0 means a full sentence.
    const int blocks = number == total && inView % 4 != 0 ? inView % 4 : 4;
    for (int b = 0; b < blocks && g.filled < g.kept; ++b) {
        size_t at = 4 + 4 * static_cast<size_t>(b);
        // Fields past the end read as empty, so a shortened block makes an invalid satellite and
        // not an access out of range.
        auto field = [&](size_t i) { return at + i < f.size() ? f[at + i] : std::string(); };
        // An invalid satellite still uses up its slot, so the ones after it keep their places.
        Satellite& s = g.entries[g.filled++];
        // The fourth field of a block is not examined: a satellite without it is still valid.
        s.valid = isNumber(field(0)) && isNumber(field(1)) && isNumber(field(2));
        s.prn = s.valid ? toInt(field(0)) : 0;
    }
    // Until the last sentence has come and every slot is filled, the database keeps the earlier
    // group. Two sentences announcing 12 satellites fill 8 and are not published.
    if (number == total && g.filled == g.kept) {
        e.haveSatellites = true;
        e.inView = g.kept;
        std::copy(std::begin(g.entries), std::end(g.entries), e.satellites);
    }
}

// Reads the lines as the input task does, with the GPS switched on and no
// time-out passing, and gives what the back end's database should hold.
Expected expectedFrom(const std::vector<std::string>& lines)
{
    Expected e;
    Group group;
    // Both flags stay set once the sentence has been seen, whatever its fields held. From then on
    // GLL is ignored after either sentence, and VTG after an RMC.
    bool rmc = false;
    bool gga = false;
    for (const std::string& line : lines) {
        std::string body = acceptedBody(line);
        if (body.size() < 5) {
            continue;
        }
        // The two characters before the formatter are skipped, so GPRMC and GNRMC are treated
        // alike.
        const std::string formatter = body.substr(2, 3);
        std::vector<std::string> f = fieldsOf(body);
        // Pads short sentences with empty fields, so that the fixed indexes below, up to 19 for
        // the last GSV block, exist even in a cut line.
        f.resize(std::max<size_t>(f.size(), 20));
        if (formatter == "GGA") {
            gga = true;
            // The quality field is left out of this test: a GGA with a quality of 0 and nothing
            // else still leaves the quality without data.
            if (f[1].empty() && f[2].empty() && f[4].empty() && f[7].empty() && f[8].empty() && f[9].empty() &&
                f[13].empty() && f[14].empty()) {
                e.position.status = e.fixTime.status = e.quality.status = e.satellitesInUse.status =
                    e.hdop.status = NM_NO_DATA;
                continue;
            }
            fixTime(e, f[1]);
            position(e, f, 2, 179);
            e.quality.Set(f[6], f[6].size() == 1 && f[6][0] >= '0' && f[6][0] <= '8', f[6].empty() ? 0 : f[6][0]);
            // More than one character counts as no data, replacing the NM_INVALID that Set has
            // just given.
            if (f[6].size() > 1) {
                e.quality.status = NM_NO_DATA;
            }
            int used = isNumber(f[7]) ? toInt(f[7]) : -1;
            e.satellitesInUse.Set(f[7], used >= 0 && used <= 12, used);
            number(e.hdop, f[8], 0, 1e300);
        } else if (formatter == "RMC") {
            rmc = true;
            fixTime(e, f[1]);
            position(e, f, 3, 180);
            number(e.knots, f[7], 0, 1e300);
            number(e.course, f[8], 0, 360);
            bool date = validDdmmyy(f[9]);
            // The conversion is guarded because the argument is evaluated before Set looks at the
            // validity, and std::stoi would throw on an empty field.
            e.date.Set(f[9], date, date ? std::stoi(f[9]) : 0);
        } else if (formatter == "GLL" && !rmc && !gga) {
            position(e, f, 1, 179);
            fixTime(e, f[5]);
        } else if (formatter == "VTG" && !rmc) {
            if (f[1].empty() && f[3].empty() && f[5].empty() && f[7].empty()) {
                e.course.status = e.knots.status = NM_NO_DATA;
                continue;
            }
            number(e.course, f[1], 0, 360);
            // The number alone is not enough; without its T the course is invalid, though the
            // value has already been taken over.
            if (e.course.status == NM_VALID && f[2] != "T") {
                e.course.status = NM_INVALID;
            }
            // Knots are preferred, and km/h serve only when the knots or their unit are unusable.
            if (!f[5].empty() && f[6] == "N" && isNumber(f[5]) && std::stod(f[5]) >= 0) {
                e.knots.Set(f[5], true, std::stod(f[5]));
            } else if (!f[7].empty() && f[8] == "K" && isNumber(f[7]) && std::stod(f[7]) >= 0) {
                // The divisor is a float widened to double. Dividing by the double 1.852 would
                // differ by far more than EXPECT_DOUBLE_EQ in Check allows.
                e.knots.Set(f[7], true, std::stod(f[7]) / 1.852f);
            } else {
                // With no usable speed, a value that came with a one-character unit makes the item
                // invalid; otherwise there was no data.
                e.knots.status = (!f[5].empty() && f[6].size() == 1) || (!f[7].empty() && f[8].size() == 1)
                                     ? NM_INVALID
                                     : NM_NO_DATA;
            }
        } else if (formatter == "ZDA") {
            if (!f[2].empty() && !f[3].empty() && !f[4].empty()) {
                // Brings the three fields to the form RMC uses: 13, 09 and 1998 give 130998. A
                // year that is not four characters long adds nothing.
                std::string ddmmyy = f[2] + f[3] + (f[4].size() == 4 ? f[4].substr(2) : "");
                bool valid = validDdmmyy(ddmmyy) && toInt(f[4]) > 0;
                e.date.Set(ddmmyy, valid, valid ? std::stoi(ddmmyy) : 0);
            } else {
                e.date.status = NM_NO_DATA;
            }
        } else if (formatter == "GSA") {
            bool good = (f[1] == "A" || f[1] == "M") && f[2].size() == 1 && f[2][0] >= '1' && f[2][0] <= '3';
            // The twelve satellite fields may be empty but not negative or other text; one bad
            // field costs the sentence its HDOP.
            for (size_t i = 3; good && i <= 14; ++i) {
                good = f[i].empty() || (isNumber(f[i]) && f[i][0] != '-');
            }
            if (good) {
                number(e.hdop, f[16], 0, 1e300);
            } else {
                e.hdop.status = NM_NO_DATA;
            }
        } else if (formatter == "GSV") {
            gsv(e, group, f);
        }
    }
    return e;
}

std::string readCapture(const std::string& name)
{
    // Opened as binary so that each CR reaches the framing rules unchanged. A file that cannot be
    // opened gives an empty string, which the Capture test asserts against.
    std::ifstream in(std::string(K5_TEST_SOURCE_DIR) + "/data/nmea/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a stream as the port delivers them, each with its line feed.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last piece without a line feed is kept as it is.
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

class NmeaStreams : public NmeaTasks {
protected:
    // Feeds the stream with the GPS on, then one more sentence after 50
    // ticks so that the last of the stream reach the back end's database.
    void Run(const std::string& stream)
    {
        // The tasks must run and the GPS be on before the stream is fed, since expectedFrom
        // assumes both from the first line.
        StartTasks();
        GpsOn();
        FeedLines(stream);
        host_AdvanceClock(TXI_EVENT_INTERVAL + 1);
        // MTW is none of the formatters that expectedFrom knows, so this extra sentence does not
        // touch an item that Check compares.
        Feed(Nmea("$IIMTW,12.5,C"));
        Output(TakeEvents());
    }

    // Position, speed, course, HDOP and the satellites in use are compared whatever their status,
    // because an item keeps its last valid value after a refusal. Quality and date are compared
    // only while valid.
    void Check(const Expected& e)
    {
        const NmeaDatabase& db = Backend();
        EXPECT_EQ(db.position.status, e.position.status);
        EXPECT_NEAR(Value(db.position.latitude), e.position.value.latitude, 1e-9);
        EXPECT_NEAR(Value(db.position.longitude), e.position.value.longitude, 1e-9);
        EXPECT_EQ(db.fixTime.status, e.fixTime.status);
        if (e.fixTime.status != NM_NEVER_RECEIVED) {
            // Packed like the model's time: 8 hours, 18 minutes and 39 seconds give 81839.
            EXPECT_EQ(db.fixTime.value.hours * 10000 + db.fixTime.value.minutes * 100 + db.fixTime.value.seconds,
                      e.fixTime.value);
        }
        EXPECT_EQ(db.sog.status, e.knots.status);
        EXPECT_DOUBLE_EQ(Value(db.sog.knots), e.knots.value);
        EXPECT_EQ(db.trueCog.status, e.course.status);
        EXPECT_DOUBLE_EQ(Value(db.trueCog.value), e.course.value);
        EXPECT_EQ(db.gpsQuality.status, e.quality.status);
        if (e.quality.status == NM_VALID) {
            EXPECT_EQ(db.gpsQuality.value, e.quality.value);
        }
        EXPECT_EQ(db.hdop.status, e.hdop.status);
        EXPECT_DOUBLE_EQ(Value(db.hdop.value), e.hdop.value);
        EXPECT_EQ(db.satellitesInUse.status, e.satellitesInUse.status);
        EXPECT_EQ(db.satellitesInUse.value, e.satellitesInUse.value);
        EXPECT_EQ(db.utcDate.status, e.date.status);
        if (e.date.status == NM_VALID) {
            EXPECT_EQ(db.utcDate.value.day * 10000 + db.utcDate.value.month * 100 + db.utcDate.value.year,
                      e.date.value);
        }
        const NmSatellitesInView& view = db.satellitesInView;
        if (!e.haveSatellites) {
            EXPECT_EQ(view.entries[0].status, NM_NEVER_RECEIVED);
            return;
        }
        EXPECT_EQ(view.inView, e.inView);
        EXPECT_EQ(view.filled, e.inView);
        for (int i = 0; i < NM_SATELLITES; ++i) {
            // Slots past the number in view must not be valid either, so remains of a larger group
            // would be noticed.
            bool valid = i < e.inView && e.satellites[i].valid;
            EXPECT_EQ(view.entries[i].status == NM_VALID, valid) << "satellite " << i;
            if (valid) {
                EXPECT_EQ(view.entries[i].prn, e.satellites[i].prn) << "satellite " << i;
            }
        }
    }
};

class Capture : public NmeaStreams, public ::testing::WithParamInterface<const char*> {};

TEST_P(Capture, ReachesTheBackEndAsItsSentencesSay)
{
    const std::string stream = readCapture(GetParam());
    ASSERT_FALSE(stream.empty()) << GetParam();
    Run(stream);
    Expected e = expectedFrom(linesOf(stream));
    // Every capture has a fix and satellites in it.
    EXPECT_EQ(e.position.status, NM_VALID);
    // Together with the position check, this keeps the comparison from passing just because both
    // sides refused everything.
    EXPECT_TRUE(e.haveSatellites);
    Check(e);
}

INSTANTIATE_TEST_SUITE_P(Receivers, Capture,
                         ::testing::Values("bu353s4.log", "garmin25lp.log", "gpslim236.log", "haicom-305N.log",
                                           "mt3339.log", "sirfstarv-nmea.log", "ublox-8.log", "ublox-lea-5h.log"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             // Test names take letters, digits and underscores: haicom-305N.log
                             // becomes haicom_305N. The loop stops only at a point, so each file
                             // name in the list needs one.
                             for (const char* c = info.param; *c != '.'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// The PC run's feed on a loaded machine: the input task has fallen behind
// until the terminal is full. Read from then on, with the feed going on,
// every line is whole: the buffer never fills, and the capture's position
// reaches the input page.
TEST_F(NmeaStreams, AFullTerminalFedByTheRunCommandIsReadLineByLine)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(sandbox_ReadNmeaLines(std::string(K5_TEST_SOURCE_DIR) + "/data/nmea/bu353s4.log", &lines));
    SandboxFeeder feeder(serialMaster_, terminal_, lines, 0);
    StartTasks();
    // Nothing reads the terminal in this loop, so it fills up. The limit on turns ends the test if
    // it never does.
    for (int turn = 0; feeder.Feed() != SandboxFeed::Short; ++turn) {
        ASSERT_LT(turn, 100000) << "the terminal never filled";
    }
    const size_t unread = feeder.LinesSent();
    GpsOn();
    ::testing::internal::CaptureStdout();
    // As many cycles as there are lines waiting, plus one more pass of the capture. After each
    // cycle the feeder tops the terminal up until a line no longer fits whole, which keeps it near
    // full throughout.
    for (size_t i = 0; i < unread + lines.size(); ++i) {
        txi_Cycle(&input_);
        while (feeder.Feed() == SandboxFeed::Whole) {
        }
    }
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(console.find("ERR_SD_BUFFER_FULL"), std::string::npos) << console;
    // 3747.087 S 17518.894 E, moving by a few metres.
    ASSERT_EQ(Input().position.status, NM_VALID);
    // 1e-5 degrees of latitude is about one metre; the wider longitude tolerance is roughly nine
    // metres at this latitude.
    EXPECT_NEAR(Value(Input().position.latitude), -(37 + 47.0875 / 60), 1e-5);
    EXPECT_NEAR(Value(Input().position.longitude), 175 + 18.8938 / 60, 1e-4);
}

TEST_F(NmeaStreams, TheCapturesRefuseWhatTheRulesRefuse)
{
    // Every GGA of this receiver is 82 characters long: none is taken.
    Run(readCapture("mt3339.log"));
    // A sentence refused by the framing leaves its items as never received, unlike a refused
    // field, which would mark them invalid or without data.
    EXPECT_EQ(Backend().gpsQuality.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Backend().satellitesInUse.status, NM_NEVER_RECEIVED);
    EXPECT_EQ(Backend().position.status, NM_VALID);  // from the RMC sentences
}

TEST_F(NmeaStreams, ACutLastLineIsTakenWithoutChecksum)
{
    std::string stream = readCapture("ublox-8.log");
    std::vector<std::string> lines = linesOf(stream);
    // Pins the end of the capture, as the values expected below are read off this very line.
    ASSERT_EQ(lines.back(), "$GNRMC,001053.00,A,4404.14083,N,12118.85886,W,0.\r\n");
    Run(stream);
    EXPECT_EQ(Backend().fixTime.value.seconds, 53);
    EXPECT_NEAR(Value(Backend().position.latitude), 44 + 4.14083 / 60, 1e-9);
    // The speed field was cut to "0.", which still counts as a number.
    EXPECT_EQ(Value(Backend().sog.knots), 0.0);
    // The course field is missing altogether, so it is without data and not invalid.
    EXPECT_EQ(Backend().trueCog.status, NM_NO_DATA);
}

TEST_F(NmeaStreams, NoiseIsRefusedAndNeverWritesOutsideAField)
{
    std::string binary;
    // 73 is odd, so the 200 values differ from each other before the two replacements. The first
    // four are 11, 84, 157 and 230, none of them a '$', so the model refuses the line.
    for (int i = 0; i < 200; ++i) {
        // Neither a line end nor a NUL byte, which the line discipline takes as a control.
        const char c = static_cast<char>((i * 73 + 11) % 256);
        binary += c == '\n' || c == '\0' ? 'x' : c;
    }
    // The times tell the sentences apart: second 37 belongs to the bad checksum, 38 to the cut
    // line and 39 to the last good RMC, whose values must stand at the end.
    const std::string lines[] = {
        Nmea("$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E"),
        Nmea("$GPGGA,081836,3751.65,S,14507.36,E,1,08,0.9,545.4,M,46.9,M,,"),
        "$GPGGA,081837,3751.70,S,14507.36,E,1,08,0.9,545.4,M,46.9,M,,*00\r\n",  // bad checksum
        "$GPGGA,081838,3751.\r\n",                                              // cut: no data for the position
        Nmea("$GPGSA,A,3,,,,,,,,,,,,,,,"),                                       // empty fields
        Nmea("$GPTXT,01,01,02,ANTSTATUS=OK"),                                    // unknown
        Nmea("$GPZDA," + std::string(55, '1') + ",13,09,1998"),                  // field over 50 characters
        binary + "\r\n",                                                         // longer than a read
        Nmea("$GPRMC,081839,A,3751.80,S,14507.36,E,003.5,090.0,130998,011.3,E"),
        std::string("\r\n") + "\x01\x02$$$***\r\n",
        Nmea("$GPGSV,2,1,05,01,10,100,10,02,20,200,20,03,30,300,30,04,40,040,40"),
        Nmea("$GPGSV,2,2,05,05,50,050,"),
        Nmea("$GPGSV,2,2,05,06,60,060,60"),  // out of its group
    };
    std::string stream;
    for (const std::string& line : lines) {
        stream += line;
    }
    Run(stream);
    Expected e = expectedFrom(linesOf(stream));
    Check(e);
    // These repeat the main results as plain values, so that a mistake in expectedFrom shared with
    // the library would still show. The cut line ends within the latitude, which leaves quality
    // and satellites in use empty.
    EXPECT_EQ(Backend().gpsQuality.status, NM_NO_DATA) << "from the cut GGA";
    EXPECT_EQ(Backend().satellitesInUse.status, NM_NO_DATA);
    EXPECT_NEAR(Value(Backend().position.latitude), -(37 + 51.8 / 60), 1e-9);
    EXPECT_EQ(Backend().fixTime.value.seconds, 39);
    EXPECT_EQ(Value(Backend().sog.knots), 3.5);
    EXPECT_EQ(Backend().hdop.status, NM_NO_DATA);
    // The time of the overlong ZDA is not part of Expected, so this is its only check.
    EXPECT_EQ(Backend().utcTime.status, NM_INVALID);
    EXPECT_EQ(Backend().satellitesInView.inView, 5);
    // The second sentence's only satellite is kept although its last field is empty, and the stray
    // 2 of 2 with number 6 has not replaced it.
    EXPECT_EQ(Backend().satellitesInView.entries[4].prn, 5);

    // Nothing beyond the items changed: the reserved items, the targets and
    // the input page's sensor block are as they started.
    NmeaDatabasePage fresh;
    // A page initialised in the same way serves as the baseline for the byte comparisons.
    nm_InitStruct(&fresh.nmea);
    sb_InitStruct(&fresh.sensor);
    // The comparisons rest on the order of the members in NmeaDatabase: one added after
    // reserved13, or between reserved2 and maxDepthRange, falls into the compared ranges and must
    // then stay untouched by this stream.
    const size_t tail = offsetof(NmeaDatabase, reserved13);
    for (const NmeaDatabasePage* page : {&Page(KTX_PAGE_NMEA_INPUT1), &Page(KTX_PAGE_NMEA_BKEND_DB)}) {
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&page->nmea) + tail,
                              reinterpret_cast<const char*>(&fresh.nmea) + tail, sizeof(NmeaDatabase) - tail),
                  0);
        EXPECT_EQ(std::memcmp(&page->nmea.reserved2, &fresh.nmea.reserved2,
                              offsetof(NmeaDatabase, maxDepthRange) - offsetof(NmeaDatabase, reserved2)),
                  0);
    }
    EXPECT_EQ(std::memcmp(&Page(KTX_PAGE_NMEA_INPUT1).sensor, &fresh.sensor, sizeof fresh.sensor), 0);
    EXPECT_EQ(Read("/dev/tty0"), "");
}

} // namespace
