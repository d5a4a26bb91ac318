// The photo-index fuzz targets' search loop: one search gone on with while
// it says the list is full, every photo it gives checked; the photos.
#pragma once

#include "chart/chart_status.h"
#include "chart/gp_ap.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using PhotoSearch = std::function<KtxStatus(int32_t, TopdownSearchState*, TopdownPhotoList*)>;

inline std::vector<TopdownPhotoInfo> photo_SearchAll(const PhotoSearch& search)
{
    constexpr long kStepLimit = 100000;
    std::vector<TopdownPhotoInfo> photos;
    TopdownSearchState state = {};
    auto list = std::make_unique<TopdownPhotoList>();
    FuzzSteps steps("a photo search does not end", kStepLimit);
    KtxStatus result = search(1, &state, list.get());
    for (;;) {
        steps();
        fuzz_Require(list->count <= AP_LIST_PHOTOS, "a photo list overflows");
        for (int i = 0; i < list->count; ++i) {
            const TopdownPhotoInfo& photo = list->photos[i];
            fuzz_Require(strnlen(photo.name, sizeof photo.name) < sizeof photo.name && ap_IsPlainFileName(photo.name),
                         "a photo's name is not a plain file name");
            photos.push_back(photo);
        }
        if (result != AP_LIST_FULL) {
            return photos;
        }
        result = search(0, &state, list.get());
    }
}
