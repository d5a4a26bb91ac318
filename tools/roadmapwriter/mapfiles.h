// A whole road map directory from a plain description: the map project
// "map.prj.EU" (and further project files beside it over the same
// "ConfigFiles/"), and in "ConfigFiles/" the themes (roadmapwriter.h),
// "Countries.cot", "Cities.cty" and per name index theme ".nme", ".poa",
// ".sin" and ".cat". All integers little-endian, fields packed. Damaged
// forms on request, for the readers' error tests and fuzz seeds.
//
// Block files ("Countries.cot", "Cities.cty"): version, compressed flag,
// block count (u8), per block its end offset and expanded size (int32),
// then the blocks, plain or each one zlib stream. A "Cities.cty" block is
// one city list (int32 count, the lengths as bytes, the names); after the
// blocks its reference table (int32 size, then the int32 entries, plain or
// as one zlib stream). A "Countries.cot" block: int32 count, the lengths,
// then per country its name and the int32 first city ids of lists 0 and 1.
//
// City block files (".nme" header: a byte, int32 block count, the layout
// byte; ".poa" and ".sin": a byte, int32 block count), then per block its
// end offset and inflated size (int32), then one zlib stream per city
// reference. A names block: int32 record count M; the point-of-interest
// layout then C, the C codes and the C sizes (u16); the M records of six
// bytes (a word: kind byte above the 24-bit id, or the whole id; the name
// number as u16); u16 K, the K lengths and the K names. An attributes
// block: M u16 list sizes, then the lists of kind bytes and values. A
// street block: 28 bytes per record. The ".cat" file: C, C int32 offsets,
// the names back to back.
#pragma once

#include "tools/roadmapwriter/presentation.h"
#include "tools/roadmapwriter/roadmapwriter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roadmapwriter {

using Bytes = std::vector<uint8_t>;

enum class FileDamageKind {
    BlockCount,    // the header's block count is the value
    BlockSize,     // the target block's end offset lies the value bytes after its start (0 or less)
    Count,         // the target block's first count (countries, city names, records; first list size) is the value
    Length,        // the target block's first name length (first text length) is the value
    BadZlib,       // the target block's zlib check value broken
    ExpandedSize,  // the target block's expanded size entry is the value
    TableSize,     // "Cities.cty": the reference table's size is the value
    BlockCut,      // the target block cut to its first value bytes before it is stored
    Truncate,      // the file cut to its first value bytes
};

struct FileDamage {
    FileDamageKind kind;
    int64_t value = 0;
    int32_t target = 0;  // a block (city lists and countries from 0; city references)
};

// "Cities.cty": the lists in file order (a list's names as given: sorted
// by unsigned bytes as the readers expect, SortNames), an empty list
// written as a block of count 0; the reference table, entry k the city id
// of city reference k + 1.
struct CityTable {
    uint8_t version = 3;
    bool compressed = false;
    std::vector<std::vector<std::string>> lists;
    std::vector<int32_t> references;
    std::vector<FileDamage> damages;
};

struct Country {
    std::string name;
    int32_t firstId0 = 0;
    int32_t firstId1 = 0;
};

// "Countries.cot": the countries in blocks.
struct CountryTable {
    uint8_t version = 3;
    bool compressed = false;
    std::vector<std::vector<Country>> blocks;
    std::vector<FileDamage> damages;
};

// A record of a names block: the object, its name number and, in the
// street layout, the kind byte above its 24-bit id (house-number schemes).
struct NameRecord {
    int32_t id = 0;
    uint16_t name = 0;
    uint8_t kind = 0;
};

// An attribute entry: the kind byte and a number (2 or 4 bytes by kind) or
// a text; kinds the readers do not handle are written as the kind byte
// alone.
struct Attribute {
    uint8_t kind = 0;
    int32_t number = 0;
    std::string text;
};

// A street record: two side texts (at most 10 bytes, NUL-padded) and the
// first and last house numbers of either side.
struct Street {
    std::string side1;
    std::string side2;
    int16_t firstSideFirst = 0;
    int16_t firstSideLast = 0;
    int16_t secondSideFirst = 0;
    int16_t secondSideLast = 0;
};

struct Category {
    uint8_t code = 0;
    std::vector<NameRecord> records;
};

// One city's blocks: the records (street layout) or the categories with
// their records (point-of-interest layout), the names (name number j is
// names[j]), and per record in record order its attributes and street.
struct CityNames {
    std::vector<NameRecord> records;
    std::vector<Category> categories;
    std::vector<std::string> names;
    std::vector<std::vector<Attribute>> attributes;
    std::vector<Street> streets;
};

// A theme's name index: block r is city reference r.
struct NameIndex {
    bool poiLayout = false;
    std::vector<CityNames> cities;
    // ".cat": written when not empty.
    std::vector<std::string> categories;
    bool writeAttributes = true;
    bool writeStreets = true;
    std::vector<FileDamage> nmeDamages;
    std::vector<FileDamage> poaDamages;
    std::vector<FileDamage> sinDamages;
};

// An object of a theme as its name index lists it: its id, the city
// reference (block) it belongs to, its name, in the street layout its kind
// byte (house-number schemes) and street record, in the point-of-interest
// layout its category code, and its attributes.
struct NamedObject {
    int32_t id = 0;
    int32_t city = 0;
    std::string name;
    uint8_t kind = 0;
    Street street;
    uint8_t category = 0;
    std::vector<Attribute> attributes;
};

// The name index of the objects over `blocks` city blocks (at least one
// past the highest city): per city its records ascending by id (in the
// point-of-interest layout by category code, then id) and its names
// numbered in the order of their first record.
NameIndex IndexOf(const std::vector<NamedObject>& objects, bool poiLayout, int32_t blocks);

struct NameIndexFiles {
    Bytes nme;
    Bytes poa;
    Bytes sin;
    Bytes cat;
};

// A theme of the project: its files and damages.
struct ProjectTheme {
    std::string name;
    Theme theme;
    std::vector<Damage> damages;
};

// A further project file beside "map.prj.EU" (a presentation): its name
// and its INI text.
struct ProjectFile {
    std::string name;
    std::string text;
};

struct MapDirectory {
    // [Defaults]: the routing, point-of-interest and towns themes.
    std::string routingTheme;
    std::string poiTheme;
    std::string townsTheme;
    // [UTMZONESETTINGS] UtmZone; none when empty.
    std::string utmZone;
    std::vector<ProjectTheme> themes;
    // The themes' MaxCitiesToLoad, by name.
    std::map<std::string, std::string> maxCities;
    // Further sections of "map.prj.EU", as INI text.
    std::string extraSections;
    // The presentation keys of "map.prj.EU", merged into its sections (its
    // themes, when it lists any, in place of the map's [Themes]).
    std::optional<Presentation> presentation;
    std::vector<ProjectFile> otherProjects;
    CountryTable countries;
    CityTable cities;
    // The name indexes, by theme name.
    std::map<std::string, NameIndex> indexes;
};

// Sorts names by unsigned bytes, as the city lists keep them.
void SortNames(std::vector<std::string>& names);

Bytes BuildCityTable(const CityTable& table);
Bytes BuildCountries(const CountryTable& table);
// False with the reason for what the layout cannot hold (a name longer
// than 255 bytes, more than 255 categories, records or sizes past their
// fields, attributes or streets not one per record).
bool BuildNameIndex(const NameIndex& index, NameIndexFiles* files, std::string* error);
// The text of "map.prj.EU".
std::string ProjectText(const MapDirectory& map);
// The map of the sample presentation (presentation.h) in the data of the
// version, with it as its presentation: the themes "roads" (lines of the
// codes 1, 65, 3, 35 and 10), "pois" (points of 58, 59 and 62) and "areas"
// (an area of 40), an object of each code, over 240000 x 320000 map units,
// and one town of one country.
MapDirectory SamplePresentationMap(uint8_t version);
// Writes folder/map.prj.EU, the further project files and
// folder/ConfigFiles/ with every file (made when missing).
bool WriteMapDirectory(const MapDirectory& map, const std::string& folder, std::string* error);

}  // namespace roadmapwriter
