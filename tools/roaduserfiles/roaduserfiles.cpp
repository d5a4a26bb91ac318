/*
 * Builds the bytes of a road program's user files in memory: setup, route, route information,
 * recent, address, avoid and marker lists, trip logs and version files. Each builder appends
 * fields in file order through the small put helpers, low byte first, or formats text. The sample
 * functions supply fixed input, which SampleFiles turns into named sound files. DamagedFiles
 * starts largely from the same samples and cuts, overwrites or overfills them at fixed byte
 * positions, so a changed sample text can move the field that a damage is meant to hit.
 * RevisionFiles does the like for version files.
 */
#include "tools/roaduserfiles/roaduserfiles.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace roaduserfiles {

namespace {

// The length of a setup file, used to size the overlong sample. Setup doesn't check it, so a field
// added there needs a change here too.
constexpr size_t kSetupSize = 264;
// Two short and four long fields make a route-information record of 2 * 12 + 4 * 128 = 536 bytes.
constexpr size_t kShortText = 12;
constexpr size_t kLongText = 128;

void put8(Bytes& out, uint8_t v) { out.push_back(v); }

// Low byte first: 0x1234 is written as 34 12.
void put16(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// Negative values go out in two's complement, so -1 becomes four FF bytes.
void puts32(Bytes& out, int32_t v) { put32(out, static_cast<uint32_t>(v)); }

// The text in a field of the size: cut, padded with zeros.
void putText(Bytes& out, const std::string& text, size_t size)
{
    // A text that fills the field leaves no closing zero; one of 12 or more bytes in a 12-byte
    // field ends without one.
    for (size_t i = 0; i < size; ++i) {
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
}

Bytes cut(Bytes bytes, size_t size)
{
    // The minimum keeps resize from growing a shorter input with zeros.
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

// This overload writes a 16-bit length and then the characters, with no terminator: "ab" gives 02
// 00 61 62, and an empty text two zero bytes. The length must fit 16 bits.
void putText(Bytes& out, const std::string& s)
{
    put16(out, static_cast<uint16_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

} // namespace

// Writes the structure field by field, so the order of the calls is the file layout and the
// compiler's padding plays no part. Reserved and spare fields are written too, because leaving one
// out would shift all that follows.
Bytes Setup(const SetupFile& s)
{
    Bytes out;
    // Values block.
    puts32(out, s.carRouteOption);
    for (int32_t option : s.options) {
        puts32(out, option);
    }
    puts32(out, s.hikingRouteLevel);
    puts32(out, s.cyclingRouteLevel);
    puts32(out, s.skiRouteLevel);
    puts32(out, s.carRouteLevel);
    puts32(out, s.walkRouteLevel);
    puts32(out, s.spare);
    // Speeds are signed 16-bit values whose bit pattern is kept, so -40 is stored as D8 FF.
    for (int16_t speed : s.roadClassSpeed) {
        put16(out, static_cast<uint16_t>(speed));
    }
    put16(out, static_cast<uint16_t>(s.safeSpeed));
    put8(out, s.viewValue);
    put8(out, s.valuesLastByte);
    // Display block.
    put8(out, s.night);
    put8(out, s.display1);
    put8(out, s.chartRotation);
    put8(out, s.presentation);
    put8(out, s.helpBars);
    for (uint8_t b : s.displayReserved) {
        put8(out, b);
    }
    puts32(out, s.keyboardType);
    puts32(out, s.backlight);
    puts32(out, s.level2);
    put8(out, s.viewFlag);
    for (uint8_t b : s.displayLastBytes) {
        put8(out, b);
    }
    for (uint32_t word : s.reserved) {
        put32(out, word);
    }
    // Units block.
    put32(out, s.timeSetting);
    // The time word, the zone and the reserved half fill 8 bytes, so the three words after them
    // stay on 4-byte steps within the block.
    put16(out, static_cast<uint16_t>(s.timeZoneMinutes));
    put16(out, s.unitsReserved);
    puts32(out, s.distanceUnits);
    puts32(out, s.bearing);
    puts32(out, s.language);
    // Other-settings block.
    put16(out, static_cast<uint16_t>(s.gpsMode));
    // Together with the 16-bit mode before them, these fields up to otherReserved take 8 bytes,
    // which puts otherWord8 at 8 and otherWord12 at 12 in the block.
    put8(out, s.otherByte2);
    put8(out, s.batterySaving);
    put8(out, s.otherByte4);
    put8(out, s.otherByte5);
    put16(out, s.otherReserved);
    puts32(out, s.otherWord8);
    puts32(out, s.otherWord12);
    for (int32_t word : s.infoWindows) {
        puts32(out, word);
    }
    for (uint8_t b : s.window44) {
        put8(out, b);
    }
    for (int32_t flag : s.displayOptions) {
        puts32(out, flag);
    }
    // The travel mode is the last word of the file, so even a small cut at the end damages it.
    puts32(out, s.travelMode);
    return out;
}

// Everything but the mode keeps the defaults of SetupFile. The mode isn't checked, which lets
// DamagedFiles ask for values such as 9 or -1.
SetupFile SampleSetup(int32_t travelMode)
{
    SetupFile setup;
    setup.travelMode = travelMode;
    return setup;
}

std::string Route(const std::vector<std::pair<int32_t, int32_t>>& points)
{
    std::string out;
    // The longest line, two numbers of 11 characters with a blank and a line end, takes 24
    // characters and a zero, so 32 are enough.
    char line[32];
    for (const auto& [x, y] : points) {
        std::snprintf(line, sizeof line, "%" PRId32 " %" PRId32 "\n", x, y);
        out += line;
    }
    return out;
}

// A 4-byte header of version and count comes before records of fixed size. statedCount replaces
// only the number in the header, and all records are still written, so the two can be made to
// disagree.
Bytes RouteInfo(uint16_t version, const std::vector<RouteInfoEntry>& records, std::optional<int16_t> statedCount)
{
    Bytes out;
    put16(out, version);
    put16(out, static_cast<uint16_t>(statedCount.value_or(static_cast<int16_t>(records.size()))));
    for (const RouteInfoEntry& r : records) {
        putText(out, r.shortText1, kShortText);
        putText(out, r.placeText, kLongText);
        putText(out, r.nameText, kLongText);
        putText(out, r.nameText2, kLongText);
        putText(out, r.detailText, kLongText);
        putText(out, r.shortText2, kShortText);
    }
    return out;
}

// The second record has an empty first text and is also used alone for the one-record file.
std::vector<RouteInfoEntry> SampleRouteInfo()
{
    return {
        {"12", "Lumezzane", "Via Roma", "", "Corso Milano", "B"},
        {"", "Gardone", "Stazione", "Albergo Sole", "", ""},
    };
}

// There is no count in the file: the entries simply follow one another to the end. Each takes 8
// bytes for the numbers and three length-prefixed texts, at least 14 bytes in all.
Bytes RecentList(const std::vector<RecentEntry>& entries)
{
    Bytes out;
    for (const RecentEntry& e : entries) {
        puts32(out, e.x);
        puts32(out, e.y);
        putText(out, e.text1);
        putText(out, e.text2);
        putText(out, e.text3);
    }
    return out;
}

// Like the recent list this has no count. The older form leaves out the last text, type, and
// nothing in the bytes tells which form was written.
Bytes AddressList(const std::vector<AddressEntry>& records, bool olderForm)
{
    Bytes out;
    for (const AddressEntry& r : records) {
        puts32(out, r.x);
        puts32(out, r.y);
        // The order of this list is the order in the file.
        for (const std::string* s : {&r.country, &r.city, &r.street, &r.houseNumber, &r.streetQualifier, &r.crossing}) {
            putText(out, *s);
        }
        if (!olderForm) {
            putText(out, r.type);
        }
    }
    return out;
}

// The length of the first text, "Valmonte", fixes the position 18 that DamagedFiles overwrites.
std::vector<RecentEntry> SampleRecentList()
{
    return {{10, -20, "Valmonte", "Pista", "Nera"},
            {0, 0, "Borgo", "Rifugio", "Alto"},
            {-300, 400, "Valmonte", "Baita", ""}};
}

std::vector<AddressEntry> SampleAddressList()
{
    return {{1000, 2000, "Italia", "Roma", "Via Appia", "12", "", "Anywhere", "ADDR"},
            {-5, 7, "Italia", "Roma", "Ristorante", "", "", "Da Mario", "POI"},
            {300, -400, "France", "Nice", "Anywhere", "", "Nice Nord", "Anywhere", "ADDR"}};
}

// An entry is a name, a 16-bit count and 4 bytes per id. With statedCount set, the count differs
// from the ids that follow, and a reader that goes by it loses the start of the next entry.
Bytes AvoidList(const std::vector<AvoidEntry>& entries)
{
    Bytes out;
    for (const AvoidEntry& e : entries) {
        putText(out, e.name);
        put16(out, static_cast<uint16_t>(e.statedCount.value_or(static_cast<int16_t>(e.ids.size()))));
        for (const int32_t id : e.ids) {
            puts32(out, id);
        }
    }
    return out;
}

// The first name has 18 characters, so its count lies at 2 + 18 = 20 and the next entry starts at
// 20 + 2 + 4 = 26. A changed name moves both.
std::vector<AvoidEntry> SampleAvoidList()
{
    return {{"Via Roma,Lumezzane", {4711}}, {"A4,Brescia", {120, -7}}, {"", {INT32_MAX}}};
}

// Three 4-byte numbers precede the two texts, so a record's name length lies 12 bytes after its
// start, and a record without texts takes 16 bytes.
Bytes MarkerList(const std::vector<MarkerEntry>& entries)
{
    Bytes out;
    for (const MarkerEntry& e : entries) {
        puts32(out, e.type);
        puts32(out, e.x);
        puts32(out, e.y);
        putText(out, e.name);
        putText(out, e.description);
    }
    return out;
}

// The text ends directly after the number, with no line end.
std::string MarkerCount(int32_t count) { return "[RECENTMARKERCOUNT]\nValue=" + std::to_string(count); }

// The home record must stay first: the sample without a home picks records 1 and 2, and the
// damages count on "Home" and "Via Roma" for their positions.
std::vector<MarkerEntry> SampleMarkerList()
{
    return {{0, 1000, 2000, "Home", "Via Roma"},
            {1, -500, 700, "Lago", "Unnamed Road"},
            {1, INT32_MAX, INT32_MIN, "Rifugio Alto", ""},
            {1, 0, 0, "", ""}};
}

// Overwrites two bytes, low byte first, and leaves the length and all other bytes alone. If the
// field doesn't fit in the input, the bytes come back unchanged, so a wrong offset past the end
// gives an undamaged file.
Bytes WithField16(Bytes bytes, size_t offset, int16_t value)
{
    if (offset + 2 <= bytes.size()) {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[offset + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
    }
    return bytes;
}

// Makes the internal helper available to callers outside this source; a size beyond the end
// changes nothing.
Bytes Cut(Bytes bytes, size_t size) { return cut(std::move(bytes), size); }

// Ten labelled lines come first, then a rule, the column names and another rule, 13 lines in all,
// and the tracks after them. Without tracks only this head is written.
std::string TripLogText(const TripLogHead& head, const std::vector<std::string>& trackLines)
{
    const std::string rule = std::string(91, '*') + "\n";
    auto line = [](const char* label, const std::string& value) {
        char text[160];
        // The label is padded to 20 characters before the colon. The buffer cuts a value that
        // would pass 160 characters, line end included.
        std::snprintf(text, sizeof text, "%-20s:%s\n", label, value.c_str());
        return std::string(text);
    };
    auto integer = [](int64_t value) {
        char text[32];
        // The width 10 is a minimum: 24690 gets five blanks in front, while 99999999999 takes 11
        // characters and makes its line longer.
        std::snprintf(text, sizeof text, "%10lld", static_cast<long long>(value));
        return std::string(text);
    };
    auto speed = [](double value) {
        char text[48];
        // Three decimals in at least 10 characters, so 12.345 gets four blanks in front.
        std::snprintf(text, sizeof text, "%10.3f", value);
        return std::string(text);
    };
    std::string out = line("Date", head.date) + line("Total Travel Time", integer(head.travelTime)) +
                      line("Total Wait Time", integer(head.waitTime)) + line("Total Distance", integer(head.distance)) +
                      line("Average Speed", speed(head.averageSpeed)) + line("Maximum Speed", speed(head.maximumSpeed)) +
                      line("TotalNoOfRecords", integer(head.recordCount)) +
                      line("Maximum Altitude", integer(head.maximumAltitude)) +
                      line("TotalAscentDistance", integer(head.ascent)) +
                      line("TotalDescentDistance", integer(head.descent)) + rule +
                      "Road Name:Type:Distance:Start Time:Time Travelled:Average Speed:Maximum Speed:GPSFixType\n" +
                      rule;
    for (const std::string& track : trackLines) {
        out += track + "\n";
    }
    return out;
}

// The name is joined outside the buffer, so a long name isn't cut; only the numbers and the start
// time must fit 160 characters. The first sample gives "Col du
// Lac,7,3,5200,08:10:00,1800,10.50,14.25,3".
std::string TripLogTrackLine(const std::string& name, int32_t roadId, int32_t type, int32_t distance,
                             const std::string& start, int32_t time, double average, double maximum, char fix)
{
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%s,%d,%3.2f,%3.2f,%c", roadId, type, distance, start.c_str(),
                  time, average, maximum, fix);
    return name + numbers;
}

// Bare 4-byte ids without a header, so the file length is 4 times their number.
Bytes TripLogIds(const std::vector<int32_t>& ids)
{
    Bytes out;
    for (int32_t id : ids) {
        puts32(out, id);
    }
    return out;
}

// The totals agree with SampleTripLogLines: the times 1800 + 2400 + 1500 + 1500 give 7200, the
// distances 5200 + 9490 + 4000 + 6000 give 24690, and 31.5 is the highest maximum. The average is
// 24690 / 7200 * 3.6 = 12.345. Change both functions together.
TripLogHead SampleTripLogHead()
{
    TripLogHead head;
    head.travelTime = 7200;
    head.waitTime = 300;
    head.distance = 24690;
    head.averageSpeed = 12.345;
    head.maximumSpeed = 31.5;
    head.recordCount = 4;
    head.maximumAltitude = 1840;
    head.ascent = 420;
    head.descent = 380;
    return head;
}

// The third line has an empty name and type -1, and it shares its id with the fourth.
std::vector<std::string> SampleTripLogLines()
{
    return {TripLogTrackLine("Col du Lac", 7, 3, 5200, "08:10:00", 1800, 10.5, 14.25, '3'),
            TripLogTrackLine("Chemin des Bois", 8, 0, 9490, "08:40:00", 2400, 14.0, 31.5, '3'),
            TripLogTrackLine("", 9, -1, 4000, "09:20:00", 1500, 9.6, 12.0, '2'),
            TripLogTrackLine("Piste Rouge", 9, 4, 6000, "09:45:00", 1500, 14.4, 20.0, '3')};
}

std::vector<NamedFile> SampleFiles()
{
    std::vector<NamedFile> files;
    const char* modes[] = {"car", "walk", "hiking", "ski", "cycling"};
    // Modes start at 3, so the name index is mode - 3.
    for (int32_t mode = 3; mode <= 7; ++mode) {
        files.push_back({std::string(modes[mode - 3]) + ".dat", Setup(SampleSetup(mode))});
    }
    // A car setup with changed values, among them the largest 16-bit speed and negative ones,
    // which show whether a reader keeps the sign.
    SetupFile night = SampleSetup(3);
    night.night = 1;
    night.carRouteOption = 1;
    night.carRouteLevel = 1;
    night.safeSpeed = -5;
    night.roadClassSpeed[0] = 32767;
    night.roadClassSpeed[7] = -40;
    night.language = 1;
    files.push_back({"night.dat", Setup(night)});
    files.push_back({"CAR_CURR.INI", text(Route({{1000, 2000}, {-1500, 2500}, {3000, -3500}}))});
    // The extremes of a 32-bit number, and a point at zero.
    files.push_back({"WALK_CURR.INI", text(Route({{INT32_MIN, INT32_MAX}, {0, 0}}))});
    files.push_back({"empty.INI", {}});
    files.push_back({"car_routeinfo.rte", RouteInfo(1, SampleRouteInfo())});
    files.push_back({"one_routeinfo.rte", RouteInfo(1, {SampleRouteInfo()[1]})});
    files.push_back({"version7_routeinfo.rte", RouteInfo(7, SampleRouteInfo())});
    // No records still means a 4-byte header with count 0, unlike the empty lists, which have no
    // bytes at all.
    files.push_back({"none_routeinfo.rte", RouteInfo(1, {})});
    files.push_back({"three_recent.adr", RecentList(SampleRecentList())});
    files.push_back({"empty_recent.adr", {}});
    files.push_back({"three_address.adr", AddressList(SampleAddressList())});
    files.push_back({"older_address.adr", AddressList(SampleAddressList(), true)});
    files.push_back({"empty_address.adr", {}});
    files.push_back({"three.avd", AvoidList(SampleAvoidList())});
    files.push_back({"empty.avd", {}});
    files.push_back({"four.mrk", MarkerList(SampleMarkerList())});
    files.push_back({"nohome.mrk", MarkerList({SampleMarkerList()[1], SampleMarkerList()[2]})});
    files.push_back({"empty.mrk", {}});
    files.push_back({"three_count.ini", text(MarkerCount(3))});
    // Here the value follows the header on the same line; the next sample has a CR LF, a tab and
    // blank before the key, and more text after a negative number.
    files.push_back({"joined_count.ini", text("[RECENTMARKERCOUNT]Value=7")});
    files.push_back({"spaced_count.ini", text("[RECENTMARKERCOUNT]\r\n\t Value=-12 more\n")});
    files.push_back({"day.log", text(TripLogText(SampleTripLogHead(), SampleTripLogLines()))});
    // A log of default totals and no tracks.
    files.push_back({"new.log", text(TripLogText(TripLogHead{}, {}))});
    files.push_back({"day.bin", TripLogIds({7, 8, 9, -1})});
    files.push_back({"empty.bin", {}});
    return files;
}

std::vector<NamedFile> DamagedFiles()
{
    std::vector<NamedFile> files;
    // The undamaged setup from which the short and overlong files are made.
    const Bytes setup = Setup(SampleSetup(3));
    // The largest size, 262, ends two bytes before kSetupSize.
    for (size_t size : {0u, 40u, 64u, 80u, 100u, 130u, 176u, 200u, 262u}) {
        files.push_back({"short" + std::to_string(size) + ".dat", cut(setup, size)});
    }
    // Travel modes outside the 3 to 7 of the samples.
    for (int32_t mode : {0, 9, -1, 100000}) {
        files.push_back({"mode" + std::to_string(mode) + ".dat", Setup(SampleSetup(mode))});
    }
    // A complete setup followed by 40 surplus bytes.
    files.push_back({"long.dat", [&] {
                         Bytes longer = setup;
                         longer.resize(kSetupSize + 40, 0xEE);
                         return longer;
                     }()});
    // Holds lines without numbers, with one number, with nothing and with words after the point,
    // and last a plus sign and a tab.
    files.push_back({"words-CURR.INI", text("12 34\nnorth east\n56\n\n-7 -8 and more\n+9\t10\n")});
    // The first line's 4294967296 is 2^32 and the second's -2147483649 lies one below the 32-bit
    // range; the last line is just within it.
    files.push_back({"big-CURR.INI", text("4294967296 1\n1 -2147483649\n2147483647 -2147483648\n")});
    // A line is read in its first 99 characters: the first line's point
    // lies beyond them, the second's second number is cut to 2.
    files.push_back({"longline-CURR.INI",
                     text(std::string(120, ' ') + "5 6\n" + std::string(96, ' ') + "1 255 66\n3 4\n")});
    files.push_back({"nolastend-CURR.INI", text("1 2\n3 4")});
    files.push_back({"crlf-CURR.INI", text("1 2\r\n3 4\r\n")});
    const std::vector<RouteInfoEntry> two = SampleRouteInfo();
    // The header states 1000 records, but two follow.
    files.push_back({"beyond_routeinfo.rte", RouteInfo(1, two, 1000)});
    files.push_back({"negative_routeinfo.rte", RouteInfo(1, two, -2)});
    // Keeps the header, the whole first record of 536 bytes and 100 bytes of the second, which
    // ends inside its placeText.
    files.push_back({"cut_routeinfo.rte", cut(RouteInfo(1, two), 4 + 536 + 100)});
    // Three bytes hold the version and half of the count.
    files.push_back({"header_routeinfo.rte", cut(RouteInfo(3, two), 3)});
    // 200 characters overfill both field sizes, so none of the first record's six texts has a
    // closing zero.
    const std::string full(200, 'A');
    files.push_back({"unterminated_routeinfo.rte", RouteInfo(1, {{full, full, full, full, full, full}, two[0]})});
    // The first entry's text1 length sits at 8, its text2 length at 18.
    const Bytes recent = RecentList(SampleRecentList());
    // The last text is empty, so the cut takes its 2-byte length and the last letter of the text
    // before.
    files.push_back({"cut_recent.adr", cut(recent, recent.size() - 3)});
    files.push_back({"negative_recent.adr", WithField16(recent, 18, -1)});
    files.push_back({"overlong_recent.adr", WithField16(recent, 18, 30000)});
    const Bytes address = AddressList(SampleAddressList());
    // The last text states 4 characters, but only 2 are left.
    files.push_back({"cut_address.adr", cut(address, address.size() - 2)});
    files.push_back({"negative_address.adr", WithField16(address, 8, -7)});
    files.push_back({"overlong_address.adr", WithField16(address, 8, 32767)});
    // The first entry takes 49 bytes in the older form, so 60 bytes end 11 into the second: after
    // its two numbers, a text length and one letter.
    files.push_back({"cutolder_address.adr", cut(AddressList(SampleAddressList(), true), 60)});
    files.push_back({"othertype_address.adr", AddressList({{1, 2, "A", "B", "", "", "", "", "HOME"}})});
    // The first entry's name length sits at 0 and its id count at 20; the
    // second entry starts at 26.
    const Bytes avoids = AvoidList(SampleAvoidList());
    // Leaves half of the last id.
    files.push_back({"cut.avd", cut(avoids, avoids.size() - 2)});
    files.push_back({"negativename.avd", WithField16(avoids, 26, -3)});
    files.push_back({"overlongname.avd", WithField16(avoids, 26, 32767)});
    files.push_back({"negativecount.avd", WithField16(avoids, 20, -1)});
    files.push_back({"beyondcount.avd", WithField16(avoids, 20, 9000)});
    // The home record's name length sits at 12, its description's at 18;
    // the second record starts at 28.
    const Bytes markers = MarkerList(SampleMarkerList());
    // The last record has two empty texts, so this removes the description's length and half of
    // the name's.
    files.push_back({"cut.mrk", cut(markers, markers.size() - 3)});
    // Ends 10 bytes into the second record, within its three numbers.
    files.push_back({"cutheader.mrk", cut(markers, 28 + 10)});
    files.push_back({"negativename.mrk", WithField16(markers, 12, -4)});
    // 40 is 28 + 12, the name length of the second record.
    files.push_back({"overlongname.mrk", WithField16(markers, 40, 32767)});
    files.push_back({"overlongdescription.mrk", WithField16(markers, 18, 9000)});
    // These counts go wrong in turn: no digits, digits with letters, no header, a number beyond 32
    // bits, 300 digits, and a header cut short.
    files.push_back({"word_count.ini", text("[RECENTMARKERCOUNT]\nValue=abc")});
    files.push_back({"digits_count.ini", text("[RECENTMARKERCOUNT]\nValue=12ab")});
    files.push_back({"noheader_count.ini", text("Value=5")});
    files.push_back({"big_count.ini", text("[RECENTMARKERCOUNT]\nValue=99999999999")});
    files.push_back({"long_count.ini", text("[RECENTMARKERCOUNT]\nValue=" + std::string(300, '9'))});
    files.push_back({"cut_count.ini", text("[RECENTMARK")});
    const std::string day = TripLogText(SampleTripLogHead(), SampleTripLogLines());
    // The nine lines after the date take 32 bytes each, so 150 bytes end inside the head.
    files.push_back({"cuthead.log", text(day.substr(0, 150))});
    // The first asterisk starts the first rule, of which 20 characters remain.
    files.push_back({"cutrules.log", text(day.substr(0, day.find('*') + 20))});
    // With blanks for line ends the whole log is a single line.
    files.push_back({"noends.log", [&] {
                         std::string joined = day;
                         std::replace(joined.begin(), joined.end(), '\n', ' ');
                         return text(joined);
                     }()});
    // A normal track follows the long one, which shows whether a reader finds the next line again.
    files.push_back({"longlines.log", text(TripLogText(SampleTripLogHead(), {std::string(250, 'L') + ",1,0,2,00:00:00,3,1.00,2.00,3",
                                                                           SampleTripLogLines()[0]}))});
    // These values are wider than their 10 columns, so the lines of the head grow.
    TripLogHead big = SampleTripLogHead();
    big.travelTime = 99999999999LL;
    big.distance = -99999999999LL;
    big.averageSpeed = 1e12;
    big.date = std::string(40, '9');
    files.push_back({"bigvalues.log", text(TripLogText(big, SampleTripLogLines()))});
    // Twelve line ends and the date line make 13 lines, as many as a sound head with its rules, so
    // the track stands where the first one normally would.
    files.push_back({"nocolons.log", text(std::string(12, '\n') + "Date 01Jan2026\n" + SampleTripLogLines()[1] + "\n")});
    files.push_back({"nul.log", [&] {
                         Bytes bytes = text(day);
                         // The zero byte replaces the first letter of "Col du Lac", inside the
                         // log's text.
                         bytes[day.find("Col")] = 0;
                         return bytes;
                     }()});
    // Two whole ids and half of the third.
    files.push_back({"cutid.bin", cut(TripLogIds({7, 8, 9}), 10)});
    return files;
}

// Header and revision are each cut or filled with blanks to their fixed size, so the revision
// starts at kVersionHeader whatever the header's length. The tail follows unchanged.
Bytes VersionFile(const std::string& header, const std::string& revision, const std::string& tail)
{
    std::string image = header.substr(0, kVersionHeader);
    image.resize(kVersionHeader, ' ');
    std::string field = revision.substr(0, kVersionRevision);
    field.resize(kVersionRevision, ' ');
    return text(image + field + tail);
}

std::vector<NamedFile> RevisionFiles()
{
    const std::string header = "K5 road navigator";
    const Bytes sound = VersionFile(header, "4.02.011");
    // The revision with a zero byte is given its length of 8, since a plain literal would end at
    // the zero.
    std::vector<NamedFile> files = {
        {"release_version", sound},
        {"blanks_version", VersionFile(header, "  2.14.3-rvx  ")},
        {"all_blanks_version", VersionFile(header, "")},
        {"exact_version", VersionFile(header, "K5 0001 200612", "")},
        {"long_tail_version", VersionFile(header, "R 1 2", std::string(300, 'x') + "\n")},
        {"nul_version", VersionFile(header, std::string("1.0\0beta", 8))},
        {"high_bytes_version", VersionFile(header, "\xE9\xFF\x80 9.9 \x01\x7F")},
        {"empty_version", {}},
    };
    // These cuts end at byte 31, right where the revision starts, 5 bytes into it, and one byte
    // before its end.
    for (size_t size : {size_t{31}, kVersionHeader, kVersionHeader + 5, kVersionHeader + kVersionRevision - 1}) {
        files.push_back({"cut" + std::to_string(size) + "_version", cut(sound, size)});
    }
    return files;
}

} // namespace roaduserfiles
