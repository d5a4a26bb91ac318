// The port-services directory of a chart (the blue pages): binding a
// BPContext to the directory inside a chart, in its companion ".bp3" or in
// a file of its own; sites with their names, positions, flags and ranges;
// the queries (nearest, area, name, alphabetical pages, secondary sites,
// services); the service tree, tokens, icons, languages and graphic modes;
// service data blocks and common data; descriptive attributes, object
// lists and external file names.
//
// Every byte is read through the chart engine's port-database readers; the
// reader keeps no handles and no caches. Each reading operation tests the
// directory's signature before and after its work. A read past the end of
// the file ends the operation with CH2_READ_FAILED. Codes: marine/bp_status.h.
#pragma once

#include "chart/bp_context.h"
#include "chart/ch2_find_id.h"
#include "marine/bp_status.h"
#include "platform/nv.h"

#include <cstdint>

using PortCode = int32_t;

constexpr uint8_t BP_FORMAT_FILE = 1;        // a file of its own
constexpr uint8_t BP_FORMAT_CHART = 2;       // inside a ".qx2"
constexpr uint8_t BP_FORMAT_COMPANION = 3;   // the companion ".bp3"

// Service kinds.
constexpr int32_t BP_KIND_GROUP = 0;
constexpr int32_t BP_KIND_ITEM = 1;

// Data ids.
constexpr uint16_t BP_DATA_TIDES = 13;
constexpr uint16_t BP_DATA_CURRENTS = 14;
constexpr uint16_t BP_DATA_OBJECTS = 15;
constexpr uint16_t BP_DATA_EXTERNAL_NAMES = 16;
constexpr uint16_t BP_DATA_DESCRIPTION_LIST = 17;

// Longest name key of a name search.
constexpr int BP_NAME_KEY_CHARS = 50;

// ---- Records of the callers (the area rectangle and range: chart/bp_context.h) ----

// A node of a site's service tree; the buffer's unit 0 is the head, whose
// child is the first top-level node.
struct BPTreeNode {
    int32_t number;
    int32_t kind;
    BPTreeNode* child;
    BPTreeNode* sibling;
};

// An icon: code, bitmap size (icon record size - 2) and the bitmap.
constexpr int BP_ICON_RECORD_BYTES = 656;
constexpr int BP_ICON_BITMAP_BYTES = BP_ICON_RECORD_BYTES - 8;
struct BPIcon {
    int32_t code;
    int32_t size;
    uint8_t bitmap[BP_ICON_BITMAP_BYTES];
};
static_assert(sizeof(BPIcon) == BP_ICON_RECORD_BYTES);

// Language list: word 0 the count, then per language its code, the
// characters of its name one per word (at most BP_LANGUAGE_NAME_CHARS) and
// a 0 word. A list for n languages needs BP_LanguageListWords(n) words.
constexpr int BP_LANGUAGE_NAME_CHARS = 31;
constexpr int32_t BP_LanguageListWords(int32_t languages) { return 1 + languages * (BP_LANGUAGE_NAME_CHARS + 2); }
// The code of the language named `name` in a list filled for `capacity`
// languages (names compared as listed, cut at BP_LANGUAGE_NAME_CHARS); -1
// when it is not listed.
int32_t bp_FindListedLanguage(const int32_t* list, int32_t capacity, const char* name);

// An attribute of a site's description tables.
constexpr int BP_ATTRIBUTE_CHARS = 128;
constexpr int BP_ATTRIBUTE_VALUES = 256;
enum BPValueKind : int32_t {
    BP_VALUE_SIGNED = 0,
    BP_VALUE_DOUBLE = 1,
    BP_VALUE_UNSIGNED = 2,
    BP_VALUE_IDENTIFIER = 3,
    BP_VALUE_TEXT = 4,
};
struct BPAttribute {
    char name[BP_ATTRIBUTE_CHARS];
    int32_t kind;
    int32_t count;
    // A NUL-terminated text, an int32 or a double in the first bytes.
    uint8_t values[BP_ATTRIBUTE_VALUES][BP_ATTRIBUTE_CHARS];
    // The reader's cursor.
    uint16_t nextRecord;          // next section-11 record to try
    int32_t valuesStart;
    int32_t valuesEnd;
    int32_t valuePosition;
    int32_t fieldsStart;
    int32_t fieldsEnd;
    int32_t fieldPosition;        // -1 when the site's attributes are exhausted
};
int32_t bp_AttributeInt(const BPAttribute* record, int index);
double bp_AttributeDouble(const BPAttribute* record, int index);
const char* bp_AttributeText(const BPAttribute* record, int index);

// Object lists: a site's listed chart objects, ten per call.
constexpr int BP_OBJECTS_PER_CALL = 10;
constexpr int BP_FILE_NAME_CHARS = 128;
constexpr uint32_t BP_OBJECT_SECOND_CHART = 214;
constexpr uint32_t BP_OBJECT_FIRST_CHART = 215;
struct BPObjectEntry {
    char file[BP_FILE_NAME_CHARS];
    uint32_t code;
    uint32_t id;
};
struct BPObjectList {
    uint32_t count;
    BPObjectEntry entries[BP_OBJECTS_PER_CALL];
    // The cursor: current group, end of the list, current entry, entries
    // already returned from the group, the asked code.
    uint32_t group;
    uint32_t end;
    uint32_t position;
    uint32_t returned;
    uint32_t code;
    uint32_t delivered;           // the one-at-a-time lookups' next entry
};

struct BPExternalName {
    char name[BP_FILE_NAME_CHARS];
    uint32_t start;               // the site's service entries
    uint32_t end;
    uint32_t next;
};

// The two charts an object list refers to: the first for code 215, the
// second for code 214; names compared without regard to case.
struct Psg3Chart {
    int32_t slot;
    MapDirectory* directory;
    char name[BP_FILE_NAME_CHARS];
};
struct Psg3Charts {
    Psg3Chart charts[2];
    PortCode port;
    uint32_t code;                // the asked object code, 0 for all
};
// One object found in its chart.
struct Psg3Object {
    MapContext map;
    FeatureInfo feature;
};

// ---- Binding and sites (bp_reset, bp_flags, bp_reads, bp_priv) ----

KtxStatus bp_ResetBPTable(BPContext* ctx);
KtxStatus bp_SetBluePagesStatus(BPContext* ctx, uint8_t format, int32_t base);
KtxStatus bp_ReadBPTableAddr(BPContext* ctx, int32_t slot);
KtxStatus bp_ChartPresence(const BPContext* ctx, int32_t slot);
uint8_t bp_GetChartFormat(const BPContext* ctx);
KtxStatus bp_GetTableAddr(const BPContext* ctx, int32_t type, int32_t* start, int32_t slot);
KtxStatus bp_GetPortHeaderPos(const BPContext* ctx, PortCode code, int32_t* offset);
KtxStatus bp_CalcPortCode(const BPContext* ctx, int32_t header, PortCode* code, int32_t* qualifier);
KtxStatus bp_ConvertSiteQualifier(uint16_t flags, int32_t* qualifier);
KtxStatus bp_GetSiteQualifier(const BPContext* ctx, PortCode code, int32_t* qualifier);
KtxStatus bp_GetPortFlag(const BPContext* ctx, PortCode code, uint16_t* flags);
KtxStatus bp_ItemToDataPresence(const BPContext* ctx);
KtxStatus bp_GetPortName(const BPContext* ctx, PortCode code, char* buf, int32_t len);
KtxStatus bp_GetPortCoord(const BPContext* ctx, PortCode code, NvMeterPos* position);
KtxStatus bp_GetPortIconCoord(const BPContext* ctx, PortCode code, NvMeterPos* position);
KtxStatus bp_GetPortsNumber(const BPContext* ctx, int32_t* count);
KtxStatus bp_GetMaxSiteRange(const BPContext* ctx, double* range, int32_t all);
KtxStatus bp_GetMaxIconsRange(const BPContext* ctx, double* range);

// ---- Queries (bp_query, bp_geose, bp_priv, bp_flags) ----

KtxStatus bp_SetSiteFilters(BPContext* ctx, int32_t filter, int32_t selection, BPNameCursor* cursor);
KtxStatus bp_SetFilterQualifier(BPContext* ctx, int32_t filter);
KtxStatus bp_SelectSiteByType(const BPContext* ctx, PortCode code, bool* selected);
KtxStatus bp_GetMainPort(const BPContext* ctx, PortCode code, PortCode* main);
KtxStatus bp_SmartGetClosestPortCodes(const BPContext* ctx, int32_t x, int32_t y, int32_t* list, int32_t count);
KtxStatus bp_SmartGetPortCodesByService(const BPContext* ctx, int32_t x, int32_t y, int32_t kind, int32_t code,
                                        int32_t* list, int32_t count);
KtxStatus bp_LinearDistance(const NvMeterPos* from, const NvMeterPos* to, double* distance);
KtxStatus bp_GetClosestPortCodes(const BPContext* ctx, int32_t x, int32_t y, int32_t* list, int32_t count);
KtxStatus bp_GetPortCodesByService(const BPContext* ctx, int32_t x, int32_t y, int32_t kind, int32_t code,
                                   int32_t* list, int32_t count);
KtxStatus bp_GetPortCodesByArea(const BPContext* ctx, const BPRect* rect, int32_t isNew, BPRange* range,
                                int32_t* list, int32_t capacity);
KtxStatus bp_FindRangeAddrForLon(const BPContext* ctx, const BPRect* rect, BPRange* range);
KtxStatus bp_ReadPortsForLat(const BPContext* ctx, const BPRect* rect, BPRange* range, int32_t* list,
                             int32_t capacity);
KtxStatus bp_GetPortCodesByName(const BPContext* ctx, const char* key, int32_t mode, BPRange* range, int32_t isNew,
                                int32_t* list, int32_t capacity);
// backward 0 collects forward; *found receives the first collected record.
KtxStatus bp_ReadPortsForName(const BPContext* ctx, const char* key, int32_t mode, int32_t backward, BPRange* range,
                              int32_t* found, int32_t* list, int32_t capacity);
KtxStatus bp_GetSiteCodesByName(const BPContext* ctx, const char* key, int32_t mode, BPNameCursor* cursor,
                                int32_t scan, int32_t* list, int32_t capacity);
KtxStatus bp_GetSiteCodesByNameIdx(BPContext* ctx, int32_t scan, int32_t* list, int32_t capacity);
KtxStatus bp_GetAllPortCodesByService(BPContext* ctx, int32_t scan, int32_t kind, int32_t code, int32_t* list,
                                      int32_t capacity);
KtxStatus bp_GetSecondaryPortCodesByMainPortCode(const BPContext* ctx, PortCode main, BPRange* range, int32_t isNew,
                                                 int32_t* list, int32_t capacity);
KtxStatus bp_ReadPortsForMainPortCode(const BPContext* ctx, PortCode main, BPRange* range, int32_t* list,
                                      int32_t capacity);
KtxStatus bp_CheckSitesForService(const BPContext* ctx, int32_t kind, int32_t code);
KtxStatus bp_PortSupportItem(const BPContext* ctx, int32_t header, int32_t item, bool* found);
KtxStatus bp_PortSupportGroup(const BPContext* ctx, int32_t header, int32_t group, bool* found);
// The last passing name index before, and the first after, an index.
KtxStatus bp_SetNamePrevIdx(const BPContext* ctx, const BPNameCursor* cursor, int32_t index, int32_t* previous);
KtxStatus bp_SetNameNextIdx(const BPContext* ctx, const BPNameCursor* cursor, int32_t index, int32_t* next);
// service: 0 counts every passing site, else only those offering kind/code.
KtxStatus bp_ScanNamesForward(BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_ScanNamesBackward(BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_ScanNamesForwardByService(BPContext* ctx, int32_t kind, int32_t code, int32_t* list, int32_t capacity);
KtxStatus bp_ScanNamesBackwardByService(BPContext* ctx, int32_t kind, int32_t code, int32_t* list, int32_t capacity);

// ---- Service tree, tokens, icons, languages (bp_reads, bp_tree, bp_priv) ----

KtxStatus bp_SetLanguage(BPContext* ctx, int32_t language);
KtxStatus bp_SetGrphMode(BPContext* ctx, int32_t mode);
KtxStatus bp_GetSupportedLanguage(const BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_GetSupportedGrphMode(const BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_GetTokenCode(const BPContext* ctx, int32_t kind, int32_t number, uint16_t* token);
KtxStatus bp_GetIconCode(const BPContext* ctx, int32_t kind, int32_t number, uint16_t* icon);
KtxStatus bp_GetToken(const BPContext* ctx, int32_t kind, int32_t number, char* buf, int32_t len);
KtxStatus bp_GetTokenStringById(const BPContext* ctx, uint16_t token, char* buf, int32_t len);
KtxStatus bp_GetIcon(const BPContext* ctx, int32_t kind, int32_t number, BPIcon* icon);
KtxStatus bp_GetStandardIcon(const BPContext* ctx, int32_t code, BPIcon* icon);
KtxStatus bp_GetPortBPServices(const BPContext* ctx, PortCode port, BPTreeNode* tree, int32_t capacity);
KtxStatus bp_GetPortPrincipalServices(const BPTreeNode* tree, int32_t* list, int32_t capacity);
KtxStatus bp_GetPortSubServices(const BPTreeNode* tree, int32_t kind, int32_t number, int32_t* list,
                                int32_t capacity);
const BPTreeNode* bp_VisitTree(const BPTreeNode* node, int32_t kind, int32_t number);
// Returns 1 when the item was added, 0 when the buffer ran out.
int32_t bp_CreateItemPath(const BPContext* ctx, BPTreeNode* tree, BPTreeNode** nextFree, int32_t item,
                          int32_t* used, int32_t capacity, KtxStatus* status);
KtxStatus bp_GetAllPrincipalServices(const BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_GetAllSubServices(const BPContext* ctx, int32_t level, int32_t group, int32_t* list, int32_t capacity);
KtxStatus bp_GetPortNumItems(const BPContext* ctx, PortCode port, int32_t* n);
KtxStatus bp_GetPrincipalGroups(const BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_GetPrincipalItems(const BPContext* ctx, int32_t* list, int32_t capacity);
KtxStatus bp_GetGroupsDown(const BPContext* ctx, int32_t group, int32_t* list, int32_t capacity);
KtxStatus bp_GetItemsDown(const BPContext* ctx, int32_t group, int32_t* list, int32_t capacity);

// ---- Service data (bp_serv) ----

KtxStatus bp_GetItemId(const BPContext* ctx, uint16_t dataId, int32_t* item);
KtxStatus bp_GetServiceTableAddr(const BPContext* ctx, int32_t item, int32_t* table);
KtxStatus bp_CheckPortDataService(const BPContext* ctx, PortCode port, int32_t item, uint32_t* offset);
KtxStatus bp_GetPortServiceDataInfo(const BPContext* ctx, int32_t item, uint32_t offset, uint16_t* kind,
                                    uint16_t* length, uint16_t* first, uint32_t* second);
KtxStatus bp_GetPortServiceDataOffset(const BPContext* ctx, int32_t item, uint32_t offset, int32_t* position,
                                      BPServiceBuffer* buffer, int32_t capacity);
KtxStatus bp_GetPortServiceData(const BPContext* ctx, int32_t item, uint32_t offset, int32_t* length,
                                BPServiceBuffer* buffer, int32_t capacity);
KtxStatus bp_GetCommonData(const BPContext* ctx, uint16_t id, BPServiceBuffer* buffer, int32_t capacity);
KtxStatus bp_GetnCommonData(const BPContext* ctx, uint16_t id, int32_t from, int32_t capacity,
                            BPServiceBuffer* buffer);

// ---- Descriptions, object lists, external names (bp_psg3priv, bp_psg3pub, psg3_xf2) ----

KtxStatus bp_GetOtherData(BPContext* ctx, PortCode port, int32_t first, BPAttribute* record);
KtxStatus bp_GetOtherDataByName(BPContext* ctx, PortCode port, const char* name, BPAttribute* record);
KtxStatus bp_FillSectionContext(const BPContext* ctx, PortCode port, BPAttribute* record);
KtxStatus bp_CheckValidDescTable(uint32_t id, int32_t slot, int32_t listStart, int32_t* index, int32_t* valid);
KtxStatus bp_FillDescSectionContext(const BPContext* ctx, int32_t table, uint32_t offset, BPAttribute* record);
KtxStatus bp_FillFieldSectionContext(const BPContext* ctx, int32_t index, BPAttribute* record);
KtxStatus bp_FillOtherDataInfo(BPContext* ctx, PortCode port, BPAttribute* record);
KtxStatus bp_FillSpecificOtherDataInfo(BPContext* ctx, PortCode port, BPAttribute* record, const char* name);
KtxStatus bp_FillAttributeValue(const BPContext* ctx, BPAttribute* record, uint8_t type, uint8_t kind);
KtxStatus bp_SkipAttributeValue(const BPContext* ctx, BPAttribute* record, uint8_t type, uint8_t kind);
KtxStatus bp_GetXF2ServiceData(const BPContext* ctx, PortCode port, uint32_t code, int32_t first,
                               BPObjectList* result);
// Fill the result from its cursor on: every group, or the groups of the code.
KtxStatus bp_getAllS57CodeData(const BPContext* ctx, BPObjectList* result);
KtxStatus bp_getSpecificS57CodeData(const BPContext* ctx, uint32_t code, BPObjectList* result);
// mode 1: value is an offset from section 16's start; else a 1-based number.
KtxStatus bp_GetExtFileName(const BPContext* ctx, uint32_t value, char* buf, int32_t mode);
KtxStatus bp_GetExternFileName(const BPContext* ctx, PortCode port, int32_t first, BPExternalName* result);
KtxStatus psg3tk_GetXF2ObjectsByPort(const BPContext* ctx, const Psg3Charts* charts, int32_t first,
                                     BPObjectList* result, Psg3Object* object);
KtxStatus psg3tk_GetXF2ObjectsByPortInView(const BPContext* ctx, int32_t left, int32_t bottom, int32_t right,
                                           int32_t top, const Psg3Charts* charts, int32_t first,
                                           BPObjectList* result, Psg3Object* object);
KtxStatus psg3tk_GetMultipleXF2ObjectsByPortInView(const BPContext* ctx, int32_t left, int32_t bottom, int32_t right,
                                                   int32_t top, const Psg3Charts* charts, int32_t first,
                                                   BPObjectList* result, Ch2FoundPoints* objects);
