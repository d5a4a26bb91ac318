// The object classes, attributes and layers the plotting rules name, by the
// chart format's numbering.
#pragma once

#include <cstdint>

// ---- Object classes ----
constexpr uint8_t PL_ACHARE = 1;
constexpr uint8_t PL_ADMARE = 3;
// pl_cultural.cpp keeps its own constants for this class, for 18 and for 108, so a renumbering has
// to be made in both places.
constexpr uint8_t PL_BRIDGE = 17;
constexpr uint8_t PL_BUAARE = 18;
constexpr uint8_t PL_CANALS = 22;
constexpr uint8_t PL_CBLOHD = 25;
constexpr uint8_t PL_CBLSUB = 26;
constexpr uint8_t PL_COALNE = 29;
constexpr uint8_t PL_CONVYR = 30;
constexpr uint8_t PL_DAMCON = 39;
constexpr uint8_t PL_DEPARE = 41;
constexpr uint8_t PL_DEPCNT = 42;
constexpr uint8_t PL_DISMAR = 43;
constexpr uint8_t PL_DRGARE = 46;
constexpr uint8_t PL_FAIRWY = 52;
constexpr uint8_t PL_FLODOC = 54;
constexpr uint8_t PL_HULKES = 66;
constexpr uint8_t PL_ICEARE = 67;
constexpr uint8_t PL_LAKARE = 70;
constexpr uint8_t PL_LNDELV = 75;
constexpr uint8_t PL_LNDRGN = 77;
constexpr uint8_t PL_MARCUL = 92;
constexpr uint8_t PL_NAVLNE = 95;
constexpr uint8_t PL_OBSTRN = 96;
constexpr uint8_t PL_PIPOHD = 103;
constexpr uint8_t PL_PONTON = 105;
constexpr uint8_t PL_PYLONS = 108;
constexpr uint8_t PL_RAPIDS = 114;
constexpr uint8_t PL_RCRTCL = 115;
constexpr uint8_t PL_RECTRC = 119;
constexpr uint8_t PL_RESARE = 120;
constexpr uint8_t PL_RIVERS = 122;
constexpr uint8_t PL_SLCONS = 131;
constexpr uint8_t PL_SPLARE = 137;
constexpr uint8_t PL_TSEZNE = 146;
constexpr uint8_t PL_UWTROC = 154;
constexpr uint8_t PL_VEGATN = 155;
constexpr uint8_t PL_WRECKS = 159;
constexpr uint8_t PL_ROAEDG = 208;
constexpr uint8_t PL_RUTMRK = 216;

// ---- Attributes ----
constexpr uint16_t PL_ATTR_CATACH = 7;
constexpr uint16_t PL_ATTR_CATBUA = 10;
constexpr uint16_t PL_ATTR_CATCON = 16;
constexpr uint16_t PL_ATTR_CATICE = 32;
constexpr uint16_t PL_ATTR_CATLND = 37;
constexpr uint16_t PL_ATTR_CATMPA = 40;
constexpr uint16_t PL_ATTR_CATREA = 52;
constexpr uint16_t PL_ATTR_CATTRK = 65;
constexpr uint16_t PL_ATTR_CATVEG = 67;
constexpr uint16_t PL_ATTR_ELEVAT = 85;
constexpr uint16_t PL_ATTR_JRSDTN = 99;
constexpr uint16_t PL_ATTR_RESTRN = 120;
constexpr uint16_t PL_ATTR_STATUS = 131;
constexpr uint16_t PL_ATTR_TRAFIC = 136;
constexpr uint16_t PL_ATTR_VALDCO = 138;
constexpr uint16_t PL_ATTR_VALSOU = 143;
// On the road layer the value 8 sends a feature to the trail groups; other values leave it with
// the roads.
constexpr uint16_t PL_ATTR_CATROA = 158;
constexpr uint16_t PL_ATTR_LVXTRN = 227;
constexpr uint16_t PL_ATTR_LVXTRT = 230;
constexpr uint16_t PL_ATTR_LVXTRY = 231;
// This number and the next do not fit in 8 bits, so attribute codes need 16 bits where classes and
// layers take 8.
constexpr uint16_t PL_ATTR_LVXTRI = 256;
constexpr uint16_t PL_ATTR_CATMRK = 257;

// ---- Layer codes ----
constexpr uint8_t PL_LAYER_ADMIN_LINE = 9;
constexpr uint8_t PL_LAYER_ADMIN_AREA = 10;
constexpr uint8_t PL_LAYER_ANNOTATION = 16;
constexpr uint8_t PL_LAYER_CABLES_LINE = 25;
constexpr uint8_t PL_LAYER_CABLES_AREA = 26;
constexpr uint8_t PL_LAYER_DEPTH_AREA = 38;
// plt_DrawLayer compares this code and 76 with the two type bits cleared, so 52 to 55 and 76 to 79
// are skipped.
constexpr uint8_t PL_LAYER_GROUP = 52;
constexpr uint8_t PL_LAYER_LAKE_LINE_CODE = 56;
constexpr uint8_t PL_LAYER_LAND_AREA = 62;
constexpr uint8_t PL_LAYER_METADATA = 76;
// This is 112 + 1, a line layer; the point layer 112 of the same family goes to the peaks group
// instead.
constexpr uint8_t PL_LAYER_CONTOURS = 113;
constexpr uint8_t PL_LAYER_ROAD = 121;
constexpr uint8_t PL_LAYER_ROUTE_MARKERS = 192;
