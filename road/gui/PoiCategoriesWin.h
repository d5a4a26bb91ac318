// Window 0: the point-of-interest categories of the loaded map with their
// icons, as the travel mode lists them; choosing one searches its nearest
// point of interest. Also the category table and icon list built at
// start-up from the map and "categories.ini", and the map variables and
// category lists that the address and name windows read.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <string>
#include <vector>

struct RVX_MAP_VARIABLES;

constexpr int32_t POICATEGORY_NAME_CHARS = 50;

struct POICATEGORY {
    int32_t iconNumber;                         // its low byte selects the bitmap
    int32_t categoryId;                         // the map's id; the search takes the low 16 bits
    char categoryName[POICATEGORY_NAME_CHARS];  // at most 49 characters
};

// Builds the category table and the icon list from the map's category list
// and the folder's "categories.ini" (the folder ends in "/"), then hands
// the icons to the map renderer: the category list's result (1 when the
// map delivered one; otherwise the table stays empty).
uint32_t wm_PoiCategoriesLoad(const std::string& dataFolder);
// Replaces the list by the icon numbers of the folder's "categories.ini",
// one a line (0 for a line without a number); empty without the file.
void wm_ReadCategoryIcons(const std::string& dataFolder, std::vector<int32_t>* icons);
// The icon list and the map's point-of-interest theme to the map renderer:
// the renderer's result (1 taken, 0 refused).
uint32_t wm_PublishCategoryIcons();
// Items of window 0 for the current travel mode: the categories of the
// mode's order that the map has.
int32_t wm_CategoryCount();
// The window's frame for the current help-bar setting, created once at
// start-up (each opening creates it again).
uint32_t wm_Win0Create();
// 0 open, 1 close, 2 take the focus with row 1 highlighted, 3 take it with
// no row highlighted; other values nothing.
uint32_t wm_PoiCategoriesOpen(int32_t mode);
uint32_t wm_PoiCategoriesProcessKey(int32_t key);
// The internal steps of the window.
uint32_t wm_PoiCategoriesDraw();
uint32_t wm_PoiCategoriesPage(int32_t direction);
uint32_t wm_PoiCategoriesLayout(int32_t a);
int32_t wm_PoiCategoriesLongestName();
uint32_t wm_PoiCategoriesSearch();

// The category table and icon list as built.
const std::vector<POICATEGORY>& wm_PoiCategoryTable();
const std::vector<int32_t>& wm_CategoryIconList();
// The name of window 0's item for the current travel mode; null past the
// items.
const char* wm_PoiCategoryNameAt(int32_t item);
// Whether window 0 is open; the category id the last confirm chose.
bool wm_PoiCategoriesIsOpen();
int16_t wm_PoiCategoriesSelected();

// The controller's map variables (null without a controller) and the
// address of their towns-theme text.
RVX_MAP_VARIABLES* wm_GetMapVariables();
std::string* wm_GetMapVariableText();
// The city's categories (names and ids) in the point-of-interest theme,
// those outside the travel mode's id range removed: the number left.
int32_t wm_PoiCatNamesForList(int32_t city, std::vector<MYSTRING>* names, std::vector<int32_t>* ids);
// The city's sub-categories of the category: the number of names.
int32_t wm_PoiCatNamesForNameWin(int32_t city, int32_t category, std::vector<MYSTRING>* names,
                                 std::vector<int32_t>* ids);
// The first id of the name in the point-of-interest theme's name index; -1
// for none.
int32_t wm_FindNameId(int32_t city, const MYSTRING& name);
