// The display setup with safety depth (dialog 58): its state, its value
// lists with the depth unit's texts, opening with the settings, its focus
// and closing.
#include "frontend/info/fe_displaysetup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_settings.h"

namespace fe_display {

// Holds the state of the display setup page and moves the stored settings onto the screen. One
// flag for each row list tells which list has the focus, and the value lists hold the texts to
// scroll through, those of the depths depending on the depth unit. Opening reads the settings,
// turns them into entries and draws them, setting the focus highlights the first row, and closing
// takes the highlights away. The move key works on the same flags and lists, so flag and highlight
// have to change together.
int32_t bglSetupDisplayTxFirst = 1, bglSetupDisplayTxSecond = 0, bglSetupDisplayTxThird = 0,
        bglSetupDisplayTxFourth = 0, bglSetupDisplayTxFifth = 0, bglSetupDisplayTxSixth = 0,
        bglSetupDisplayTxSeventh = 0;
// Indexed by row list number, so the order must be that of the page's lists, from the mode at 0 to
// the icon at 6.
int32_t* const SetupDisplayRowFlags[kSdLists] = {&bglSetupDisplayTxFirst,  &bglSetupDisplayTxSecond,
                                                 &bglSetupDisplayTxThird,  &bglSetupDisplayTxFourth,
                                                 &bglSetupDisplayTxFifth,  &bglSetupDisplayTxSixth,
                                                 &bglSetupDisplayTxSeventh};

namespace {

constexpr int32_t kModeTexts[] = {280, 311, 281};   // "Bright", "Day", "Night"
constexpr int32_t kPhotoTexts[] = {517, 518, 47};   // "Land", "Full", "Off"
// The depth entries of each depth unit (1 metres, 2 feet, 3 fathoms).
constexpr int32_t kSafetyTexts[][kDepthEntries] = {
    {333, 334, 335, 336, 47}, {393, 394, 395, 396, 47}, {397, 398, 399, 400, 47}};
// Each row is the safety row moved on by one behind text 332, so an entry number means different
// depths in the two lists: in metres, entry 1 is text 333 here but 334 there.
constexpr int32_t kContourTexts[][kDepthEntries] = {
    {332, 333, 334, 335, 47}, {332, 393, 394, 395, 47}, {332, 397, 398, 399, 47}};
constexpr int32_t kModeWidth = 126, kValueWidth = 76;

// Metres for a unit outside the table.
int32_t unitRow(const FrontEndDBase* db)
{
    const int32_t unit = pc_GetInt(db->settings, PC_DEPTH_UNIT);
    // Keeps the index inside the three-row tables: unit 2 gives row 1, while 0 or 4 gives row 0.
    return unit >= 1 && unit <= 3 ? unit - 1 : 0;
}

} // namespace

ScrollList SetupDisplayMainModeScrollList = valueList(kModeTexts, 3, kModeWidth);
// The metre texts are just a start value, as no settings are at hand yet; showDepthLists puts in
// those of the current unit before the lists are drawn.
ScrollList SetupDisplayMainSafetyDepthScrollList = valueList(kSafetyTexts[0], kDepthEntries, kValueWidth);
ScrollList SetupDisplayMainDepthContScrollList = valueList(kContourTexts[0], kDepthEntries, kValueWidth);
ScrollList SetupDisplayMainPhotoOverlayScrollList = valueList(kPhotoTexts, 3, kValueWidth);

// The result points into a constant table that lasts as long as the program, so a scroll list may
// keep it.
const int32_t* safetyTexts(const FrontEndDBase* db) { return kSafetyTexts[unitRow(db)]; }
const int32_t* contourTexts(const FrontEndDBase* db) { return kContourTexts[unitRow(db)]; }

} // namespace fe_display

using namespace fe_display;

namespace {

constexpr int32_t kX = 0, kY = 65;
// The page's y less the help bar's height, 65 - 32; it must follow when the page moves.
constexpr int32_t kHelpY = 33;
constexpr int32_t kModeBright = 3;

WD* page() { return &SetupDisplayMainWD; }

// Mode 3 is "Bright", entry 0; 1 "Day" and 2 "Night" are their own entries.
int32_t modeEntry(int32_t word) { return word == kModeBright ? 0 : word; }

KtxStatus deselectAll() { return deselectLists(page(), kSdLists); }

// Any word but PCONST_OFF shows as "On", unlike choiceOf, which takes 2 alone for "On".
int32_t choiceOfWord(const FrontEndDBase* db, size_t offset)
{
    return pc_GetInt(db->settings, offset) == PCONST_OFF ? kChoiceOff : kChoiceOn;
}

} // namespace

KtxStatus fe_display::showDepthLists(FrontEndDBase* db)
{
    // The texts are exchanged before the entries are shown, because the unit may have changed
    // since the last time.
    SetupDisplayMainSafetyDepthScrollList.items = safetyTexts(db);
    SetupDisplayMainDepthContScrollList.items = contourTexts(db);
    // The settings keep the position in the list, not a depth, each in a single byte. Position 1
    // therefore reads as text 334 in metres and as 394 in feet.
    const int32_t safety = db->settings[PC_SAFETY_POSITION];
    const int32_t contour = db->settings[PC_DEPTH_CONTOUR_POSITION];
    return fe_Chain(
        [=] { return showEntry(page(), kSdSafetyArea, &SetupDisplayMainSafetyDepthScrollList, safety); },
        [=] { return showEntry(page(), kSdContourArea, &SetupDisplayMainDepthContScrollList, contour); });
}

KtxStatus fe_OpenSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const uint8_t* pc = db->settings;
    const int32_t mode = modeEntry(pc_GetInt(pc, PC_DISPLAY_MODE));
    // The photo word is itself the entry, 0 "Land", 1 "Full", 2 "Off", so it needs no conversion
    // as the mode does.
    const int32_t photos = pc_GetInt(pc, PC_PHOTO_OVERLAY);
    const int32_t icon = pc_GetInt(pc, PC_OWN_SHIP_ICON);
    setFlag(SetupDisplayRowFlags, kSdLists, 0);
    return fe_Chain(
        [] { return openAt(page(), kX, kY); }, [] { return WN_WinRefresh(page(), 0, &scrfull); },
        [] { return deselectAll(); },
        [=] { return showEntry(page(), kSdModeArea, &SetupDisplayMainModeScrollList, mode); },
        [=] { return showDepthLists(db); },
        [=] { return showEntry(page(), kSdPhotosArea, &SetupDisplayMainPhotoOverlayScrollList, photos); },
        [=] { return setChoice(page(), kSdRotationChoice, choiceOfWord(db, PC_CHART_ROTATION)); },
        [=] { return setChoice(page(), kSdEasyViewChoice, choiceOfWord(db, PC_OLD_EYES)); },
        [=] { return setChoice(page(), kSdOverZoomChoice, choiceOfWord(db, PC_OVER_ZOOM)); },
        [=] { return setChoice(page(), kSdPresentationChoice, choiceOfWord(db, PC_PRESENTATION)); },
        [=] { return drawIcons(page(), kSdIconArea, icon); }, [] { return WN_WinRefresh(page(), 1, &scrfull); },
        [] { return fe_OpenSetupHelpMainWin(kX, kHelpY); });
}

KtxStatus fe_SetFocusSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Cleared as the focus arrives, so a value found here later was set after this point.
    db->chartSettingsChanged = 0;
    db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
    // The move key starts from this flag, so it must name the list highlighted below.
    setFlag(SetupDisplayRowFlags, kSdLists, 0);
    return fe_Chain([] { return WN_TXSetElem(page(), 0, 0, &scrfull); },
                    [] { return WN_TXSelect(page(), 0, 1, &scrfull); });
}

KtxStatus fe_CloseSetupDisplayMainWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The highlight can be on any of the lists, so all are deselected. The flags keep their values
    // until the page is next opened or focused.
    return fe_Chain([] { return closeIfShown(&SetupHelpMainWD); }, [] { return closeIfShown(page()); },
                    [] { return deselectAll(); });
}
