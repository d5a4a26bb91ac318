// The card: its data directories and status, and the lists of the user's
// files on it (routes, tracks, marker groups, logs, 3D datasets) served in
// pages of twelve names, with default names for new files.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

// ---- Directories ----

constexpr int CFA_PREFIX_BYTES = 3;
constexpr int CFA_PATH_BYTES = 100;
constexpr int CFA_DIRECTORY_ROOM = 128;
constexpr int CFA_DIRECTORY_COUNT = 11;
// Room for every path cfa_MakeFullPath and cfa_GetPath build.
constexpr int CFA_PATH_CHARS = 256;

// Directory indices.
constexpr int CFA_DIR_CHARTS = 0;
constexpr int CFA_DIR_PRODUCT = 1;
constexpr int CFA_DIR_DATA = 2;
constexpr int CFA_DIR_ROUTES = 3;
constexpr int CFA_DIR_MARKERS = 4;
constexpr int CFA_DIR_TRACKS = 5;
constexpr int CFA_DIR_PILOT_BOOKS = 6;   // no separator is added after it
constexpr int CFA_DIR_ROOT = 7;
constexpr int CFA_DIR_TOPDOWN = 8;
constexpr int CFA_DIR_DATASETS = 9;
constexpr int CFA_DIR_LOGS = 10;

struct CfControl {
    char prefix[CFA_PREFIX_BYTES];   // empty in this build
    char path[CFA_DIRECTORY_ROOM][CFA_PATH_BYTES];
    int32_t count;
};
extern CfControl CF_Control;

// Card status.
constexpr int32_t CFA_STATUS_UNKNOWN = -1;
constexpr int32_t CFA_STATUS_NO_CARD = 0;
constexpr int32_t CFA_STATUS_SEEN = 1;    // file system not started
constexpr int32_t CFA_STATUS_READY = 2;
extern int32_t CF_Status;

KtxStatus cfa_Init();
// out = prefix + directory + "/" (not after the pilot books) + name + extension.
KtxStatus cfa_MakeFullPath(const char* name, const char* extension, int index, char* out);
// out = prefix + directory; index -1 gives the prefix alone.
KtxStatus cfa_GetPath(int index, char* out);
int cfa_IsPresent();
// Polls the card: 0x18000122 when it came, 0x18000123 when it went, else
// success; the status is reported in every case.
KtxStatus cfa_CheckStatus(int ignored, int32_t* status);
// Shows the front-end alarm of a card or chart result code.
KtxStatus cfa_WarningManager(KtxStatus code);

// ---- User-file lists ----

constexpr int CFA_KIND_ROUTES = 1;
constexpr int CFA_KIND_TRACKS = 2;
constexpr int CFA_KIND_MARKERS = 3;
constexpr int CFA_KIND_LOGS = 4;
constexpr int CFA_KIND_DATASETS = 5;

constexpr int CFA_MAX_FILES = 1024;
constexpr int CFA_LIST_ENTRIES = CFA_MAX_FILES + 1;  // one more for the "CURRENT " entry
constexpr int CFA_PAGE_NAMES = 12;
constexpr int CFA_NAME_CHARS = 8;
constexpr int CFA_NAME_BYTES = 12;
constexpr const char* CFA_CURRENT_NAME = "CURRENT ";

// cfa_GetIniObjects: purpose 2 lists the line in memory as "CURRENT ".
constexpr int CFA_PURPOSE_WITH_CURRENT = 2;
// Paging directions: 0 and 2 forward, 1 and 3 backward.
constexpr int CFA_FORWARD = 0;
constexpr int CFA_BACKWARD = 1;
constexpr int CFA_FORWARD_2 = 2;
constexpr int CFA_BACKWARD_2 = 3;

struct CFFileInfo {
    char name[CFA_NAME_BYTES];   // without extension, at most 8 characters
    uint32_t time;               // seconds since 1970; 0 when the date does not convert
    uint32_t size;
};

struct CFFileInfoArray {
    int32_t count;
    CFFileInfo entries[CFA_LIST_ENTRIES];
    int32_t order[CFA_LIST_ENTRIES];   // entry indices in listing order
};
extern CFFileInfoArray CF_FileList;

// One page of names.
struct CFViewFileInfoArray {
    int32_t count;
    CFFileInfo entries[CFA_PAGE_NAMES];
};

// Positions into the order array; the caller's.
struct FileListCursor {
    int32_t first;
    int32_t last;
    int32_t backward;
    int32_t forward;
};

KtxStatus cfa_GetDataListFile(int kind);
KtxStatus cfa_SortFilesByName(int ascending);
KtxStatus cfa_AdjListFileForDel();
KtxStatus cfa_GetIniObjects(CFViewFileInfoArray* page, FileListCursor* cursor, int direction, int purpose, int kind,
                            int sort, int ascending);
KtxStatus cfa_GetSeqObjects(CFViewFileInfoArray* page, FileListCursor* cursor, int direction);
KtxStatus cfa_ScanNamesForward(CFViewFileInfoArray* page, FileListCursor* cursor);
KtxStatus cfa_ScanNamesBackward(CFViewFileInfoArray* page, FileListCursor* cursor);
// A free name (CFA_NAME_BYTES) for a new file of kind 1-4.
KtxStatus cfa_GetDefaultName(char* name, int kind);
