// The INI library over small files the tests write: the scan of sections
// and keys, the lookups with their colour rule, the name lists in byte
// order, saving (in order, whole or not at all) and loads and saves from two
// threads.
#include "road/core/CIniFile.h"
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"
#include "tools/inifiles/inifiles.h"
#include "tools/sandbox/file_size_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using namespace std::string_literals;

// Put into the output string before a lookup. If it is still there afterwards, the lookup wrote
// nothing, which is how a missing section is told from a missing key, where a single blank is
// written.
constexpr const char* kKept = "kept";

// One GetValue call and its expected answer. A null out stands for 255 times 'v', the cut form of
// the 300-character value.
struct Lookup {
    const char* section;
    const char* key;
    int result;
    const char* out;    // kKept: left as it was
};

// The file is a std::string and not a C string, so that one case can carry a NUL byte in its
// middle.
struct ScanCase {
    const char* what;
    std::string file;
    std::vector<Lookup> lookups;
};

// The cases keep three answers apart: a found key gives 1 and its value, a missing key in a known
// section gives 0 and " ", and a missing section gives 0 with the output untouched.
TEST(IniFileScan, SectionsAndKeysAsWritten)
{
    // The lookup of "stray\n[t]\nc" guards against a key search that runs over line ends: up to
    // the next '=' it would swallow the [t] header and lose that section. The NUL case needs the s
    // suffix, since a plain literal would end at the NUL and [t] would not reach the file at all.
    const ScanCase cases[] = {
        {"a section's key, a missing key, a missing section",
         "[View Settings]\nMapExtents=1 2 3 4\n",
         {{"View Settings", "MapExtents", 1, "1 2 3 4"},
          {"View Settings", "MapScale", 0, " "},
          {"Defaults", "MapExtents", 0, kKept}}},
        {"blanks around '=' stay in key and value",
         "[s]\nkey = value \n",
         {{"s", "key ", 1, " value "}, {"s", "key", 0, " "}}},
        {"CR LF line ends leave no CR",
         "[s]\r\na=1\r\n\r\nb=2\r\n[t]\r\nc=3\r\n",
         {{"s", "a", 1, "1"}, {"s", "b", 1, "2"}, {"t", "c", 1, "3"}}},
        {"the last line without its line end",
         "[s]\na=1\nlast=the whole value",
         {{"s", "last", 1, "the whole value"}}},
        {"a repeated key keeps the later value",
         "[s]\nk=1\nk=2\n",
         {{"s", "k", 1, "2"}}},
        {"a repeated section keeps only the later block",
         "[s]\na=1\n[t]\nx=9\n[s]\nb=2\n",
         {{"s", "a", 0, " "}, {"s", "b", 1, "2"}, {"t", "x", 1, "9"}}},
        {"an empty section before another",
         "[first]\n\n[second]\nk=v\n",
         {{"first", "k", 0, " "}, {"second", "k", 1, "v"}}},
        {"a line beginning with '=' ends its section's keys",
         "[s]\na=1\n=orphan\nb=2\n[t]\nc=3\n",
         {{"s", "a", 1, "1"}, {"s", "b", 0, " "}, {"t", "c", 1, "3"}}},
        {"a line without '=' is passed over, and the next header starts its section",
         "[s]\na=1\nstray words\nb=2\nstray\n[t]\nc=3\n",
         {{"s", "a", 1, "1"}, {"s", "b", 1, "2"}, {"t", "c", 1, "3"}, {"s", "stray\n[t]\nc", 0, " "}}},
        {"keys in front of the first header are passed over",
         "orphan=1\n[s]\na=1\n",
         {{"s", "orphan", 0, " "}, {"s", "a", 1, "1"}}},
        {"a ']' in front of the '[' belongs to no header",
         "x]\n[s]\na=1\n",
         {{"s", "a", 1, "1"}}},
        {"values may hold '=' and brackets; names are case-sensitive",
         "[s]\nurl=a=b[c]\nKey=1\n",
         {{"s", "url", 1, "a=b[c]"}, {"s", "key", 0, " "}, {"S", "Key", 0, kKept}}},
        {"an empty section name and empty value",
         "[]\nk=\n",
         {{"", "k", 1, ""}}},
        {"a file without any header has no sections",
         "k=v\nother\n",
         {{"", "k", 0, kKept}}},
        {"a value of 300 characters comes out as its first 255",
         "[s]\nlong=" + std::string(300, 'v') + "\n",
         {{"s", "long", 1, nullptr}}},
        {"the text ends at a NUL",
         "[s]\na=1\n\0[t]\nb=2\n"s,
         {{"s", "a", 1, "1"}, {"t", "b", 0, kKept}}},
    };
    CoreTempDir dir;
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        core_WriteFile(dir / "case.ini", c.file);
        const CIniFile ini(dir / "case.ini");
        for (const Lookup& l : c.lookups) {
            // Set anew for each lookup; otherwise the value found by the one before could pass for
            // an untouched output.
            std::string out = kKept;
            EXPECT_EQ(ini.GetValue(l.section, l.key, &out), l.result) << l.section << "/" << l.key;
            EXPECT_EQ(out, l.out ? l.out : std::string(255, 'v')) << l.section << "/" << l.key;
        }
    }
}

TEST(IniFileScan, UnreadableFilesGiveNoSections)
{
    CoreTempDir dir;
    core_WriteFile(dir / "empty.ini", "");
    core_WriteFile(dir / "readonly.ini", "[s]\na=1\n");
    chmod((dir / "readonly.ini").c_str(), 0444);
    // A missing file, an empty one and a folder must look the same to the caller: no error from
    // the constructor, just an object without sections.
    std::vector<std::string> files = {dir / "missing.ini", dir / "empty.ini", dir.path()};
    if (geteuid() != 0) {
        // Opened for reading and writing: a file that may not be written
        // is not read either (root writes any file).
        files.push_back(dir / "readonly.ini");
    }
    for (const std::string& file : files) {
        const CIniFile ini(file);
        std::string out = kKept;
        EXPECT_EQ(ini.GetValue("s", "a", &out), 0) << file;
        EXPECT_EQ(out, kKept) << file;
        std::vector<std::string> names;
        // Listing no sections still counts as success: the result is 1 and the list stays empty.
        EXPECT_EQ(ini.GetSectionNames(names), 1);
        EXPECT_TRUE(names.empty()) << file;
    }
    // A null out is refused whatever the file holds.
    core_WriteFile(dir / "one.ini", "[s]\na=1\n");
    EXPECT_EQ(CIniFile(dir / "one.ini").GetValue("s", "a", nullptr), 0);
}

// Names with bytes above 0x7F must sort last. 0xC3 is 195 unsigned, behind 'z' at 122, but as a
// signed char it would be -61 and come before 'A'.
TEST(IniFileNames, ListsFollowUnsignedByteOrder)
{
    CoreTempDir dir;
    core_WriteFile(dir / "names.ini", "[b]\nz=1\n\xC3k=2\nA=3\n[\xC3\xA9]\n[ab]\n[a]\n[Z]\n");
    const CIniFile ini(dir / "names.ini");
    // The list starts with an entry to show that names are appended: it stays in front, outside
    // the sorting, and is not cleared.
    std::vector<std::string> names = {"kept"};
    EXPECT_EQ(ini.GetSectionNames(names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Z", "a", "ab", "b", "\xC3\xA9"}));
    names.clear();
    EXPECT_EQ(ini.GetKeyNames("b", names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "z", "\xC3k"}));
    EXPECT_EQ(ini.GetKeyNames("a", names), 1);      // empty: nothing appended
    EXPECT_EQ(names.size(), 3u);
    // A missing section gives 0, unlike the empty section [a] above, which gives 1; the list is
    // left alone in both cases.
    EXPECT_EQ(ini.GetKeyNames("missing", names), 0);
    EXPECT_EQ(names.size(), 3u);
}

// The presentation goes into the global nPresentation, which chooses between the two palettes.
struct ColourCase {
    const char* key;
    const char* value;
    uint8_t presentation;
    const char* out;
};

// Keys holding "Colo" in exactly that case have their value read as a palette index and replaced
// by the colour as decimal text. The values that come out unchanged under such keys, "-1", "-15"
// and "7 -10", all contain "-1"; "-2" does not and is converted.
TEST(IniFileColours, PaletteIndexesOfColourKeysComeOutAsRgb565)
{
    // Leading blanks and text after the number are ignored, and an empty value counts as index 0.
    // Only the low eight bits select the entry: 300 becomes 44, and -2 becomes 254.
    const ColourCase cases[] = {
        {"RouteColour", "12", 0, "31"},
        {"RouteColour", "9", 0, "63488"},
        {"RouteColour", "2", 0, "30088"},
        {"RouteColour", "2", 1, "42250"},
        {"RouteColour", "207", 0, "52832"},
        {"RouteColour", "207", 1, "64767"},
        {"RouteColour", "300", 0, "857"},
        {"RouteColour", "-2", 0, "0"},           // entry 254: black
        {"RouteColour", "", 0, "0"},
        {"RouteColour", "  12 px", 0, "31"},
        {"RouteColour", "-1", 0, "-1"},
        {"RouteColour", "-15", 0, "-15"},
        {"RouteColour", "7 -10", 1, "7 -10"},
        {"NightCursorColor", "9", 1, "63488"},
        {"Colours", "12", 0, "31"},
        {"routecolour", "12", 0, "12"},         // case as written
        {"RouteColur", "12", 0, "12"},
    };
    CoreTempDir dir;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value + " presentation " + std::to_string(c.presentation));
        core_WriteFile(dir / "colours.ini", std::string("[Cosmetic]\n") + c.key + "=" + c.value + "\n");
        // Set before the file is loaded, so the same palette holds for the load and the lookup.
        nPresentation = c.presentation;
        const CIniFile ini(dir / "colours.ini");
        std::string out;
        EXPECT_EQ(ini.GetValue("Cosmetic", c.key, &out), 1);
        EXPECT_EQ(out, c.out);
    }
    // The palette choice is global and would carry over into later tests of the same process.
    nPresentation = 0;
}

TEST(IniFileColours, TheRawLookupLeavesColourValuesAsWritten)
{
    CoreTempDir dir;
    const std::string text = "[Roads]\n3-Color=12 14 16\n3-Night-Color=12 -1 -1\nName=" + std::string(300, 'x') + "\n";
    core_WriteFile(dir / "raw.ini", text);
    const CIniFile ini(dir / "raw.ini");
    std::string out;
    EXPECT_EQ(ini.GetValue("Roads", "3-Color", &out), 1);
    // Only the first of the three numbers counts here: 12 becomes 31, and 14 and 16 are dropped.
    // Callers that need the whole list have to use GetRawValue.
    EXPECT_EQ(out, "31");
    EXPECT_EQ(ini.GetRawValue("Roads", "3-Color", &out), 1);
    EXPECT_EQ(out, "12 14 16");
    EXPECT_EQ(ini.GetRawValue("Roads", "3-Night-Color", &out), 1);
    EXPECT_EQ(out, "12 -1 -1");
    EXPECT_EQ(ini.GetRawValue("Roads", "Name", &out), 1);
    // Raw means without colour conversion only; the cut to 255 characters still applies.
    EXPECT_EQ(out, std::string(255, 'x'));
    // Missing keys and sections answer as GetValue does.
    EXPECT_EQ(ini.GetRawValue("Roads", "4-Color", &out), 0);
    EXPECT_EQ(out, " ");
    out = kKept;
    EXPECT_EQ(ini.GetRawValue("Areas", "4-Color", &out), 0);
    EXPECT_EQ(out, kKept);
    EXPECT_EQ(ini.GetRawValue("Roads", "3-Color", nullptr), 0);
}

// Looks up one colour in the given palette and puts the global back to 0, so that two palettes can
// be compared within one expression.
int Rgb(int index, uint8_t presentation)
{
    nPresentation = presentation;
    const int rgb = palette_index_to_rgb565(index);
    nPresentation = 0;
    return rgb;
}

TEST(IniFileColours, ThePalettesFollowTheirRule)
{
    // Cube entries: black at 16, (0,0,FF) at 21, (33,0,0) at 22, (0,33,0) at
    // 28, (66,0,0) at 88, white at 231 in palette 1.
    const std::pair<int, int> quoted[] = {{16, 0}, {21, 31}, {22, 12288}, {28, 416}, {88, 26624}, {231, 65535}};
    for (const auto& [index, rgb] : quoted) {
        EXPECT_EQ(Rgb(index, 1), rgb) << index;
    }
    for (int i = 0; i < 256; ++i) {
        const bool base = i < 16;
        // These four are the only entries below 207 that differ between the palettes; index 2, for
        // example, gives 30088 in palette 0 and 42250 in palette 1.
        if (base && (i == 2 || i == 3 || i == 6 || i == 14)) {
            EXPECT_NE(Rgb(i, 0), Rgb(i, 1)) << i;
        } else if (i < 207) {
            EXPECT_EQ(Rgb(i, 0), Rgb(i, 1)) << i;
        } else if (i < 231) {
            // Palette 1 has an extra entry at 207, which moves the following ones up by one. So
            // 207 in palette 0 equals 208 in palette 1, and 230 equals the white at 231.
            EXPECT_EQ(Rgb(i, 0), Rgb(i + 1, 1)) << i;
        } else {
            // At 231 palette 0 is already black while palette 1 still holds its white; from 232 on
            // both are black.
            EXPECT_EQ(Rgb(i, 0), i == 231 ? 0 : Rgb(i, 1)) << i;
        }
        if (i > 231) {
            EXPECT_EQ(Rgb(i, 1), 0) << i;
        }
        // Indexes are reduced to their low eight bits.
        EXPECT_EQ(Rgb(i + 256, 1), Rgb(i, 1));
        EXPECT_EQ(Rgb(i - 256, 0), Rgb(i, 0));
    }
    EXPECT_EQ(Rgb(-2, 1), Rgb(254, 1));
    // The largest int has its low eight bits all set, hence entry 255.
    EXPECT_EQ(Rgb(2147483647, 1), Rgb(255, 1));
}

// A saved file has a blank line before each header and plain LF line ends, even when it was loaded
// with CR LF.
TEST(IniFileSave, WritesSectionsAndKeysInNameOrder)
{
    CoreTempDir dir;
    core_WriteFile(dir / "order.ini", "[b]\r\nz=1\r\na=2\r\n[a]\r\nx=" + std::string(400, 'x') + "\r\n");
    CIniFile ini(dir / "order.ini");
    ASSERT_EQ(ini.Save(), 1);
    // Every line whole, the long value too.
    const std::string saved = "\n[a]\nx=" + std::string(400, 'x') + "\n\n[b]\na=2\nz=1\n";
    EXPECT_EQ(core_ReadFile(dir / "order.ini"), saved);
    EXPECT_FALSE(std::filesystem::exists(dir / "order.ini.tmp"));
    // Saved again after a change, and loaded back as it was saved.
    EXPECT_EQ(ini.SetValue("a", "x", "short"), 1);
    EXPECT_EQ(ini.SetValue("b", "m", "3"), 1);
    ASSERT_EQ(ini.Save(), 1);
    EXPECT_EQ(core_ReadFile(dir / "order.ini"), "\n[a]\nx=short\n\n[b]\na=2\nm=3\nz=1\n");
    const CIniFile again(dir / "order.ini");
    std::string out;
    EXPECT_EQ(again.GetValue("b", "m", &out), 1);
    EXPECT_EQ(out, "3");
}

// The first SetValue on an unknown section creates the section but drops the value and returns 0.
// A caller that wants the value kept has to call it a second time.
TEST(IniFileSave, SetValueOnAMissingSectionAddsOnlyItsHeader)
{
    CoreTempDir dir;
    core_WriteFile(dir / "set.ini", "[s]\na=1\n");
    CIniFile ini(dir / "set.ini");
    EXPECT_EQ(ini.SetValue("new", "k", "v"), 0);
    std::string out = kKept;
    // The new section is listed by name, yet lookups in it still answer as for a missing one. That
    // differs from an empty section read from a file, where a missing key gives " " and
    // GetKeyNames gives 1.
    EXPECT_EQ(ini.GetValue("new", "k", &out), 0);
    EXPECT_EQ(out, kKept);
    std::vector<std::string> names;
    EXPECT_EQ(ini.GetKeyNames("new", names), 0);
    ini.GetSectionNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"new", "s"}));
    ASSERT_EQ(ini.Save(), 1);
    EXPECT_EQ(core_ReadFile(dir / "set.ini"), "\n[new]\n\n[s]\na=1\n");
    // The section now there, the next value is kept.
    EXPECT_EQ(ini.SetValue("new", "k", "v"), 1);
    EXPECT_EQ(ini.GetValue("new", "k", &out), 1);
    EXPECT_EQ(out, "v");
}

TEST(IniFileSave, AFailedSaveKeepsTheOldFile)
{
    const std::string old = "[s]\n" + std::string(200, 'k') + "=1\n";
    // A case without a refuse function runs under the file size limit instead of changed
    // permissions.
    const struct {
        const char* what;
        bool asRoot;    // root may write where others may not
        std::function<void(const CoreTempDir&)> refuse;
        std::function<void()> undo;
    } cases[] = {
        {"a full card", true, nullptr, nullptr},
        {"a folder that refuses the temporary file", false,
         [](const CoreTempDir& d) { chmod(d.path().c_str(), 0555); }, nullptr},
        {"a read-only file", false, [](const CoreTempDir& d) { chmod((d / "old.ini").c_str(), 0444); }, nullptr},
    };
    for (const auto& c : cases) {
        if (!c.asRoot && geteuid() == 0) {
            continue;
        }
        SCOPED_TRACE(c.what);
        CoreTempDir dir;
        core_WriteFile(dir / "old.ini", old);
        CIniFile ini(dir / "old.ini");
        // The 5000 characters push the new text well past the limit of 1000 bytes, while the old
        // file has only 207.
        ini.SetValue("s", "more", std::string(5000, 'v'));
        int saved = 0;
        if (c.refuse) {
            // Permissions change only after the object has read the file, so it is the save that
            // fails and not the load.
            c.refuse(dir);
            saved = ini.Save();
        } else {
            const FileSizeLimit full(1000);
            saved = ini.Save();
        }
        EXPECT_EQ(saved, 0);
        // Makes the folder writable again, without which its files could not be deleted when the
        // test is done.
        chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(core_ReadFile(dir / "old.ini"), old);
        EXPECT_FALSE(std::filesystem::exists(dir / "old.ini.tmp"));
    }
    // A name that is a folder is neither read nor replaced.
    CoreTempDir dir;
    std::filesystem::create_directory(dir / "folder.ini");
    CIniFile folder(dir / "folder.ini");
    // Creates the section only, which is enough to give Save something to write.
    folder.SetValue("s", "k", "v");
    EXPECT_EQ(folder.Save(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
}

TEST(IniFileSave, TheSampleFilesLoadAsWritten)
{
    const std::vector<IniSection> samples[] = {inifiles_ChartsIni(), inifiles_RvxIni(), inifiles_MapProject(),
                                               inifiles_CategoryNames(2, 30)};
    CoreTempDir dir;
    for (const auto& sections : samples) {
        for (const IniLayout& layout : {IniLayout{}, IniLayout{"\r\n", true, false}}) {
            core_WriteFile(dir / "sample.ini", inifiles_Text(sections, layout));
            const CIniFile ini(dir / "sample.ini");
            for (const IniSection& section : sections) {
                for (const IniKey& key : section.keys) {
                    std::string out;
                    EXPECT_EQ(ini.GetValue(section.name, key.key, &out), 1) << section.name << "/" << key.key;
                    // GetValue converts the values of colour keys, so for these only the
                    // successful lookup is checked, not the text.
                    if (key.key.find("Colo") == std::string::npos) {
                        EXPECT_EQ(out, key.value) << section.name << "/" << key.key;
                    }
                }
            }
        }
    }
}

// Two threads load the same file, check it whole, change it and save it,
// 1000 times each: every load sees one whole save.
TEST(IniFileThreads, LoadsAndSavesTakeTurns)
{
    CoreTempDir dir;
    const std::string path = dir / "shared.ini";
    std::vector<IniSection> sections = inifiles_CategoryNames(3, 40);
    // Both writers' keys exist from the start, so each SetValue replaces a value and the key
    // counts that whole() compares stay the same throughout.
    sections.push_back({"writers", {{"0", "0"}, {"1", "0"}}});
    core_WriteFile(path, inifiles_Text(sections));
    std::atomic<int> broken{0};
    std::atomic<int> failedSaves{0};
    // Compares the number of sections and the number of keys in each with the original; a load of
    // a half-written file would come up short. Both threads only read the shared sections, so they
    // need no lock.
    const auto whole = [&](const CIniFile& ini) {
        std::vector<std::string> names;
        ini.GetSectionNames(names);
        if (names.size() != sections.size()) {
            return false;
        }
        for (const IniSection& section : sections) {
            std::vector<std::string> keys;
            if (!ini.GetKeyNames(section.name, keys) || keys.size() != section.keys.size()) {
                return false;
            }
        }
        return true;
    };
    // Load, change and save are separate steps, so one thread may overwrite the other's newer
    // number with the older one it had loaded. That is allowed here; only torn files and failed
    // saves are counted.
    const auto run = [&](int writer) {
        for (int i = 1; i <= 1000; ++i) {
            CIniFile ini(path);
            broken += whole(ini) ? 0 : 1;
            ini.SetValue("writers", std::to_string(writer), std::to_string(i));
            failedSaves += ini.Save() == 1 ? 0 : 1;
        }
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    // Both threads use this function's locals by reference, and the counters are final only once
    // both have ended.
    first.join();
    second.join();
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(failedSaves, 0);
    const CIniFile last(path);
    EXPECT_TRUE(whole(last));
    // The last save is one of the writers' 1000th.
    std::string a, b;
    last.GetValue("writers", "0", &a);
    last.GetValue("writers", "1", &b);
    // Requiring both to be 1000 would be wrong: if thread 0 loads while key 1 is at 999 and saves
    // after thread 1 has finished, the file ends with 1000 and 999.
    EXPECT_TRUE(a == "1000" || b == "1000") << a << " " << b;
}

} // namespace
