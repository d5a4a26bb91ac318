/*
 * Holds the open map themes named in the configuration and passes each request on to the theme
 * with the given name. LoadThemes has to run first; it also keeps the configuration pointer, which
 * the default theme lookup reads later, so that object must outlive its use here. Results are 1 or
 * 0. For most requests an unknown theme name counts as 1 and leaves the outputs untouched, while
 * SearchObjectsInRadius and the default theme lookup answer 0.
 */
#include "road/mapreader/CMapThemeSet.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/Utm.h"

#include <cstdlib>
#include <string>

CMapThemeSet::~CMapThemeSet()
{
    CloseThemes();
}

// Each theme is closed before it is destroyed. Pointers handed out by FindTheme are invalid
// afterwards.
void CMapThemeSet::CloseThemes()
{
    for (auto& theme : m_themes) {
        theme->Close();
        theme.reset();
    }
    m_themes.clear();
}

// All or nothing: themes are opened in the order Theme1, Theme2 and so on, and the first that
// fails ends the loop. With a count of 5 and a bad third theme, the two already open are closed
// again and the result is 0.
int32_t CMapThemeSet::LoadThemes(CIniFile* configuration)
{
    if (configuration == nullptr) {
        return 0;
    }
    m_configuration = configuration;
    std::string countText;
    configuration->GetValue("Themes", "ThemeCount", &countText);
    // Missing or non-numeric text reads as 0; the loop is then skipped and the call still
    // succeeds.
    const long count = std::strtol(countText.c_str(), nullptr, 10);
    for (long i = 1; i <= count; ++i) {
        std::string name;
        if (configuration->GetValue("Themes", "Theme" + std::to_string(i), &name) != 1) {
            name.clear();
        }
        auto theme = std::make_unique<CMapTheme>();
        if (!theme->Open(name)) {
            theme->Close();
            break;
        }
        m_themes.push_back(std::move(theme));
    }
    // A shortfall means that the loop broke off. The UTM zone is set only after this check, so a
    // failed load leaves it alone.
    if (static_cast<long>(m_themes.size()) < count) {
        CloseThemes();
        return 0;
    }
    std::string zone;
    if (configuration->GetValue("UTMZONESETTINGS", "UtmZone", &zone) != 1) {
        zone.clear();
    }
    set_utm_zone_text(zone.c_str());
    return 1;
}

// Compares names one by one, and the first match wins. The set keeps ownership of the theme
// returned.
CMapTheme* CMapThemeSet::FindTheme(const MYSTRING& name) const
{
    for (const auto& theme : m_themes) {
        if (theme->Name() == name) {
            return theme.get();
        }
    }
    return nullptr;
}

// Use cases are shared by all themes, so the release goes to every one of them, whether it holds
// cells for the use case or not.
int32_t CMapThemeSet::ReleaseUseCase(int32_t useCase)
{
    for (const auto& theme : m_themes) {
        if (theme) {
            theme->ReleaseUseCase(useCase);
        }
    }
    return 1;
}

// 0 before a configuration was given or when the default theme is not among the open ones. The
// extent may be null, which makes this a plain check that the theme is there.
int32_t CMapThemeSet::GetDefaultRoutingThemeExtent(tagMAPRECT* extent) const
{
    if (m_configuration == nullptr) {
        return 0;
    }
    std::string name;
    if (m_configuration->GetValue("Defaults", "DefaultRoutingTheme", &name) != 1) {
        name.clear();
    }
    const CMapTheme* theme = FindTheme(name);
    if (theme == nullptr) {
        return 0;
    }
    if (extent != nullptr) {
        theme->GetExtent(extent);
    }
    return 1;
}

// Loads the cells that GetCellCodeObjectIds and GetCellObjectRecords then read; those two never
// load a cell themselves, so this call comes first.
int32_t CMapThemeSet::GetCellObjects(int32_t useCase, const MYSTRING& theme, const tagMAPRECT& rect, int32_t level,
                                     std::vector<int32_t>* cells, uint8_t flag)
{
    CMapTheme* t = FindTheme(theme);
    return t == nullptr ? 1 : (t->GetCellObjects(useCase, rect, level, cells, flag) ? 1 : 0);
}

int32_t CMapThemeSet::GetCellCodeObjectIds(const MYSTRING& theme, int32_t cell, int32_t code, int32_t* count,
                                           int32_t* ids)
{
    const CMapTheme* t = FindTheme(theme);
    return t == nullptr ? 1 : (t->GetCellCodeObjectIds(cell, code, count, ids) ? 1 : 0);
}

int32_t CMapThemeSet::GetCellObjectRecords(const MYSTRING& theme, int32_t cell, uint8_t* kind, int32_t count,
                                           const int32_t* ids, const uint8_t** records)
{
    const CMapTheme* t = FindTheme(theme);
    return t == nullptr ? 1 : (t->GetCellObjectRecords(cell, kind, count, ids, records) ? 1 : 0);
}

// The outcome of the search is dropped and the result is 1 either way; callers judge by the lists.
// SearchObjects and FindNearestObject below do the same.
int32_t CMapThemeSet::GetObjectsNearPoint(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point,
                                          int32_t radius, int32_t code, std::vector<int32_t>* ids,
                                          std::vector<int32_t>* distances)
{
    if (CMapTheme* t = FindTheme(theme)) {
        t->GetObjectsNearPoint(useCase, point, radius, code, ids, distances);
    }
    return 1;
}

int32_t CMapThemeSet::SearchObjects(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point, int32_t radius,
                                    std::vector<int32_t>* ids, int8_t classLimit, std::vector<int32_t>* distances)
{
    if (CMapTheme* t = FindTheme(theme)) {
        t->SearchObjects(useCase, point, radius, ids, classLimit, distances);
    }
    return 1;
}

int32_t CMapThemeSet::FindNearestObject(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point,
                                        std::vector<int32_t>* ids, int8_t classLimit)
{
    if (CMapTheme* t = FindTheme(theme)) {
        t->FindNearestObject(useCase, point, ids, classLimit);
    }
    return 1;
}

// Unlike the searches above, this one reports failure: an unknown theme, a theme that is not of
// points and a search without success all give 0.
int32_t CMapThemeSet::SearchObjectsInRadius(int32_t useCase, const MYSTRING& theme, const tagVERTEX* point,
                                            int32_t maxCount, int32_t code, int32_t radius, std::vector<int32_t>* ids)
{
    CMapTheme* t = FindTheme(theme);
    return t != nullptr && t->SearchObjectsInRadius(useCase, point, maxCount, code, radius, ids) ? 1 : 0;
}

int32_t CMapThemeSet::GetObjectById(int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind,
                                    const uint8_t** record)
{
    CMapTheme* t = FindTheme(theme);
    return t == nullptr ? 1 : (t->GetObjectById(useCase, id, kind, record) ? 1 : 0);
}

// Here the output is the feature code, not the cell number that the theme's method hands back.
int32_t CMapThemeSet::GetObjectFeatureCode(int32_t useCase, int32_t id, const MYSTRING& theme, int32_t* code)
{
    CMapTheme* t = FindTheme(theme);
    if (t == nullptr) {
        return 1;
    }
    // Always passed on, because a theme with an index version below 2 answers -1 without a place
    // for the cell number.
    int32_t cell = 0;
    const int32_t found = t->GetObjectFeatureCode(useCase, id, &cell);
    if (code != nullptr) {
        *code = found;
    }
    return found != -1 ? 1 : 0;
}

int32_t CMapThemeSet::GetLineAttributes(int32_t useCase, const MYSTRING& theme, const std::vector<int32_t>& ids,
                                        std::vector<uint8_t>* attributes)
{
    CMapTheme* t = FindTheme(theme);
    return t == nullptr ? 1 : (t->GetLineAttributes(useCase, ids, attributes) ? 1 : 0);
}

// Fills the kind and the codes of all layers joined in layer order; either output may be null.
int32_t CMapThemeSet::GetLayerCodes(const MYSTRING& theme, uint8_t* kind, std::vector<uint8_t>* codes)
{
    if (const CMapTheme* t = FindTheme(theme)) {
        t->GetLayerCodes(kind, codes);
    }
    return 1;
}

int32_t CMapThemeSet::GetObjectCount(const MYSTRING& theme, int32_t* count)
{
    if (const CMapTheme* t = FindTheme(theme)) {
        t->GetObjectCount(count);
    }
    return 1;
}
