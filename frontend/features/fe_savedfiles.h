// What the windows of saved routes, tracks and logs share: the list of the
// card's files of a kind, twelve names a page with their dates, that opens
// beside its menu and is paged, selected and left; the save window whose
// name field proposes a free name and is edited in place; the date and time
// texts of a file and the warning of a failed file operation.
#pragma once

#include "chart/cfa.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>
#include <string>

// Warnings of the file operations.
constexpr int32_t FE_WARNING_CARD_FULL = 40;          // "Secure Digital" / "Cartridge full"
constexpr int32_t FE_WARNING_CARD_FILE_FAILURE = 41;  // "Secure Digital" / "File Failure"
constexpr int32_t FE_WARNING_FILE_TOO_LARGE = 43;     // "File too large"

// The texts of a file's date and time as ut_time2date gives them (months
// 1-12): "05Jan07" and "hh:mm:ss"; dashes for a value of 787878 or
// 0x4E4E4E (all 'N'). text holds at least 16 characters.
KtxStatus fe_GetDateStrGivenDate(uint32_t date, char* text);
KtxStatus fe_GetTimeStrGivenTime(uint32_t time, char* text);

namespace fe_savedfiles {

constexpr int32_t kNameChars = 8;
constexpr const char* kFirstKeyName = "A       ";

// A file row's text: the name padded to 8, a blank, the date, a blank and
// the time of the file's time stamp; a time of 0 (a date the card list
// could not convert) shows the dashes.
std::string rowText(const CFFileInfo& file);

// A list of saved files: its window and help strip, the card's file kind,
// directory and extension, its dialog, the warning when there is no file,
// the confirmation's opener, and the menu it opens beside.
struct SavedList {
    WD* frame;
    const WinInitInfo* info;
    // The highlighted row of the page (the window's own global).
    int32_t& item;
    int32_t kind;
    int32_t directory;
    const char* extension;
    int32_t dialogId;
    int32_t noFilesWarning;
    int32_t confirmKind;
    int32_t menuDialogId;
    KtxStatus (*hideMenu)(FrontEndDBase*);
    KtxStatus (*showMenu)(FrontEndDBase*);
    // A row's text; rowText when null.
    std::string (*text)(const CFFileInfo&) = nullptr;
    // How the highlighted row is drawn (0 plain, 1 focused, 2 the
    // confirmation opened from it) and the page of names.
    int32_t mode = 0;
    CFViewFileInfoArray names{};
    FileListCursor walk{};
};

bool isOpen(const SavedList& list);
// The page of names, the highlighted row in its mode; a row in colours.
KtxStatus printPage(SavedList& list);
KtxStatus printRowIn(SavedList& list, int32_t row, uint16_t background, uint16_t text);
// Opens the first page of files (sorted by name) under the menu, shown
// again over it; nothing without a card or without a file.
KtxStatus open(SavedList& list, FrontEndDBase* db);
KtxStatus close(SavedList& list);
// The focus into the list: warning 39 without a card, the list's warning
// without files; else its dialog, row 0 highlighted, the menu hidden when
// hideOnEntry.
KtxStatus getInto(SavedList& list, FrontEndDBase* db, bool hideOnEntry);
KtxStatus move(SavedList& list, int32_t direction);
// The confirmation ("Open File", "Delete File") over the highlighted row.
KtxStatus select(SavedList& list, FrontEndDBase* db);
// Back to the menu's dialog, the row plain and the menu shown.
KtxStatus leave(SavedList& list, FrontEndDBase* db);
// The highlighted file's name, "" when none; and its file name.
const char* selected(const SavedList& list);
std::string fileOf(const SavedList& list);
// The clear key: nothing on the entry "CURRENT ", warning 39 without a
// card, else the question.
KtxStatus askDelete(const SavedList& list, int32_t question);
// Deletes the highlighted file from the list's directory: success lets the
// alarm manager go on, a failure shows its warning.
KtxStatus deleteSelected(const SavedList& list);

// A save window: its frame and help strip, the card's file kind (for the
// proposal and the existing names) and the name's length.
struct SaveWindow {
    WD* frame;
    const WinInitInfo* info;
    WD* help;
    const WinInitInfo* helpInfo;
    int32_t kind;
    int32_t chars;
    // The first-key flag (the window's own global): the first up or down
    // key replaces the name by "A" and blanks.
    bool& firstKey;
    // The name as edited (chars characters) and the cursor.
    char name[kNameChars + 1] = {};
    int32_t cursor = 0;
};

bool isOpen(const SaveWindow& window);
// Opens with the kind's default name: warning 39 without a card or when
// the card gives none; "A" and blanks when every default name is taken.
KtxStatus openProposed(SaveWindow& window);
// Opens with the given name.
KtxStatus openWith(SaveWindow& window, const char* proposal);
KtxStatus close(SaveWindow& window);
// The field selected, the cursor on position 0 and the first-key flag set.
KtxStatus getInto(SaveWindow& window);
KtxStatus deselect(SaveWindow& window);
KtxStatus move(SaveWindow& window, int32_t direction);
// The name up to its first blank.
std::string nameOf(const SaveWindow& window);
// *exists when a file of the kind has that name, compared without case.
KtxStatus exists(int32_t kind, const std::string& name, bool* exists);
// Whether the card's file list last read holds the name, compared without case.
bool listed(const char* name);

// The warning of a failed store, recall or delete (fatal results back).
KtxStatus warnOf(KtxStatus failure);

} // namespace fe_savedfiles
