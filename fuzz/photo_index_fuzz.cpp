// Aerial-photo indexes (".ap") as a card brings them: the input opened as
// the index of a card chart and searched in every way the chart engine
// offers, each search gone on with until it ends: the photos in a view, in
// a view with their files on the card, those meant for a range (with and
// without the file test), and all of them with or without a limit.
#include "chart/cfa.h"
#include "chart/ch2_map.h"
#include "chart/chart_status.h"
#include "chart/gp_ap.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/photo_search.h"
#include "platform/cfapi.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr ChartSlot kSlot = CHA_FAMILY_AERIAL * CHA_CHARTS + 1;
// Photo files put on the card for the searches that ask for them.
constexpr int kFilesOnCard = 3;
constexpr double kRanges[] = {0.25, 4.0, 256.0};

struct View {
    int32_t xMin;
    int32_t yMin;
    int32_t xMax;
    int32_t yMax;
};

std::string photoPath(const char* name)
{
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath(name, "", CFA_DIR_TOPDOWN, path);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.ap", data, size, {kSlot});
    ap_ChartPresence(kSlot);
    ChartInfo info = {};
    ap_ChartInfo(kSlot, &info);

    const std::vector<TopdownPhotoInfo> all = photo_SearchAll([](int32_t restart, TopdownSearchState* state,
                                                           TopdownPhotoList* list) {
        return ap_GetAllTopDownHandles(kSlot, 0, restart, state, list);
    });
    // The first photos' files go on the card.
    std::vector<std::string> files;
    for (size_t i = 0; i < all.size() && files.size() < kFilesOnCard; ++i) {
        if (all[i].name[0] != '\0') {
            files.push_back(photoPath(all[i].name));
            fuzz_WriteText(files.back(), "");
        }
    }
    for (int32_t limit : {1, AP_LIST_PHOTOS, AP_LIST_PHOTOS + 1}) {
        photo_SearchAll([limit](int32_t restart, TopdownSearchState* state, TopdownPhotoList* list) {
            return ap_GetAllTopDownHandles(kSlot, limit, restart, state, list);
        });
        photo_SearchAll([limit](int32_t restart, TopdownSearchState* state, TopdownPhotoList* list) {
            return ap_GetTopDownHandlesInDevice(kSlot, limit, restart, state, list);
        });
    }

    // The whole world, the first photo's rectangle and the point at its
    // middle.
    std::vector<View> views = {{-CH2_MAX_X, -CH2_MAX_Y, CH2_MAX_X, CH2_MAX_Y}};
    if (!all.empty()) {
        const TopdownPhotoInfo& p = all.front();
        const int32_t x = static_cast<int32_t>((int64_t{p.xMin} + p.xMax) / 2);
        const int32_t y = static_cast<int32_t>((int64_t{p.yMin} + p.yMax) / 2);
        views.push_back({p.xMin, p.yMin, p.xMax, p.yMax});
        views.push_back({x, y, x, y});
    }
    for (const View& v : views) {
        for (bool device : {false, true}) {
            photo_SearchAll([&](int32_t restart, TopdownSearchState* state, TopdownPhotoList* list) {
                return device ? ap_GetTopdownPhotosInfoInViewInDevice(kSlot, restart, v.xMin, v.yMin, v.xMax, v.yMax,
                                                                      state, list)
                              : ap_GetTopdownPhotosInfoInView(kSlot, restart, v.xMin, v.yMin, v.xMax, v.yMax, state,
                                                              list);
            });
            for (double range : kRanges) {
                photo_SearchAll([&](int32_t restart, TopdownSearchState* state, TopdownPhotoList* list) {
                    return device ? ap_GetBestTopdownPhotosInfoInViewInDevice(kSlot, restart, range, v.xMin, v.yMin,
                                                                              v.xMax, v.yMax, state, list)
                                  : ap_GetBestTopdownPhotosInfoInView(kSlot, restart, range, v.xMin, v.yMin, v.xMax,
                                                                      v.yMax, state, list);
                });
            }
        }
    }
    for (const std::string& file : files) {
        pc_unlink(file.c_str());
    }
    fuzz_CloseCharts();
    return 0;
}
