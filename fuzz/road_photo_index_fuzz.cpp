// Aerial-photo indexes (".ap") on the road card: the input put into the
// card's charts directory and read into the chart table, its photos searched
// by the road build of the index reader in every way, each search gone on
// with until it ends, and the photos of the chart's area drawn step by step
// (the first ones' files on the card as small photos).
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "chart/gp_ap.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/photo_search.h"
#include "platform/cfapi.h"
#include "road/mapreader/AerialPhotos.h"
#include "road/mapreader/ChartFiles.h"
#include "terrain/image/iit.h"
#include "tools/imagewriter/imagewriter.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kChart = "/mnt/SD/Quillare/Charts/FUZZ.ap";
// Counts the files written, not the photos looked at.
constexpr int kFilesOnCard = 3;
constexpr int kDrawSteps = 40;
constexpr double kRanges[] = {0.25, 4.0, 256.0};

const std::vector<uint8_t>& smallPhoto()
{
    // Encoded on the first call and kept for the process; each photo file gets these same bytes.
    static const std::vector<uint8_t> photo = imagewriter::EncodeJpeg(imagewriter::Aerial(16, 16));
    return photo;
}

void startToolkit()
{
    // A local static is initialised once per process, so later inputs reuse the toolkit, and the
    // remembered result is tested again on each of them.
    static const bool started = [] {
        const int32_t sizes[] = {64, 32};
        const int32_t counts[] = {4, 8};
        return iitInitToolkit(256 * 1024, 2, sizes, counts) == 0;
    }();
    fuzz_Require(started, "the image toolkit does not start");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    startToolkit();
    // The chart table is global and outlives a call, so the reset comes before the scan, whose
    // count is checked below, and again at the end.
    reset_chart_cache();
    fuzz_WriteFile(kChart, data, size);
    fuzz_WriteText("/mnt/SD/Quillare/Charts/Topdown/.keep", "");
    scan_aerial_charts();
    fuzz_Require(g_RoadCharts.count <= 1, "one chart file filled more than one slot");
    // A count of 0 is no failure: the input gave no chart, and only the cleanup is left to do.
    if (g_RoadCharts.count == 1) {
        constexpr int32_t slot = 0;
        const std::vector<TopdownPhotoInfo> all = photo_SearchAll([](int32_t restart, TopdownSearchState* state,
                                                               TopdownPhotoList* list) {
            return ap_GetAllTopDownHandles(slot, 0, restart, state, list);
        });
        std::vector<std::string> files;
        // Photos without a name or a path do not use up the limit: if the first has no name, the
        // next three can still get files.
        for (size_t i = 0; i < all.size() && files.size() < kFilesOnCard; ++i) {
            char path[ROAD_PATH_CHARS];
            if (all[i].name[0] != '\0' && make_data_path(all[i].name, "", ROAD_TOPDOWN_DIR, path)) {
                files.push_back(path);
                fuzz_WriteFile(path, smallPhoto().data(), smallPhoto().size());
            }
        }
        const int32_t* r = g_RoadCharts.slots[slot].rect;
        // The chart's own rectangle is tried first, then that of the first photo found. With both,
        // the three ranges make six best-photo searches.
        std::vector<std::array<int32_t, 4>> areas = {{r[0], r[1], r[2], r[3]}};
        if (!all.empty()) {
            const TopdownPhotoInfo& p = all.front();
            areas.push_back({p.xMin, p.yMin, p.xMax, p.yMax});
        }
        for (const auto& a : areas) {
            for (double range : kRanges) {
                photo_SearchAll([&](int32_t restart, TopdownSearchState* state, TopdownPhotoList* list) {
                    return ap_GetBestTopdownPhotosInfoInViewInDevice(slot, restart, range, a[0], a[1], a[2], a[3],
                                                                     state, list);
                });
                photo_SearchAll([&](int32_t restart, TopdownSearchState* state, TopdownPhotoList* list) {
                    return ap_GetTopdownPhotosInfoInView(slot, restart, a[0], a[1], a[2], a[3], state, list);
                });
            }
            // The drawing, step by step, into a small output.
            std::vector<uint16_t> pixels(32 * 24);
            // The image borrows the pixel buffer, which must outlive it. Its last field, 32 * 24 *
            // 2 = 1536, is the size in bytes of the 768 pixels.
            itlImage output{pixels.data(), 32, 24, 2, 32 * 24 * 2};
            // One selection serves all steps of an area and carries the drawing's state between
            // them; only step 0 passes 1 as the last argument.
            auto selection = std::make_unique<AerialPhotoSelection>();
            // The bound ends a drawing that never answers ROAD_PHOTO_NONE; reaching it is not a
            // failure.
            for (int step = 0; step < kDrawSteps; ++step) {
                const KtxStatus drawn = draw_aerial_photos(selection.get(), &output, a.data(), 4.0, step == 0 ? 1 : 0);
                // Tested before the break, so the last step's selection is checked too.
                fuzz_Require(selection->photos.count <= AP_LIST_PHOTOS, "a drawing selection overflows");
                if (drawn == ROAD_PHOTO_NONE) {
                    break;
                }
            }
        }
        // Photos sharing a name list the same path twice; the result of the second removal is
        // ignored.
        for (const std::string& file : files) {
            pc_unlink(file.c_str());
        }
    }
    reset_chart_cache();
    pc_unlink(kChart);
    return 0;
}
