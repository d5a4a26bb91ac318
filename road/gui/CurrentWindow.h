// The window ids of the road program and the current-window register: the
// key dispatch sends every key to the handler of the current window.
#pragma once

#include <cstdint>

enum enumWINDOWID : int32_t {
    WINID_MAP_SCREEN = -1,        // keys go to the controller
    WINID_POI_CATEGORIES = 0,
    WINID_MARKER_LIST = 1,
    WINID_GOTO_MENU = 2,          // main menu of the map screen
    WINID_SETUP_MENU = 3,
    WINID_CAR_NAVIGATION = 4,     // navigation settings page, car mode
    WINID_DISPLAY = 5,            // display settings page
    WINID_UNITS_LANGUAGE = 6,     // units, time and language page
    WINID_INFO_WINDOWS = 7,       // information windows page
    WINID_OTHER_SETTINGS = 8,     // battery saving, simulation, chart information
    WINID_CITY_SEARCH = 9,
    WINID_CITY_LIST = 10,
    WINID_OBJECT_INFO = 11,
    WINID_OBJECT_DETAILS = 12,
    WINID_PORT_SERVICES = 13,
    WINID_PORT_INFO = 14,
    WINID_PORT_INDEX = 15,
    WINID_STREET_SEARCH = 16,
    WINID_STREET_LIST = 17,
    WINID_HOUSE_NUMBER = 18,      // house number and crossing
    WINID_RECENT_POI = 19,
    WINID_POI_NAME_LIST = 20,
    WINID_POI_CATEGORY = 21,
    WINID_POI_NAME = 22,
    WINID_NAME = 23,
    WINID_CHART_LIST = 24,        // no handler: its list runs as window 26
    WINID_ROAD_SPEEDS = 25,
    WINID_PAGED_LIST = 26,
    WINID_LOCATION_ACTION = 27,
    WINID_PILOT_BOOK = 28,
    WINID_PORT_PHOTO = 29,
    WINID_SAVED_LOCATION_NAME = 30,
    WINID_ROUTE_POPUP = 31,
    WINID_CONFIRM = 32,
    WINID_YES_NO = 33,
    WINID_KEY_REPEAT = 34,        // installs its own key repeat rates while open
    WINID_LEVEL = 35,             // no handler
    WINID_BACKLIGHT = 36,
    WINID_BATTERY_SAVING = 37,
    WINID_SAVING_DELAY = 38,
    WINID_LOCAL_TIME = 39,
    WINID_START_NOTICE = 40,      // handled by the dispatch itself
    WINID_DELETE_VIA_POINT = 41,
    WINID_GOTO_ADDRESS = 42,
    WINID_USE_AS = 43,
    WINID_LAYER_CHOICES = 44,
    WINID_OPERATING_MODE = 45,
    WINID_ROUTE_OPTIONS = 46,
    WINID_MAP_LAYERS = 47,
    WINID_AUTO_LOG = 48,
    WINID_3D_VIEW = 49,
    WINID_POPUP_MENU_1 = 50,      // 50-54: the five popup menus
    WINID_POPUP_MENU_2 = 51,
    WINID_POPUP_MENU_3 = 52,
    WINID_POPUP_MENU_4 = 53,
    WINID_POPUP_MENU_5 = 54,
    WINID_COMPASS_CALIBRATION = 55,
    WINID_ALTITUDE = 56,
    WINID_COUNTRY_LIST = 57,
};

// Makes the id current and returns it.
int32_t wm_SetCurrentWindow(int32_t id);
// The current id; 0 until the start-up sets it.
int32_t wm_GetCurrentWindow();
// One saved cell (not a stack), -1 until the first save.
void wm_SaveCurrentWindow();
void wm_RestoreCurrentWindow();
