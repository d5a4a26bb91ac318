// A refined tile seen from above: its triangle edges drawn with the
// graphics library, at screen errors 2 and 10, compared with reference
// PNGs (K5_UPDATE_REFERENCES=1 rewrites them). The camera stands 250 m
// south of the gently rolling tile, the whole tile in view: at error 2
// nearly every leaf is drawn, at error 10 only the rougher patches are
// refined, more of them towards the camera (the bottom edge).
#include "terrain/dam/tests/mesh_fixture.h"

#include "ui/screenshot.h"
#include "ui/tests/reference_compare.h"
#include "ui/tests/surface.h"

#include <filesystem>
#include <string>

using namespace terrainwriter;

namespace {

class WireframeTest : public MeshTest {};

TEST_F(WireframeTest, ARefinedTileFromAbove)
{
    TileOptions options;
    options.gridStepMetres = 8;
    DamTile* tile = LoadOneTile(BuildTile(Rough(33, 12, 6400, 400), options), 8, 8);
    ASSERT_NE(tile, nullptr);
    constexpr int32_t kCapacity = 4000;
    constexpr int kSize = 240, kCell = 7, kMargin = (kSize - 32 * kCell) / 2;
    for (int32_t error : {2, 10}) {
        SCOPED_TRACE(error);
        Look(tile, 250, 1000, 0.5f, error);
        std::vector<int32_t> v(3 * kCapacity);
        const DamRefineRequest r = Request(tile);
        int32_t n = 0;
        for (DamTree* tree : tile->trees) {
            n += DamTree_RefineTreeScreen(tree, &r, v.data() + 3 * n, nullptr, nullptr, kCapacity - n);
        }
        ASSERT_GT(n, 30);
        Surface s(kSize, kSize, 0x0841);
        gr_SetColor(&s.ctx, 0xE71C);
        const auto at = [&](int32_t tree) { return kMargin + tree * kCell / 8; };
        for (int32_t i = 0; i < n; i += 3) {
            for (int k = 0; k < 3; ++k) {
                const int32_t* a = &v[3 * static_cast<size_t>(i + k)];
                const int32_t* b = &v[3 * static_cast<size_t>(i + (k + 1) % 3)];
                gr_SmartDrawLine(&s.ctx, 0, at(a[0]), at(a[1]), at(b[0]), at(b[1]));
            }
        }
        const std::string name = "wireframe_error" + std::to_string(error);
        const std::string expected =
            (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "dam/tests/reference" / (name + ".png")).string();
        scr_CompareWithReference(scr_SurfaceImage(&s.ctx), expected, name);
    }
}

} // namespace
