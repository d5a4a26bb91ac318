// The place's index and category fills and the keyboard's first focus as
// the name windows' tests want them (the linker's wraps).
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/search/KeyboardDrawing.h"
#include "road/gui/tests/address/poi_search_calls.h"
#include "road/gui/tests/gui_calls.h"
#include "road/mapreader/MapData.h"

extern "C" {
// With the linker's wrap option, `__real_` plus the mangled name reaches the toolkit's own
// function. The mangled name encodes the parameter types, so a changed signature needs new names
// here.
uint32_t __real__Z19kbd_FocusFirstKeyOfP2WDiP9KBDCURSORP7KBDLIST(WD*, int32_t, KBDCURSOR*, KBDLIST*);
uint32_t __wrap__Z19kbd_FocusFirstKeyOfP2WDiP9KBDCURSORP7KBDLIST(WD* frame, int32_t area, KBDCURSOR* cursor,
                                                                 KBDLIST* list)
{
    // The real focus runs even when a failure is set, so its effects on the cursor and keys remain
    // and only the answer is replaced; 0 passes the real answer on.
    const uint32_t real = __real__Z19kbd_FocusFirstKeyOfP2WDiP9KBDCURSORP7KBDLIST(frame, area, cursor, list);
    return PoiMap().focusFailure != 0 ? PoiMap().focusFailure : real;
}

ERRORCODE __wrap__Z28MAPDATAREADER_FindCityByNameRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const MYSTRING&)
{
    // The name is ignored: any city gets the test's index, returned through the error code type.
    return PoiMap().cityIndex;
}

}

// The category fills of the place as the map gives them.
int32_t wm_PoiCatNamesForList(int32_t city, std::vector<MYSTRING>* names, std::vector<int32_t>* ids)
{
    Gui().calls.push_back("wm_PoiCatNamesForList " + std::to_string(city));
    names->clear();
    ids->clear();
    for (const PoiCategory& category : PoiMap().categories) {
        names->push_back(category.name);
        ids->push_back(category.id);
    }
    return static_cast<int32_t>(ids->size());
}

int32_t wm_PoiCatNamesForNameWin(int32_t city, int32_t category, std::vector<MYSTRING>* names,
                                 std::vector<int32_t>* ids)
{
    // Tests search for this exact text, such as "wm_PoiCatNamesForNameWin 4 12".
    Gui().calls.push_back("wm_PoiCatNamesForNameWin " + std::to_string(city) + " " + std::to_string(category));
    names->clear();
    ids->clear();
    // Ids run on from the category's thousand, repeats included: category 12 with four points
    // gives 12000 to 12003. An unknown category leaves both lists empty and returns 0.
    int32_t id = category * 1000;
    for (const PoiCategory& c : PoiMap().categories) {
        if (c.id == category) {
            for (const std::string& point : c.points) {
                names->push_back(point);
                ids->push_back(id++);
            }
        }
    }
    return static_cast<int32_t>(names->size());
}
