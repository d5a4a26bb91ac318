// The object-information store: the chart objects collected around a
// position (xp_search_objects), grouped as masters with their slaves, each
// entry with its attributes, legend and vertical datum; and the sentences
// and detail lines that describe the entries.
//
// The store is a plain in-memory struct used by the front-end thread only
// (461764 bytes on the device, with its 32-bit pointers).
#pragma once

#include "chart/ch2_layer.h"
#include "chart/ch2_map.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_search.h"
#include "chart/plot/pl_area.h"
#include "chart/plot/pl_line.h"
#include "chart/xp/xp_store.h"
#include "platform/ktx_status.h"
#include "platform/nv.h"

#include <cstdint>

constexpr int XP_MAX_OBJECTS = 100;
constexpr int XP_LEGEND_SLOTS = 4;
constexpr int XP_LEGEND_TEXT = 8;   // the point symbol's name, terminator included
constexpr int XP_DESCRIPTION_ROOM = 256;

// Search flags.
constexpr int32_t XP_SEARCH_POINTS = 0x1;
constexpr int32_t XP_SEARCH_SOUNDINGS = 0x2;
constexpr int32_t XP_SEARCH_LINES = 0x4;
constexpr int32_t XP_SEARCH_AREAS = 0x8;
constexpr int32_t XP_SEARCH_POPUP = XP_SEARCH_POINTS | XP_SEARCH_LINES | XP_SEARCH_AREAS;   // 13
constexpr int32_t XP_CURSOR_SQUARE = 9;   // pixels each way from the cursor

// Geometry kinds of a stored object.
constexpr int32_t XP_KIND_POINT = 1;
constexpr int32_t XP_KIND_LINE = 2;
constexpr int32_t XP_KIND_AREA = 3;

// Grouping states (ObjectType).
constexpr uint8_t XP_GROUP_NONE = 0;
constexpr uint8_t XP_GROUP_MASTER = 1;
constexpr uint8_t XP_GROUP_SLAVES = 2;
constexpr uint8_t XP_GROUP_SINGLE = 3;

// One symbol of a legend: the icon is the bitmap table << 8 | index.
struct ObjectLegendSlot {
    uint8_t classCode;
    uint8_t kind;
    uint8_t spare[2];
    int32_t xOffset;
    int32_t yOffset;
    int32_t icon;
    char text[XP_LEGEND_TEXT];
};
static_assert(sizeof(ObjectLegendSlot) == 24);

struct ObjectLegend {
    uint8_t symbolFlag;       // 1 a symbol is drawn
    uint8_t lastSymbol;       // slots in use - 1
    uint8_t full;             // 1: a symbol had no slot left (the first four kept)
    uint8_t spare;
    ObjectLegendSlot slots[XP_LEGEND_SLOTS];
};
static_assert(sizeof(ObjectLegend) == 100);

inline int32_t xp_LegendIcon(uint8_t table, uint8_t index) { return int32_t{table} << 8 | index; }
inline uint8_t xp_LegendTable(int32_t icon) { return static_cast<uint8_t>(icon >> 8); }
inline uint8_t xp_LegendIndex(int32_t icon) { return static_cast<uint8_t>(icon); }

struct ObjectInfoList {
    void* owner;              // the chart area's graphics, set by the popup
    FeatureInfo feature;      // the object being stored
    NearestSearch search;
    AttributeValue attribute;
    int32_t count;            // closed entries, 0-100
    int32_t spare;
    uint8_t unused[8];
    ObjectInfoEntry entries[XP_MAX_OBJECTS];
    ObjectLegend legends[XP_MAX_OBJECTS];
    LineDescription lines[XP_MAX_OBJECTS];
    AreaStyle areas[XP_MAX_OBJECTS];
};

extern ObjectInfoList ObjectInfoListCtx;
extern uint8_t ObjectType;
// The position the popup asks about, Mercator metres (the vertical datum
// is looked up there).
extern NvMeterPos metPos;

// ---- Collecting and storing ----

KtxStatus xp_search_objects(ObjectInfoList* list, int32_t x, int32_t y, int32_t flags);
KtxStatus xp_reset_objectinfo_list(ObjectInfoList* list);
KtxStatus xp_load_object_info(MapContext* map, ObjectInfoList* list, int32_t kind);
KtxStatus xp_load_single_object_info(MapContext* map, ObjectInfoList* list, int32_t kind);
KtxStatus xp_load_masterslave_object_info(MapContext* map, ObjectInfoList* list, int32_t kind);
KtxStatus xp_store_object_info(MapContext* map, ObjectInfoList* list, int32_t kind);
KtxStatus xp_store_legends_info(MapContext* map, ObjectInfoList* list, int32_t kind);
KtxStatus xp_store_attributes(ObjectInfoEntry* entry, uint8_t kind, uint16_t code, const ObjectAttribute* value);
// One attribute of the reader into the entry; 0x10040002 when it has no room.
KtxStatus xp_load_attributes(ObjectInfoEntry* entry, const AttributeValue* value);

// 1 when a vertical datum matters for the class; *sounding 1 for SOUNDG.
int32_t xp_IsVerdatAttributePresent(int32_t classCode, int32_t* sounding);
KtxStatus xp_GetVerdatInfoFromMetadataLayer(ObjectInfoList* list, AttributeValue* value, uint8_t datumClass,
                                            KtxStatus* status, int32_t* found);
// The chart info's vertical datum text (at most 40 characters) into 41 bytes.
KtxStatus xp_GetVerdatInfoFromChartHeader(char* text, int32_t* found);

// Codes the reader gives for chart content it cannot read (0x8101-0x81FF):
// the search drops that text, attribute or chart and goes on.
constexpr bool xp_IsChartContentCode(KtxStatus code) { return (code & 0xFFFFFF00u) == 0x00008100u; }

// ---- Descriptions ----

// The sentence of one entry in 256 bytes; *abbreviation 1 when it starts
// with the object's abbreviation.
KtxStatus xp_GetNaturalLanguageString(const ObjectInfoEntry* entry, char* out, int32_t* abbreviation);
KtxStatus xp_GetNaturalLanguageString_SingleObject(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_GetNaturalLanguageString_MasterSlaveObject(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_IdentifyTextStringRule(int32_t classCode, const ObjectInfoEntry* entry, char* out);
// Detail line of item i (list element j, -99 none), with the attribute's
// name in front when withName is 1.
KtxStatus xp_GetDetailedLanguageStrings(const ObjectInfoEntry* entry, int32_t item, int32_t element, char* out,
                                        int32_t withName);

using XpSingleRule = KtxStatus (*)(int32_t classCode, const ObjectInfoEntry* entry, char* out);
using XpMasterRule = KtxStatus (*)(const ObjectInfoEntry* entry, char* out);

#define XP_DECLARE_SINGLE_RULE(n) KtxStatus xp_single_object_rule##n(int32_t, const ObjectInfoEntry*, char*);
XP_DECLARE_SINGLE_RULE(01)
XP_DECLARE_SINGLE_RULE(02)
XP_DECLARE_SINGLE_RULE(03)
XP_DECLARE_SINGLE_RULE(04)
XP_DECLARE_SINGLE_RULE(05)
XP_DECLARE_SINGLE_RULE(06)
XP_DECLARE_SINGLE_RULE(07)
XP_DECLARE_SINGLE_RULE(08)
XP_DECLARE_SINGLE_RULE(09)
XP_DECLARE_SINGLE_RULE(10)
XP_DECLARE_SINGLE_RULE(11)
XP_DECLARE_SINGLE_RULE(12)
XP_DECLARE_SINGLE_RULE(13)
XP_DECLARE_SINGLE_RULE(14)
XP_DECLARE_SINGLE_RULE(15)
XP_DECLARE_SINGLE_RULE(16)
XP_DECLARE_SINGLE_RULE(17)
XP_DECLARE_SINGLE_RULE(18)
XP_DECLARE_SINGLE_RULE(19)
XP_DECLARE_SINGLE_RULE(20)
XP_DECLARE_SINGLE_RULE(21)
XP_DECLARE_SINGLE_RULE(22)
XP_DECLARE_SINGLE_RULE(23)
XP_DECLARE_SINGLE_RULE(24)
XP_DECLARE_SINGLE_RULE(25)
XP_DECLARE_SINGLE_RULE(26)
XP_DECLARE_SINGLE_RULE(27)
XP_DECLARE_SINGLE_RULE(28)
XP_DECLARE_SINGLE_RULE(29)
XP_DECLARE_SINGLE_RULE(30)
XP_DECLARE_SINGLE_RULE(31)
XP_DECLARE_SINGLE_RULE(32)
XP_DECLARE_SINGLE_RULE(33)
XP_DECLARE_SINGLE_RULE(34)
XP_DECLARE_SINGLE_RULE(35)
XP_DECLARE_SINGLE_RULE(36)
XP_DECLARE_SINGLE_RULE(37)
XP_DECLARE_SINGLE_RULE(38)
XP_DECLARE_SINGLE_RULE(LVX01)
#undef XP_DECLARE_SINGLE_RULE

KtxStatus xp_masterslave_object_rule01(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule02(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule03(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule04(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule05(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule06(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule07(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule08(const ObjectInfoEntry* entry, char* out);
KtxStatus xp_masterslave_object_rule09(const ObjectInfoEntry* entry, char* out);

// The language-independent phrases. Attributes are codes of the group's
// object of the class; 0 stands for an absent second attribute.
KtxStatus xp_lang_idependent_phrase01(int32_t classCode, const ObjectInfoEntry* entry, uint16_t category, char* out);
KtxStatus xp_lang_idependent_phrase02(int32_t classCode, const ObjectInfoEntry* entry, uint16_t first,
                                      uint16_t second, char* out);
KtxStatus xp_lang_idependent_phrase03(int32_t classCode, const ObjectInfoEntry* entry, char* out);
KtxStatus xp_lang_idependent_phrase04(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out);
KtxStatus xp_lang_idependent_phrase05(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out);
KtxStatus xp_lang_idependent_phrase06(int32_t classCode, const ObjectInfoEntry* entry, uint16_t first,
                                      uint16_t second, char* out);
KtxStatus xp_lang_idependent_phrase07(int32_t classCode, const ObjectInfoEntry* entry, uint16_t value, uint16_t unit,
                                      char* out);
KtxStatus xp_lang_idependent_phrase08(char* out);
KtxStatus xp_lang_idependent_phrase09(int32_t classCode, const ObjectInfoEntry* entry, char* out);
KtxStatus xp_lang_idependent_phrase10(int32_t classCode, const ObjectInfoEntry* entry, uint16_t category,
                                      uint16_t second, char* out);
KtxStatus xp_lang_idependent_phrase11(int32_t classCode, const ObjectInfoEntry* entry, char* out);
KtxStatus xp_lang_idependent_phrase12(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out);

// ---- What the rules and phrases share ----

// The class's short description, the object's name (empty when it has
// none), the text of an attribute's value (empty when absent) and a
// measured value with its unit; every text within 256 bytes.
void xp_ClassText(int32_t classCode, char* out);
// *present 0 when the object has no name; a chart-content code of the text
// lookup leaves the name empty.
KtxStatus xp_NameText(int32_t classCode, const ObjectInfoEntry* entry, char* out, int32_t* present);
KtxStatus xp_ValueText(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* out,
                       int32_t* present);
// Appends a blank and the name in double quotes when the object has one.
KtxStatus xp_AppendName(int32_t classCode, const ObjectInfoEntry* entry, char* out);
void xp_MeasureText(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute, char* value, char* unit,
                    int32_t* present);
// Appends the text, cut at the 255th character (never past the buffer).
void xp_Append(char* out, const char* text);
// The slot of the attribute of the group's object of the class, -1 none.
int32_t xp_FindAttribute(int32_t classCode, const ObjectInfoEntry* entry, uint16_t attribute);
