// A road map theme on the card: the input is a flag byte (bit 0: no
// `.cif`, bit 1: no `.cwt`), the lengths of the `.img` and the `.cif`
// (u32 each), then the `.img`, the `.cif` and the `.cwt`. The theme opens,
// lists its extent's cells at every level with their cities, reads every
// listed cell's objects by code and their records, looks up every id from
// 0 to the object count + 1 (at most 4000), searches around points of the
// extent and releases everything. Cell numbers stay within the theme, the
// listings ascending, and every record is read within its buffers.
#include "fuzz/fuzz_road_map.h"
#include "fuzz/fuzz_support.h"
#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/ShapeBlob.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Caps the object count, not the last id: the id loop adds one to it and so can end at 4001.
constexpr int32_t kMostIds = 4000;

// A decoded record of the theme's kind, measured from the point.
void measure(uint8_t kind, const uint8_t* record, const tagVERTEX& p)
{
    // Callers preset their record pointers to null, so an object that was given no record ends
    // here.
    if (record == nullptr) {
        return;
    }
    if (kind == mapkind::kLine) {
        const int32_t d = distance_to_shape(&p, record);
        fuzz_Require(d >= 0 && d <= NO_DISTANCE, "a line distance out of range");
    } else if (kind == mapkind::kPolygon) {
        uint8_t flag = 0;
        int32_t parts = 0;
        int32_t total = 0;
        const int32_t* counts = nullptr;
        const int32_t* box = nullptr;
        decode_long_shape(record, &flag, &parts, &total, &counts, &box);
        fuzz_Require(parts >= 0 && total >= 0, "a polygon with negative counts");
        int64_t sum = 0;
        // The points follow the four values of the box, two words each: point 0 is box[4] and
        // box[5], point 3 is box[10] and box[11]. The sum is thrown away; it is there so that
        // every coordinate is really read, and it is 64 bits wide so that extreme coordinates
        // cannot overflow it.
        for (int32_t i = 0; i < total; ++i) {
            int32_t xy[2] = {};
            std::memcpy(xy, box + 4 + 2 * i, sizeof xy);
            sum += static_cast<int64_t>(xy[0]) - xy[1];
        }
        (void)sum;
    }
}

// An empty vector still makes a file of no bytes, which is another case than the missing file the
// flags ask for.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    fuzz_Require(file != nullptr, "a theme file cannot be written");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Walks from level to cells to codes to ids to records, each step feeding the next. ids is scratch
// room owned by the caller and overwritten for each code; only its first count entries mean
// anything.
void list_cells(CMapTheme& theme, const tagMAPRECT& extent, std::vector<int32_t>& ids)
{
    const THEMEHEADER& h = theme.Header();
    // Both factors come from the theme's header, so the product is formed in 64 bits. Cells are
    // numbered from 1, which makes this the highest valid number as well.
    const int64_t cellCount = static_cast<int64_t>(h.blockCount) * h.layerCount;
    std::vector<uint8_t> codes;
    uint8_t kind = 0;
    theme.GetLayerCodes(&kind, &codes);
    // Summed in 64 bits because the extent comes from the input: edges of 2000000000 and
    // 2000000000 add up to more than an int32_t holds, while their half fits again.
    const tagVERTEX centre = {static_cast<int32_t>((static_cast<int64_t>(extent.left) + extent.right) / 2),
                              static_cast<int32_t>((static_cast<int64_t>(extent.bottom) + extent.top) / 2)};
    std::vector<const uint8_t*> records;
    for (const int32_t level : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        std::vector<int32_t> cells;
        theme.GetCellObjects(0, extent, level, &cells, 1);
        fuzz_Require(std::is_sorted(cells.begin(), cells.end()), "a cell listing out of order");
        for (const int32_t c : cells) {
            fuzz_Require(c >= 1 && c <= cellCount, "a listed cell outside the theme");
            // The listing itself has to leave its cells cached; nothing else loads them before
            // this lookup.
            const CMapCell* cell = theme.FindCell(c);
            fuzz_Require(cell != nullptr, "a listed cell not cached");
            for (const uint8_t code : codes) {
                // Starts at -1 so that a call that succeeds without setting the count fails the
                // check below.
                int32_t count = -1;
                // The call gets a bare pointer and no size, so ids must already have room for the
                // largest group.
                if (!theme.GetCellCodeObjectIds(c, code, &count, ids.data())) {
                    continue;
                }
                fuzz_Require(count >= 0 && static_cast<size_t>(count) <= ids.size(), "an id count out of range");
                // Cleared for every code, or a record pointer from the group before could be
                // measured again.
                records.assign(static_cast<size_t>(count), nullptr);
                uint8_t cellKind = 0;
                theme.GetCellObjectRecords(c, &cellKind, count, ids.data(), records.data());
                for (const uint8_t* record : records) {
                    measure(cellKind, record, centre);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = fuzz_RoadMap().ConfigFolder();
    FuzzInput guard;
    QuietOutput quiet;
    // Room for the ids of one code group: at most the entries of a rebuilt
    // cell's offset table.
    static std::vector<int32_t> ids(MapWorkBuffer5Size / 4);

    FuzzBytes bytes(data, size);
    const uint8_t flags = bytes.u8();
    const uint32_t imgLength = bytes.u32();
    const uint32_t cifLength = bytes.u32();
    // All three parts are taken whatever the flags say, so a flag drops a file without shifting
    // the bytes of the others.
    const std::vector<uint8_t> img = bytes.take(imgLength);
    const std::vector<uint8_t> cif = bytes.take(cifLength);
    const std::vector<uint8_t> cwt = bytes.take(bytes.remaining());
    // The names are the same for every input, so a file left by the previous one would stand in
    // for one that the flags leave out. Removing a file that does not exist is no error.
    for (const char* extension : {".img", ".cif", ".cwt"}) {
        std::filesystem::remove(folder + "t" + extension);
    }
    write_file(folder + "t.img", img);
    if ((flags & 1) == 0) {
        write_file(folder + "t.cif", cif);
    }
    if ((flags & 2) == 0) {
        write_file(folder + "t.cwt", cwt);
    }

    CMapTheme theme;
    if (theme.Open("t")) {
        tagMAPRECT extent = {};
        theme.GetExtent(&extent);
        list_cells(theme, extent, ids);

        int32_t objects = 0;
        theme.GetObjectCount(&objects);
        // Clamped before the one is added, so the largest count cannot overflow. 10 objects give a
        // last id of 11, a count of -5 gives 0 and a count of a million gives 4001; id 0 is tried
        // in each case.
        const int32_t last = std::clamp(objects, -1, kMostIds) + 1;
        std::vector<int32_t> all;
        for (int32_t id = 0; id <= last; ++id) {
            uint8_t kind = 0;
            const uint8_t* record = nullptr;
            int32_t cell = 0;
            if (theme.GetObjectById(1, id, &kind, &record)) {
                measure(kind, record, {extent.left, extent.top});
            }
            theme.GetObjectFeatureCode(1, id, &cell);
            // Kept whether or not the id was found, so the attribute call below also gets ids
            // without an object and still has to answer for each.
            all.push_back(id);
        }
        std::vector<uint8_t> attributes;
        theme.GetLineAttributes(2, all, &attributes);
        fuzz_Require(attributes.size() == all.size(), "an attribute missing");
        for (const uint8_t a : attributes) {
            fuzz_Require(a <= 3, "an attribute above 3");
        }

        const tagVERTEX points[] = {
            {extent.left, extent.bottom},
            {static_cast<int32_t>((static_cast<int64_t>(extent.left) + extent.right) / 2),
             static_cast<int32_t>((static_cast<int64_t>(extent.bottom) + extent.top) / 2)},
            {extent.right, extent.top},
        };
        for (const tagVERTEX& p : points) {
            std::vector<int32_t> found;
            std::vector<int32_t> distances;
            theme.SearchObjects(3, &p, 500, &found, -1, &distances);
            fuzz_Require(found.size() == distances.size() && std::is_sorted(distances.begin(), distances.end()),
                         "search results out of order");
            // found still holds the results of the search before, so the limits here and in the
            // radius loop also demand that a call replaces the list and does not append to it.
            theme.FindNearestObject(3, &p, &found, -1);
            fuzz_Require(found.size() <= 1, "more than one nearest object");
            for (const int32_t radius : {500, 2500}) {
                theme.SearchObjectsInRadius(3, &p, 5, -1, radius, &found);
                fuzz_Require(found.size() <= 5, "more objects than asked for");
            }
            found.clear();
            theme.GetObjectsNearPoint(4, &p, 300, -1, &found, nullptr);
        }
        // These are the numbers passed as first argument to the calls above, from 0 for the cell
        // listing to 4 for the objects near a point. One left out could keep its cells cached and
        // fail the check that follows.
        for (const int32_t useCase : {0, 1, 2, 3, 4}) {
            theme.ReleaseUseCase(useCase);
        }
        // A sample of the two lowest cell numbers; the lookup must give null whether the cell was
        // released or never loaded.
        for (const int32_t c : {1, 2}) {
            fuzz_Require(theme.FindCell(c) == nullptr, "a cell outlives its use cases");
        }
    }
    // Reached after a failed Open as well, so Close has to cope with a theme that did not open.
    theme.Close();
    return 0;
}
