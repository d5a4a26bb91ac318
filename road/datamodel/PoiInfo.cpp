/*
 * Turns point-of-interest ids into records and label lines by querying the map data reader. An
 * area search collects ids, filters them by layer visibility and travel mode, may cut them to one,
 * and hands the rest to the record builder under the same use case. The builder fetches names and
 * attributes for the whole id list at once and joins them by index, so the result lists and the id
 * list must keep the same order. The details page instead asks for one attribute at a time and
 * skips those without a value.
 */
#include "road/datamodel/PoiInfo.h"

#include "road/core/CRoadClassTable.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/UseCase.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NameText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kTelephone = 24;
constexpr uint32_t kPictures = 11;
constexpr uint32_t kViewBearing = 2;
constexpr uint32_t kWebPage = 38;
constexpr uint32_t kHeight = 37;
constexpr uint8_t kEveryClass = 255;
// The index of FillObjectsInfo is 16 bits wide.
constexpr size_t kMostObjects = 65535;

enum class Written { Short, Long, Text };

// One row of the details table. The array size is written out as 32: a further row needs a larger
// number to compile, and a removed row without a smaller one would leave an entry with a null
// label.
struct DetailEntry {
    const char* label;
    uint16_t attribute;
    Written form;
};

// The details page's attributes in the order they are shown.
constexpr std::array<DetailEntry, 32> kDetails = {{
    {"ACC:", 1, Written::Short},  {"BRG:", 2, Written::Short},  {"DSC:", 5, Written::Text},
    {"ELA:", 8, Written::Short},  {"EXS:", 9, Written::Short},  {"FAU:", 10, Written::Short},
    {"IMG:", 11, Written::Text},  {"INF:", 12, Written::Text},  {"JCR:", 13, Written::Short},
    {"LNG:", 14, Written::Short}, {"MCC:", 15, Written::Short}, {"MNS:", 16, Written::Short},
    {"MXS:", 17, Written::Short}, {"NAM:", 18, Written::Long},  {"PRF:", 19, Written::Short},
    {"PRN:", 20, Written::Short}, {"SLT:", 21, Written::Short}, {"TAR:", 22, Written::Long},
    {"TAS:", 23, Written::Long},  {"TEL:", 24, Written::Text},  {"TRL:", 27, Written::Long},
    {"TRN:", 28, Written::Text},  {"TRY:", 29, Written::Short}, {"TRT:", 30, Written::Short},
    {"TUC:", 31, Written::Short}, {"UNI:", 32, Written::Short}, {"USE:", 33, Written::Short},
    {"VEG:", 34, Written::Short}, {"VDC:", 35, Written::Short}, {"WTC:", 36, Written::Short},
    {"ZV2:", 37, Written::Short}, {"HTM:", 38, Written::Text},
}};

MYSTRING poi_theme() { return controller_GetMapVariables()->DefaultPoiTheme; }

// The value of object i, or null when the list holds none for it.
const PoiAttribute* value_of(const std::vector<PoiAttribute>& values, size_t i)
{
    // A list shorter than the id list and an entry of kind 0 both count as no value, so callers
    // need only the null test.
    return i < values.size() && values[i].Kind() != 0 ? &values[i] : nullptr;
}

// Keeps the lower 16 bits and reads them as signed: 300 stays 300, while 65535 becomes -1.
int16_t low_half(const PoiAttribute& value) { return static_cast<int16_t>(value.NumberValue() & 0xFFFF); }

MYSTRING written(const PoiAttribute& value, Written form)
{
    char text[16];
    switch (form) {
    case Written::Text:
        return value.TextValue();
    case Written::Long:
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(value.NumberValue()));
        return text;
    case Written::Short:
        break;
    }
    std::snprintf(text, sizeof text, "%d", low_half(value));
    return text;
}

} // namespace

uint32_t FillObjectsInfo(int32_t useCase, const std::vector<int32_t>& featureIDsList, std::vector<OBJECTINFO>* infos)
{
    const MYSTRING theme = poi_theme();
    std::vector<MYSTRING> featureNamesList;
    MAPDATAREADER_GetNamesForIds(-1, theme, featureIDsList, &featureNamesList);
    std::vector<PoiAttribute> telephones;
    std::vector<PoiAttribute> pictures;
    std::vector<PoiAttribute> bearings;
    std::vector<PoiAttribute> pages;
    std::vector<PoiAttribute> heights;
    // Each query covers all ids, so entry i of every list belongs to featureIDsList[i]. Reordering
    // or shortening one list alone would give objects the values of others.
    MAPDATAREADER_GetAttributeValues(-1, theme, kTelephone, featureIDsList, &telephones);
    MAPDATAREADER_GetAttributeValues(-1, theme, kPictures, featureIDsList, &pictures);
    MAPDATAREADER_GetAttributeValues(-1, theme, kViewBearing, featureIDsList, &bearings);
    MAPDATAREADER_GetAttributeValues(-1, theme, kWebPage, featureIDsList, &pages);
    MAPDATAREADER_GetAttributeValues(-1, theme, kHeight, featureIDsList, &heights);

    const size_t count = std::min(featureIDsList.size(), kMostObjects);
    OBJECTINFO record;
    for (size_t i = 0; i < count; ++i) {
        // The same record serves every pass, so without this reset an object lacking a value would
        // show the one before it.
        ResetObjectInfo(&record);
        record.objectId = featureIDsList[i];
        int32_t code = -1;
        MAPDATAREADER_GetObjectFeatureCode(useCase, record.objectId, theme, &code);
        record.featureCode = code;
        if (code == FEATURE_SUMMIT) {
            const PoiAttribute* height = value_of(heights, i);
            // A height of 0 or below leaves the text empty; 2962 gives "2962m".
            if (height != nullptr && low_half(*height) > 0) {
                record.heightText = std::to_string(low_half(*height)) + "m";
            }
        } else {
            if (const PoiAttribute* telephone = value_of(telephones, i)) {
                record.telephone = telephone->TextValue();
            }
            MYSTRING partition;
            // The partition is fetched only because the call returns both; the record keeps the
            // town alone.
            GetObjectPlaceNames(record.objectId, theme, &partition, &record.city);
            if (const PoiAttribute* picture = value_of(pictures, i)) {
                SplitFeatureList(picture->TextValue(), ",", &record.imageNames);
            }
            if (const PoiAttribute* bearing = value_of(bearings, i)) {
                record.viewBearing = low_half(*bearing);
            }
            if (const PoiAttribute* page = value_of(pages, i)) {
                record.htmlPage = page->TextValue();
                trim_blanks(record.htmlPage);
            }
        }
        // The blanks are trimmed inside the list entry itself, so the assignment below copies the
        // trimmed text. Summits get their name here too, as this follows both branches.
        if (i < featureNamesList.size() && trim_blanks(featureNamesList[i]) != 0) {
            record.name = featureNamesList[i];
        } else {
            record.name = UNNAMED_POI;
        }
        infos->push_back(record);
    }
    return 1;
}

// A result of 1 can come with an empty list: when the filter keeps nothing, or when one of the two
// attribute queries answers 0. The list is cleared before the search, so a failed search leaves it
// empty as well.
int32_t FillObjectsInfoForArea(int32_t x, int32_t y, int32_t radius, std::vector<OBJECTINFO>* infos)
{
    const CUseCase useCase;
    const MYSTRING theme = poi_theme();
    infos->clear();
    std::vector<int32_t> ids;
    if (MAPDATAREADER_SearchObjects(useCase.Id(), theme, {x, y}, radius, &ids, kEveryClass, nullptr) == 0) {
        return 0;
    }
    FilterDisplayablePois(&ids);
    if (ids.empty()) {
        return 1;
    }
    std::vector<PoiAttribute> pictures;
    std::vector<PoiAttribute> pages;
    if (MAPDATAREADER_GetAttributeValues(-1, theme, kPictures, ids, &pictures) == 0 ||
        MAPDATAREADER_GetAttributeValues(-1, theme, kWebPage, ids, &pages) == 0) {
        return 1;
    }
    // A first object with a panorama or a page is shown alone.
    if (value_of(pictures, 0) != nullptr || value_of(pages, 0) != nullptr) {
        // Cutting the ids before the records are built spares the lookups for the objects dropped.
        // The pictures and pages were read after filtering, so their entry 0 belongs to the id
        // that stays.
        ids.resize(1);
    }
    FillObjectsInfo(useCase.Id(), ids, infos);
    return 1;
}

uint32_t GetObjectDetails(int32_t id, std::vector<OBJECT_ATTRIBUTE>* attributes)
{
    const MYSTRING theme = poi_theme();
    const std::vector<int32_t> ids = {id};
    attributes->clear();
    for (const DetailEntry& entry : kDetails) {
        std::vector<PoiAttribute> values;
        // The one-element id list puts the object's value at index 0 of the answer.
        MAPDATAREADER_GetAttributeValues(-1, theme, entry.attribute, ids, &values);
        if (const PoiAttribute* value = value_of(values, 0)) {
            attributes->push_back({entry.label, written(*value, entry.form)});
        }
    }
    return 1;
}

void FilterDisplayablePois(std::vector<int32_t>* ids)
{
    const MYSTRING theme = poi_theme();
    const CRoadClassTable classes;
    const CUseCase useCase;
    size_t i = 0;
    // The index moves on only when an id is kept, because erasing pulls the next id into the same
    // place. With {5, 7, 9} and 7 rejected at index 1, 9 moves to index 1 and is tested next; the
    // order of the kept ids does not change.
    while (i < ids->size()) {
        int32_t code = -1;
        if (MAPDATAREADER_GetObjectFeatureCode(useCase.Id(), (*ids)[i], theme, &code) == 0 ||
            (MAPDE_IsLayerCodeVisible(code, &theme) != 0 &&
             classes.GetValue(CRoadClassTable::kPoiClass, static_cast<unsigned int>(code)) != 0)) {
            ++i;
        } else {
            ids->erase(ids->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void SplitFeatureList(const MYSTRING& text, const MYSTRING& separators, std::vector<MYSTRING>* tokens)
{
    size_t start = text.find_first_not_of(separators);
    size_t end = text.find_first_of(separators, start);
    // For "a.jpg,, b.jpg" split at "," the first piece is 0 to 5, then start skips both commas to
    // 7 and end is npos, so the rest is taken and trimmed to "b.jpg". Once start is npos, the
    // search for end from there also gives npos and the loop stops.
    while (start != MYSTRING::npos || end != MYSTRING::npos) {
        MYSTRING token = text.substr(start, end == MYSTRING::npos ? MYSTRING::npos : end - start);
        TrimSpaces(&token);
        tokens->push_back(token);
        start = text.find_first_not_of(separators, end);
        end = text.find_first_of(separators, start);
    }
}

void TrimSpaces(MYSTRING* text)
{
    // For a text of spaces only the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text->erase(text->find_last_not_of(' ') + 1);
    text->erase(0, text->find_first_not_of(' '));
}

// A field added to OBJECTINFO needs a line here too, since FillObjectsInfo relies on this to
// separate one object from the next.
void ResetObjectInfo(OBJECTINFO* record)
{
    record->objectId = -1;
    record->featureCode = -1;
    record->viewBearing = -1;
    record->name.clear();
    record->telephone.clear();
    record->heightText.clear();
    record->city.clear();
    record->htmlPage.clear();
    record->imageNames.clear();
}
