// The map project settings and the category names: the texts looked up into
// their members (kept for a missing section, one blank for a missing key),
// the theme list by its count, the display scale, and the loaded files the
// records own and replace.
#include "road/core/RVX_CAT_NAMES_VAIABLES.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "tools/inifiles/inifiles.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Names = std::vector<std::string>;

static_assert(!std::is_copy_constructible_v<RVX_MAP_VARIABLES> && std::is_nothrow_move_constructible_v<RVX_MAP_VARIABLES>);
static_assert(!std::is_copy_assignable_v<RVX_CAT_NAMES_VAIABLES> &&
              std::is_nothrow_move_assignable_v<RVX_CAT_NAMES_VAIABLES>);

// The six texts in the order of the map project's "Defaults" keys.
Names textsOf(const RVX_MAP_VARIABLES& m)
{
    return {m.DefaultRoutingTheme,   m.DefaultPoiTheme,       m.DefaultTownsTheme,
            m.DefaultContoursTheme1, m.DefaultContoursTheme2, m.DefaultContoursTheme3};
}

const Names kSampleTexts = {"roads", "pois", "towns", "contours100", "contours50", "contours10"};

std::string valueOf(const CIniFile& ini, const std::string& section, const std::string& key)
{
    std::string value = "kept";
    ini.GetValue(section, key, &value);
    return value;
}

TEST(MapProject, TheSampleProjectAndAnEmptyRecord)
{
    const RVX_MAP_VARIABLES fresh;
    EXPECT_EQ(textsOf(fresh), Names(6));
    EXPECT_TRUE(fresh.Themes.empty());
    EXPECT_EQ(fresh.FavouriteDisplayScale, 0);
    EXPECT_EQ(fresh.MapProjectFile, nullptr);

    CoreTempDir dir;
    core_WriteFile(dir / "map.prj.EU", inifiles_Text(inifiles_MapProject()));
    RVX_MAP_VARIABLES m;
    m.Read(dir / "map.prj.EU");
    EXPECT_EQ(textsOf(m), kSampleTexts);
    EXPECT_EQ(m.Themes, (Names{"roads", "pois", "towns", "water"}));
    EXPECT_EQ(m.FavouriteDisplayScale, 20000);
    // Kept loaded: the cursor colours as RGB565 numbers of their palette.
    ASSERT_NE(m.MapProjectFile, nullptr);
    EXPECT_EQ(valueOf(*m.MapProjectFile, "Cosmetic", "CursorColor"), "63488");
}

struct ThemeCase {
    const char* what;
    std::string file;
    Names themes;
    int32_t scale;
};

TEST(MapProject, ThemeListAndDisplayScale)
{
    const ThemeCase cases[] = {
        {"a count beyond the keys: one blank for each missing key",
         "[Themes]\nThemeCount=3\nTheme1=roads\nTheme3=water\n[View Settings]\nFavouriteDisplayScale=12x\n",
         {"roads", " ", "water"},
         12},
        {"count 0", "[Themes]\nThemeCount=0\nTheme1=roads\n", {}, 0},
        {"65536 keeps its low 16 bits", "[Themes]\nThemeCount=65536\nTheme1=roads\n", {}, 0},
        {"65537 is one", "[Themes]\nThemeCount=65537\nTheme1=roads\nTheme2=x\n", {"roads"}, 0},
        {"a negative count wraps", "[Themes]\nThemeCount=-65535\nTheme1=roads\n", {"roads"}, 0},
        {"no Themes section; a scale beyond 32 bits is cut",
         "[Defaults]\nDefaultRoutingTheme=roads\n[View Settings]\nFavouriteDisplayScale=-4294967297\n",
         {},
         -1},
        {"a present section without the keys", "[Themes]\n[View Settings]\nMapExtents=1\n", {}, 0},
    };
    CoreTempDir dir;
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.what);
        core_WriteFile(dir / "map.prj.EU", c.file);
        RVX_MAP_VARIABLES m;
        m.FavouriteDisplayScale = 77;
        m.Read(dir / "map.prj.EU");
        EXPECT_EQ(m.Themes, c.themes);
        EXPECT_EQ(m.FavouriteDisplayScale, c.scale);
    }
}

// A second project read into the same record (a second initialisation)
// replaces the file and the theme list; a text keeps its value only when
// the whole "Defaults" section is missing.
TEST(MapProject, ReadingAgainReplacesTheFile)
{
    CoreTempDir dir;
    core_WriteFile(dir / "first.prj", inifiles_Text(inifiles_MapProject()));
    core_WriteFile(dir / "second.prj",
                   "[Defaults]\nDefaultRoutingTheme=streets\nDefaultContoursTheme2=c2\n[Themes]\nThemeCount=1\n"
                   "Theme1=streets\n[Cosmetic]\nCursorColor=12\n");
    core_WriteFile(dir / "third.prj", "[Themes]\nThemeCount=2\nTheme2=lakes\n");

    RVX_MAP_VARIABLES m;
    m.Read(dir / "first.prj");
    m.Read(dir / "second.prj");
    EXPECT_EQ(textsOf(m), (Names{"streets", " ", " ", " ", "c2", " "}));
    EXPECT_EQ(m.Themes, (Names{"streets"}));
    EXPECT_EQ(m.FavouriteDisplayScale, 0);
    EXPECT_EQ(valueOf(*m.MapProjectFile, "Cosmetic", "CursorColor"), "31");
    EXPECT_EQ(valueOf(*m.MapProjectFile, "Cosmetic", "NightCursorColor"), " ");

    m.Read(dir / "first.prj");
    m.Read(dir / "third.prj");
    EXPECT_EQ(textsOf(m), kSampleTexts);
    EXPECT_EQ(m.Themes, (Names{" ", "lakes"}));
    EXPECT_EQ(valueOf(*m.MapProjectFile, "Cosmetic", "CursorColor"), "kept");

    // A missing file keeps the texts, empties the list and holds an object
    // without sections.
    m.Read(dir / "first.prj");
    m.Read(dir / "missing.prj");
    EXPECT_EQ(textsOf(m), kSampleTexts);
    EXPECT_TRUE(m.Themes.empty());
    EXPECT_EQ(m.FavouriteDisplayScale, 0);
    ASSERT_NE(m.MapProjectFile, nullptr);
    std::vector<std::string> sections;
    m.MapProjectFile->GetSectionNames(sections);
    EXPECT_TRUE(sections.empty());

    // Moved, the file goes with the record.
    const CIniFile* held = m.MapProjectFile.get();
    RVX_MAP_VARIABLES moved(std::move(m));
    EXPECT_EQ(moved.MapProjectFile.get(), held);
}

TEST(CategoryNames, LookupsThroughTheLoadedFile)
{
    CoreTempDir dir;
    core_WriteFile(dir / "categorynames.ini",
                   "[roads]\n3=Main Road\n[pois]\n42=Restaurant\n-7=Unknown\n[empty]\n");
    RVX_CAT_NAMES_VAIABLES names;
    EXPECT_EQ(names.CategoryNamesFile, nullptr);
    names.Load(dir / "categorynames.ini");
    ASSERT_NE(names.CategoryNamesFile, nullptr);

    struct Lookup {
        const char* section;
        int code;
        const char* name;
    };
    const Lookup lookups[] = {
        {"pois", 42, "Restaurant"}, {"pois", -7, "Unknown"}, {"roads", 3, "Main Road"},
        {"pois", 43, " "},          {"empty", 42, " "},      {"towns", 42, ""},
    };
    for (const Lookup& l : lookups) {
        std::string name;
        names.CategoryNamesFile->GetValue(l.section, std::to_string(l.code), &name);
        EXPECT_EQ(name, l.name) << l.section << "/" << l.code;
    }

    // No file: every name empty.
    names.Load(dir / "missing.ini");
    std::string name;
    EXPECT_EQ(names.CategoryNamesFile->GetValue("pois", "42", &name), 0);
    EXPECT_EQ(name, "");
}

// A second load destroys the first object (a leak would show under the
// sanitizers) and answers from the new file only.
TEST(CategoryNames, ASecondLoadReplacesTheFirst)
{
    CoreTempDir dir;
    core_WriteFile(dir / "a.ini", "[pois]\n42=Restaurant\n1=Hotel\n");
    core_WriteFile(dir / "b.ini", "[pois]\n42=Ristorante\n");
    RVX_CAT_NAMES_VAIABLES names;
    names.Load(dir / "a.ini");
    names.Load(dir / "b.ini");
    EXPECT_EQ(valueOf(*names.CategoryNamesFile, "pois", "42"), "Ristorante");
    EXPECT_EQ(valueOf(*names.CategoryNamesFile, "pois", "1"), " ");
    RVX_CAT_NAMES_VAIABLES other;
    other = std::move(names);
    EXPECT_EQ(valueOf(*other.CategoryNamesFile, "pois", "42"), "Ristorante");
    EXPECT_EQ(names.CategoryNamesFile, nullptr);
}

} // namespace
