// User files laid out field by field from the record tables.
#include "tools/userfiles/userfiles.h"

namespace {

// Serialises routes, markers and tracks into little-endian byte records, and builds the sample,
// off-grid and damaged inputs for them. Out appends bytes in call order, so the sequence of calls
// is the file layout and a dropped or reordered call shifts everything after it. The writers check
// nothing: stated counts replace real ones in the headers while the real points are still written,
// which is how the damaged set gets its contradictions.
struct Out {
    UfBytes bytes;
    void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    // Low byte first, so 0x0421 is stored as 21 04; higher bits of the argument are dropped.
    void u16(uint32_t v) { u8(v), u8(v >> 8); }
    void u32(uint32_t v) { u16(v), u16(v >> 16); }
    void zeros(int n)
    {
        for (int i = 0; i < n; ++i) {
            u8(0);
        }
    }
    void name(const std::string& text, int n)
    {
        for (int i = 0; i < n; ++i) {
            // Short text is padded with zeros and long text is cut, so a name that fills the field
            // has no terminator: "Date line" in 8 bytes becomes "Date lin".
            u8(i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : 0);
        }
    }
};

constexpr uint8_t kRouteType = 1;
constexpr uint8_t kMarkersType = 2;

// Header of 9 words, then 12-word point records.
void lineRecords(Out& out, const UfLine& line, uint8_t type)
{
    // A stated count goes into the header only; the loop below still writes the actual points. A
    // count of -3 is stored as 0xFFFFFFFD.
    const auto count = static_cast<uint32_t>(line.statedCount.value_or(static_cast<int32_t>(line.points.size())));
    out.u16(9), out.u8(type), out.u8(0);
    out.u16(12), out.u16(10);
    out.u32(count);
    // The count is unsigned here, so a negative stated count also sets the flag.
    const bool routeInfo = type == kRouteType && count > 0;
    out.u16(0), out.u8(routeInfo ? 1 : 0), out.u8(0);  // active point 0, flag 1
    out.u16(line.properties), out.u16(0);
    out.zeros(8);
    out.name(line.name, 8);
    for (size_t i = 0; i < line.points.size(); ++i) {
        const UfPoint& p = line.points[i];
        out.u32(static_cast<uint32_t>(p.x)), out.u32(static_cast<uint32_t>(p.y));
        out.u32(static_cast<uint32_t>(i));
        out.u16(p.properties), out.u8(p.symbol), out.u8(0);
        out.u32(p.date), out.u32(p.time);
        out.name(p.name, 8);
        // Both branches write 8 bytes, which keeps a point record at 48 bytes for either type.
        if (type == kMarkersType) {
            out.u32(static_cast<uint32_t>(p.water1)), out.u16(static_cast<uint16_t>(p.water2)), out.u16(0);
        } else {
            out.u32(0), out.u32(0);
        }
        out.u32(0), out.u32(0);  // wind, current
    }
}

}  // namespace

UfBytes userfiles_Route(const UfLine& route)
{
    Out out;
    lineRecords(out, route, kRouteType);
    return out.bytes;
}

UfBytes userfiles_Markers(const UfLine& markers)
{
    Out out;
    lineRecords(out, markers, kMarkersType);
    // The group record as the backup writes it.
    out.u16(20), out.u8(13), out.u8(0);
    // The group record takes 84 bytes, a leading word and the 20 words it states. The file header
    // differs: its 9 words include the first.
    out.zeros(12);
    out.u8(1), out.zeros(3);
    out.u8(13), out.u8(0), out.u8(13), out.u8(0);
    out.u8(7), out.u8(0), out.u8(7), out.u8(0);
    out.u16(0x7FFF), out.u16(0);
    for (int i = 0; i < 8; ++i) {
        out.u32(0x7FFF);
    }
    out.u16(0), out.u16(0);
    for (int i = 0; i < 4; ++i) {
        out.u32(UF_NOT_SET);
    }
    return out.bytes;
}

UfBytes userfiles_Track(const UfTrack& track)
{
    // Summed over all segments, since the file header carries the total and each segment header
    // its own count.
    uint32_t total = 0;
    for (const UfSegment& s : track.segments) {
        total += static_cast<uint32_t>(s.points.size());
    }
    Out out;
    out.u16(6), out.u8(track.type), out.u8(0);
    // 7 and 15 match the sizes in words of the records below: 28 bytes for a point and 60 for a
    // segment header. They must change together with those layouts.
    out.u16(7), out.u16(10), out.u16(15);
    out.u16(static_cast<uint32_t>(track.statedTotal.value_or(static_cast<int32_t>(total))));
    out.u16(static_cast<uint32_t>(track.statedSegments.value_or(static_cast<int32_t>(track.segments.size()))));
    out.u8(0), out.u8(0);
    out.name(track.name, 8);
    for (const UfSegment& s : track.segments) {
        // The segment header repeats the first point's position. An empty segment falls back to a
        // default point, as front() on an empty vector is undefined.
        const UfTrackPoint first = s.points.empty() ? UfTrackPoint{} : s.points.front();
        out.u32(static_cast<uint32_t>(first.x)), out.u32(static_cast<uint32_t>(first.y));
        out.u16(static_cast<uint32_t>(s.statedCount.value_or(static_cast<int32_t>(s.points.size()))));
        out.u16(0);
        out.u32(0), out.u32(0);
        out.zeros(16);
        out.u32(UF_NOT_SET), out.u32(0);
        out.u16(s.properties), out.u16(0);
        out.u32(s.start);
        out.name("Trackseg", 8);
        for (const UfTrackPoint& p : s.points) {
            out.u32(static_cast<uint32_t>(p.x)), out.u32(static_cast<uint32_t>(p.y));
            out.u32(UF_NOT_SET), out.u32(p.info);
            out.u16(30000), out.u16(0);
            out.u16(0xFFFF), out.u16(0xFFFF);
            out.u32(0);
        }
    }
    // The closing record takes 40 bytes, a leading word and the 9 words it states.
    out.u16(9), out.u8(12), out.u8(0);
    out.zeros(16);
    for (int i = 0; i < 8; ++i) {
        out.u16(0x7FFF);
    }
    out.u16(0), out.u16(0);
    return out.bytes;
}

// Values depend only on the index, so repeated calls give identical lines and a misplaced record
// shows in its number, name and properties.
UfLine userfiles_SampleLine(int points)
{
    UfLine line;
    line.name = "Sample";
    line.properties = 0x0421;
    for (int i = 0; i < points; ++i) {
        UfPoint p;
        p.x = -3000000 + 61000 * i;
        p.y = 4000000 + 43000 * (i % 17);
        p.properties = static_cast<uint16_t>(0x100 + i);
        p.symbol = static_cast<uint8_t>(i % 13);
        // Every third point, starting with 0, has neither date nor time. The others pack bytes:
        // point 1 gives 41 | 2 << 8 | 2 << 16 = 0x00020229. The third byte stays within 1 to 28,
        // which every month has.
        p.date = i % 3 == 0 ? UF_NOT_SET : (41u | (1u + i % 12) << 8 | (1u + i % 28) << 16);
        p.time = i % 3 == 0 ? UF_NOT_SET : (static_cast<uint32_t>(i % 60) | 15u << 8 | (static_cast<uint32_t>(i) % 24) << 16);
        p.name = "Pt" + std::to_string(i);
        line.points.push_back(p);
    }
    return line;
}

UfTrack userfiles_SampleTrack(int points)
{
    UfTrack track;
    track.name = "Ridge";
    UfSegment segment;
    segment.properties = 0xD000;
    // The value is above 2147483647, so it exercises start times that fit only an unsigned 32-bit
    // field.
    segment.start = 2214129600u;  // 29 February 2040, 12:00
    for (int i = 0; i < points; ++i) {
        // Steps of the point store's 5-metre units.
        segment.points.push_back({1000000 + 20 * i, 2000000 + 5 * (i % 11), static_cast<uint32_t>(300 + i)});
    }
    track.segments.push_back(segment);
    return track;
}

// Builds tracks whose coordinates do not keep to multiples of 5, along with long, date line and
// near-bound cases.
std::vector<UfNamedTrack> userfiles_OffGridTracks()
{
    // x reduced into -20038300..20038300 as a receiver gives it.
    const auto wrap = [](int64_t x) {
        // Takes off or adds one full turn of 40076600, so x may lie at most one turn outside the
        // range. Both ends, 20038300 and -20038300, stay as they are.
        return static_cast<int32_t>(x > 20038300 ? x - 40076600 : (x < -20038300 ? x + 40076600 : x));
    };
    const auto track = [](const char* name, uint16_t properties, uint32_t start) {
        UfTrack t;
        t.name = name;
        // The single segment must exist before the lines below index it; add relies on it as well.
        t.segments.emplace_back();
        t.segments[0].properties = properties;
        t.segments[0].start = start;
        return t;
    };
    const auto add = [](UfTrack& t, int64_t x, int64_t y) {
        auto& points = t.segments[0].points;
        // The size is read before the point is appended, so the info values run 300, 301 and so
        // on.
        points.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<uint32_t>(300 + points.size())});
    };
    std::vector<UfNamedTrack> tracks;

    UfTrack diagonal = track("Diagonal", 0xD000, 1364817600u);  // 1 April 2013, 12:00
    for (int i = 0; i < 400; ++i) {
        add(diagonal, 1000003 + 7 * i, 2000001 + 7 * i);
    }
    tracks.push_back({"diagonal.trk", diagonal});

    UfTrack shortSteps = track("Steps", 0x842C, 0);
    int64_t x = -500002;
    int64_t y = 6000004;
    for (int i = 0; i < 600; ++i) {
        add(shortSteps, x, y);
        // x advances by 1 to 4, 10 in every four steps, while the y steps of -3 to 3 cancel out
        // over every seven points.
        x += 1 + i % 4;
        y += i % 7 - 3;
    }
    tracks.push_back({"short-steps.trk", shortSteps});

    UfTrack straight = track("Straight", 0, 2214129600u);
    for (int i = 0; i < 3998; ++i) {
        add(straight, 3000001 + 23 * i, -4000002 - 9 * i);
    }
    tracks.push_back({"long-straight.trk", straight});

    // East over the 180th meridian in steps of 37 m, then back west over it
    // in legs of 150 km.
    UfTrack across = track("Date line", 0x0001, 0);
    // x itself stays unreduced and only the stored value is wrapped. Point 35 is at 20038294;
    // point 36 would be at 20038331 and is stored as -20038269.
    x = 20036999;
    y = 1000002;
    for (int i = 0; i < 80; ++i) {
        add(across, wrap(x), y);
        x += 37;
        y += 3;
    }
    for (int i = 0; i < 20; ++i) {
        // Stepping before adding makes the first leg cross back at once, from -20036678 to
        // 19889958.
        x -= 150001;
        y -= 2;
        add(across, wrap(x), y);
    }
    tracks.push_back({"across-180.trk", across});

    // Up and down within 8 m of the bound of the navigation maths, so that
    // the store's 5 m grid would pass it.
    const int32_t wiggle[] = {0, -3, 2, 4, -1, 3, -4, 1, 4, -2};
    // The magnitude of y runs from 15433190 to 15433198. The nearest multiple of 5 to the latter
    // is 15433200, beyond the 15433199 that the damaged set uses as out of bounds. The south track
    // mirrors the north one.
    for (const int32_t side : {1, -1}) {
        UfTrack polar = track(side > 0 ? "North" : "South", 0xD000, 0);
        for (int i = 0; i < 60; ++i) {
            add(polar, -1000000 + 3 * i, side * (15433194 + wiggle[i % 10]));
        }
        tracks.push_back({side > 0 ? "north-bound.trk" : "south-bound.trk", polar});
    }
    return tracks;
}

// The files start from regular samples and alter a chosen length, count or field, so that a
// reader's response can be tied to that change.
std::vector<UfDamaged> userfiles_Damaged()
{
    std::vector<UfDamaged> files;
    const UfBytes route = userfiles_Route(userfiles_SampleLine(5));
    const UfBytes markers = userfiles_Markers(userfiles_SampleLine(5));
    const UfBytes track = userfiles_Track(userfiles_SampleTrack(6));
    // Ends 20 bytes into the 36-byte header, before the name.
    files.push_back({"truncated-header.rut", UfBytes(route.begin(), route.begin() + 20)});
    // A route has nothing after its points, so this leaves 38 of the last record's 48 bytes.
    files.push_back({"truncated-point.rut", UfBytes(route.begin(), route.end() - 10)});
    files.push_back({"truncated-group.mrk", UfBytes(markers.begin(), markers.end() - 4)});
    // Removes the 40-byte closing record and the last 10 bytes of the final point.
    files.push_back({"truncated-point.trk", UfBytes(track.begin(), track.end() - 50)});

    UfLine tooLong = userfiles_SampleLine(22);
    files.push_back({"22-points.rut", userfiles_Route(tooLong)});
    files.push_back({"100-markers.mrk", userfiles_Markers(userfiles_SampleLine(100))});
    UfLine stated = userfiles_SampleLine(5);
    // Only 5 records follow. The stated count times the 48-byte record size also overflows 32
    // bits.
    stated.statedCount = 0x7FFFFFFF;
    files.push_back({"count-huge.mrk", userfiles_Markers(stated)});
    stated.statedCount = -3;
    files.push_back({"count-negative.rut", userfiles_Route(stated)});
    files.push_back({"3999-points.trk", userfiles_Track(userfiles_SampleTrack(3999))});
    UfTrack two = userfiles_SampleTrack(6);
    // push_back may take a reference to an element of its own vector, even when it has to
    // reallocate.
    two.segments.push_back(two.segments.front());
    two.segments.back().start = 0;
    files.push_back({"two-segments.trk", userfiles_Track(two)});
    UfTrack many = userfiles_SampleTrack(3);
    // The header claims 2501 segments while one is written, so the closing record stands where a
    // second segment would be read.
    many.statedSegments = 2501;
    files.push_back({"2501-segments.trk", userfiles_Track(many)});
    UfTrack total = userfiles_SampleTrack(6);
    // The file total says 2 while the segment's own count says 6.
    total.statedTotal = 2;
    files.push_back({"total-short.trk", userfiles_Track(total)});

    UfLine beyond = userfiles_SampleLine(5);
    beyond.points[2].y = 15433199;
    files.push_back({"y-15433199.rut", userfiles_Route(beyond)});
    // A fresh sample drops the y changed above, leaving x as the only value out of range. The next
    // file can reuse the line because it overwrites the same x.
    beyond = userfiles_SampleLine(5);
    beyond.points[4].x = 20038301;
    files.push_back({"x-20038301.rut", userfiles_Route(beyond)});
    beyond.points[4].x = -20038301;
    files.push_back({"x-minus-20038301.mrk", userfiles_Markers(beyond)});
    UfTrack far = userfiles_SampleTrack(6);
    // Point 0 is also copied into the segment header, so both places carry the bad value; the
    // later cases change points 3 and 5, which appear only in point records.
    far.segments[0].points[0].y = 15433199;
    files.push_back({"segment-y-15433199.trk", userfiles_Track(far)});
    far = userfiles_SampleTrack(6);
    far.segments[0].points[0].x = 20038301;
    files.push_back({"segment-x-20038301.trk", userfiles_Track(far)});
    far = userfiles_SampleTrack(6);
    far.segments[0].points[3].y = -15433199;
    files.push_back({"point-y-15433199.trk", userfiles_Track(far)});
    // Brings y back into range before x is pushed out, so the two faults do not mix. The sample
    // had 2000015 here.
    far.segments[0].points[3].y = 2000000;
    far.segments[0].points[5].x = 20038301;
    files.push_back({"point-x-20038301.trk", userfiles_Track(far)});

    UfBytes type = route;
    // Byte 2 follows the 16-bit header length and holds the record type. It is patched in the
    // finished bytes because userfiles_Route sets the type itself.
    type[2] = 7;
    files.push_back({"type-7.rut", type});
    UfLine badDate = userfiles_SampleLine(5);
    badDate.points[1].date = 41u | 13u << 8 | 1u << 16;  // month 13
    files.push_back({"month-13.mrk", userfiles_Markers(badDate)});
    files.push_back({"one-point.rut", userfiles_Route(userfiles_SampleLine(1))});
    return files;
}
