#!/usr/bin/env python3
"""Writes ch2s57tab.cpp: the object-class, attribute-encoding, layer and
English system-text tables of the chart reader.

The class and attribute acronyms, their numbering and storage types are the
chart format's own (listed below). The attribute lists of the catalogue
classes, the catalogue class names and the names of enumerated values come
from the IHO S-57 catalogue files of Debian's gdal-data package:

    python3 tools/s57tables/make_s57_tables.py /usr/share/gdal > chart/data/ch2s57tab.cpp

With --writer it writes the chart writer's copy of the class attribute lists
and the attributes' storage types and divisors instead:

    python3 tools/s57tables/make_s57_tables.py --writer /usr/share/gdal > tools/chartwriter/class_attributes.cpp
"""
import csv
import os
import sys

CLASSES = """1 ACHARE; 2 ACHBRT; 3 ADMARE; 4 AIRARE; 5 BCNCAR; 6 BCNISD; 7 BCNLAT; 8 BCNSAW; 9 BCNSPP; 10 BERTHS;
11 BOYCAR; 12 BOYINB; 13 BOYISD; 14 BOYLAT; 15 BOYSAW; 16 BOYSPP; 17 BRIDGE; 18 BUAARE; 19 BUISGL; 20 C_ASSO;
21 C_AGGR; 22 CANALS; 23 CAUSWY; 24 CBLARE; 25 CBLOHD; 26 CBLSUB; 27 CGUSTA; 28 CHKPNT; 29 COALNE; 30 CONVYR;
31 CONZNE; 32 COSARE; 33 CRANES; 34 CTNARE; 35 CTRPNT; 36 CTSARE; 37 CURENT; 38 CUSZNE; 39 DAMCON; 40 DAYMAR;
41 DEPARE; 42 DEPCNT; 43 DISMAR; 44 DMPGRD; 45 DOCARE; 46 DRGARE; 47 DRYDOC; 48 DWRTCL; 49 DWRTPT; 50 DYKCON;
51 EXEZNE; 52 FAIRWY; 53 FERYRT; 54 FLODOC; 55 FNCLNE; 56 FOGSIG; 57 FORSTC; 58 FRPARE; 59 FSHFAC; 60 FSHGRD;
61 FSHZNE; 62 GATCON; 63 GRIDRN; 64 HRBARE; 65 HRBFAC; 66 HULKES; 67 ICEARE; 68 ICNARE; 69 ISTZNE; 70 LAKARE;
71 LIGHTS; 72 LITFLT; 73 LITVES; 74 LNDARE; 75 LNDELV; 76 LNDMRK; 77 LNDRGN; 78 LOCMAG; 79 LOGPON; 80 LOKBSN;
81 M_ACCY; 82 M_COVR; 83 M_CSCL; 84 M_HDAT; 85 M_HOPA; 86 M_NSYS; 87 M_QUAL; 88 M_SDAT; 89 M_UNIT; 90 M_VDAT;
91 MAGVAR; 92 MARCUL; 93 MIPARE; 94 MORFAC; 95 NAVLNE; 96 OBSTRN; 97 OFSPLF; 98 OILBAR; 99 OSPARE; 100 PILBOP;
101 PILPNT; 102 PIPARE; 103 PIPOHD; 104 PIPSOL; 105 PONTON; 106 PRCARE; 107 PRDARE; 108 PYLONS; 109 RADLNE;
110 RADRFL; 111 RADRNG; 112 RADSTA; 113 RAILWY; 114 RAPIDS; 115 RCRTCL; 116 RCTLPT; 117 RDOCAL; 118 RDOSTA;
119 RECTRC; 120 RESARE; 121 RETRFL; 122 RIVERS; 123 RSCSTA; 124 RTPBCN; 125 RUNWAY; 126 SBDARE; 127 SEAARE;
128 SILTNK; 129 SISTAT; 130 SISTAW; 131 SLCONS; 132 SLOGRD; 133 SLOTOP; 134 SMCFAC; 135 SNDWAV; 136 SOUNDG;
137 SPLARE; 138 SPRING; 139 STSLNE; 140 SUBTLN; 141 SWPARE; 142 TESARE; 143 TOPMAR; 144 TS_FEB; 145 TSELNE;
146 TSEZNE; 147 TSSBND; 148 TSSCRS; 149 TSSLPT; 150 TSSRON; 151 TUNNEL; 152 TWRTPT; 153 UNSARE; 154 UWTROC;
155 VEGATN; 156 WATFAL; 157 WATTUR; 158 WEDKLP; 159 WRECKS; 200 addare; 201 annota; 202 builds; 203 c_mast;
204 enctrf; 205 gennav; 206 manvre; 207 restrc; 208 roaedg; 209 setlmt; 210 trflne; 211 trnspr; 212 m_nvpr;
213 poiwrk; 214 psgiio; 215 panpho; 216 rutmrk; 217 vlybot"""

ATTRIBUTES = """1 BCNSHP E; 2 BOYSHP E; 3 BUISHP E; 4 BURDEP J; 5 CALSGN T; 6 CAT_TS E; 7 CATACH L; 8 CATAIR L;
9 CATBRG L; 10 CATBUA E; 11 CATCAM E; 12 CATCAN E; 13 CATCBL E; 14 CATCHP E; 15 CATCOA E; 16 CATCON E;
17 CATCOV E; 18 CATCRN E; 19 CATCTR E; 20 CATDAM E; 21 CATDIS E; 22 CATDOC E; 23 CATDPG L; 24 CATFIF E;
25 CATFNC E; 26 CATFOG E; 27 CATFOR E; 28 CATFRY E; 29 CATGAT E; 30 CATHAF L; 31 CATHLK L; 32 CATICE E;
33 CATINB E; 34 CATLAM E; 35 CATLIT L; 36 CATLMK L; 37 CATLND L; 38 CATMFA E; 39 CATMOR E; 40 CATMPA L;
41 CATNAV E; 42 CATOBS E; 43 CATOFP L; 44 CATOLB E; 45 CATPIL E; 46 CATPIP E; 47 CATPLE E; 48 CATPRA E;
49 CATPYL E; 50 CATQUA E; 51 CATRAS E; 52 CATREA L; 53 CATROS L; 54 CATRSC L; 55 CATRTB E; 56 CATRUN E;
57 CATSCF L; 58 CATSEA E; 59 CATSIL E; 60 CATSIT L; 61 CATSIW L; 62 CATSLC E; 63 CATSLO E; 64 CATSPM L;
65 CATTRK E; 66 CATTSS E; 67 CATVEG L; 68 CATWAT E; 69 CATWED E; 70 CATWRK E; 71 CATZOC E; 72 COLOUR L;
73 COLPAT L; 74 COMCHA B; 75 CONDTN E; 76 CONRAD E; 77 CONVIS E; 78 CSCALE P; 79 CURVEL J; 80 DATEND A;
81 DATSTA A; 82 DRVAL1 M; 83 DRVAL2 M; 84 DUNITS E; 85 ELEVAT K; 86 ESTRNG J; 87 EXCLIT E; 88 EXPSOU E;
89 FUNCTN L; 90 HEIGHT J; 91 HORACC J; 92 HORCLR J; 93 HORDAT E; 94 HORLEN J; 95 HORWID J; 96 HUNITS E;
97 ICEFAC J; 98 INFORM T; 99 JRSDTN E; 100 LIFCAP J; 101 LITCHR E; 102 LITVIS L; 103 MARSYS E; 104 MLTYLT O;
105 NATCON L; 106 NATION A; 107 NATQUA L; 108 NATSUR L; 109 OBJNAM T; 110 ORIENT J; 111 PEREND A; 112 PERSTA A;
113 PILDST T; 114 POSACC K; 115 PRODCT L; 116 PUNITS E; 117 QUASOU L; 118 RADIUS J; 119 RADWAL A; 120 RESTRN L;
121 RYRMGV A; 122 SECTR1 J; 123 SECTR2 J; 124 SHIPAM A; 125 SIGFRQ P; 126 SIGGEN E; 127 SIGGRP B; 128 SIGPER J;
129 SIGSEQ B; 130 SOUACC J; 131 STATUS L; 132 SURSTA A; 133 SUREND A; 134 TECSOU L; 135 TOPSHP E; 136 TRAFIC E;
137 VALACM H; 138 VALDCO M; 139 VALLMA J; 140 VALMAG H; 141 VALMXR J; 142 VALNMR J; 143 VALSOU M; 144 VERACC J;
145 VERCCL J; 146 VERCLR J; 147 VERCOP J; 148 VERCSA J; 149 VERDAT E; 150 VERLEN J; 151 WATLEV E; 152 abrchr T;
153 admnam T; 154 admtyp E; 155 avrspd O; 156 catbld E; 157 catman E; 158 catroa E; 159 catrwy E; 160 catstt E;
161 cattrn E; 162 cldend L; 163 cldstr L; 164 dspcnt D; 165 fertyp E; 166 frclas E; 167 fropen S; 168 grnend N;
169 grnmai N; 170 grnstr N; 171 istoll E; 172 lftfnr S; 173 lftlnr S; 174 lfttpe E; 175 lftzip P; 176 lftzp4 P;
177 negrst L; 178 netcls E; 179 posrst L; 180 rdopen S; 181 rdunit E; 182 realen F; 183 rghfnr S; 184 rghlnr S;
185 rghtpe E; 186 rghzip P; 187 rghzp4 P; 188 sourid O; 189 spcrst E; 190 spdlim O; 191 uniqid P; 192 wayfrm E;
193 atrb1 G; 194 atrb2 G; 195 gpsacc T; 196 gpsqty T; 197 gpssou T; 198 navpur E; 199 subcat E; 200 yrsunk T;
201 surnam T; 202 zipcde A; 203 brands T; 204 catser E; 205 catsub L; 206 celnum S; 207 cloday L; 208 close1 P;
209 close2 P; 210 e_mail S; 211 faxnum S; 212 frenum S; 213 imgfil P; 214 flpath T; 215 ofsetx I; 216 ofsety I;
217 open_1 P; 218 open_2 P; 219 prclst T; 220 refnam T; 221 telnum S; 222 websit S; 223 strnam T; 224 citynm T;
225 county T; 226 stanam T; 227 lvxtrn T; 228 lvxtrd P; 229 lvxtdr P; 230 lvxtrt L; 231 lvxtry L; 232 lvxnm2 T;
233 lvxnm3 T; 234 lvxnm4 T; 235 lvxlng E; 236 lvxlg2 E; 237 lvxlg3 E; 238 lvxlg4 E; 239 lvxexs L; 240 lvxwtc E;
241 lvxuse L; 242 rounit E; 243 roalen K; 244 lvxnos N; 245 lvxohc H; 246 lvxtuc L; 247 lvxwid H; 248 lvxlen H;
249 lvxwft E; 250 lvxscc E; 251 lvxftc L; 252 lvxmin E; 253 lvxltn N; 254 lvxfau L; 255 lvxrtn T; 256 lvxtri E;
257 catmrk E"""

LAYERS = ["ILLEGAL", "Address Area", "Admin Area", "Anchorage Area", "Annotation", "Buildings", "Cables",
          "Control Point", "Cultural Feature", "Depth", "ENCtrf", "Ferry Way", "Fish Area", "Group", "Lake", "Land",
          "Landmark", "Magnetic Anomalies", "Manoeuvre", "Metadata", "Military areas", "Nature of seabed",
          "Navaids", "Obstruction", "Offshore struct.", "Pipeline", "Port", "Railway", "Relief", "Restricted Area",
          "Road", "Rocks", "Services", "Settlement", "Shore line construction", "Spot Sounding",
          "Tides and Current", "Track Routes", "Transportation", "Unsurveyed Areas", "Various", "Vegetation",
          "Waste Area", "Water Lines", "Wrecks", "Swept Area"]

LAYER_ORDER = [55, 75, 78, 62, 38, 158, 182, 10, 106, 86, 66, 162, 46, 118, 170, 14, 50, 94, 98, 102, 82, 70, 166,
               174, 58, 146, 150, 178, 130, 138, 34, 6, 42, 26, 186, 169, 197, 61, 37, 157, 181, 173, 9, 49, 45, 85,
               65, 69, 165, 161, 93, 97, 145, 121, 109, 113, 89, 117, 105, 149, 13, 25, 101, 137, 33, 185, 56, 116,
               120, 196, 192, 60, 48, 28, 164, 68, 84, 92, 112, 124, 168, 176, 160, 144, 148, 96, 12, 20, 100, 132,
               140, 64, 104, 128, 172, 32, 136, 88, 16, 184, 188]

# The plotting layer code of each class (layer index times 4, geometry bits
# 0), as the object descriptions map classes to layers.
def _codes(text):
    out = []
    for part in text.split():
        if "-" in part:
            first, last = part.split("-")
            out += range(int(first), int(last) + 1)
        else:
            out.append(int(part))
    return out


CLASS_LAYER_CODES = {
    4: "200", 8: "3 31 32 38 51 64 139 142", 12: "1 2 137", 16: "201", 20: "202", 24: "24 25 26 30",
    28: "35", 32: "4 17 18 108 125 151", 36: "41 42 46", 40: "204", 44: "53", 48: "59 60 61 92",
    52: "20 21 203", 56: "70", 60: "29 74 77 132 133", 64: "19 57 76 107 128", 68: "78 91", 72: "206",
    76: "81-90 212", 80: "93", 84: "126 135 138 158",
    88: "5-9 11-16 40 56 71 72 73 109 110 111 112 118 121 124 143 205", 92: "96", 96: "97 98 99",
    100: "102 103 104", 104: "10 23 33 45 47 50 54 58 63 65 66 80 94 101 105", 108: "113", 112: "75",
    116: "120 207", 120: "208", 124: "154", 128: "27 28 100 123 129 130 134", 132: "209", 136: "131",
    140: "136", 144: "37 144 157", 148: "34 48 49 52 69 95 106 115 116 117 119 140 145-150 152 210",
    152: "211", 156: "153", 160: "36 55 67 79 127", 164: "155", 168: "44 68",
    172: "22 39 43 62 114 122 156", 176: "159 213", 180: "141", 184: "215", 188: "214", 192: "216",
    196: "217",
}
LAYER_CODE_OF = {code: layer for layer, codes in CLASS_LAYER_CODES.items() for code in _codes(codes)}

# Attribute lists of the system's own classes.
OWN_ATTRIBUTES = {
    "addare": "OBJNAM strnam citynm county stanam zipcde",
    "annota": "OBJNAM INFORM",
    "builds": "OBJNAM catbld INFORM",
    "c_mast": "",
    "enctrf": "OBJNAM INFORM",
    "gennav": "OBJNAM COLOUR COLPAT STATUS INFORM",
    "manvre": "catman negrst posrst",
    "restrc": "OBJNAM INFORM",
    "roaedg": "OBJNAM catroa catrwy frclas netcls fertyp spdlim rdopen fropen lftfnr lftlnr rghfnr rghlnr lftzip "
              "lftzp4 rghzip rghzp4 lfttpe rghtpe istoll wayfrm realen roalen rounit rdunit sourid avrspd grnstr "
              "grnmai grnend spcrst cldstr cldend atrb1 atrb2",
    "setlmt": "OBJNAM catstt admnam admtyp",
    "trflne": "OBJNAM",
    "trnspr": "OBJNAM cattrn",
    "m_nvpr": "navpur",
    "poiwrk": "OBJNAM yrsunk surnam INFORM",
    "psgiio": "OBJNAM catser catsub subcat brands strnam citynm zipcde telnum faxnum celnum frenum e_mail websit "
              "open_1 open_2 close1 close2 cloday prclst imgfil flpath refnam gpsacc gpsqty gpssou INFORM",
    "panpho": "OBJNAM imgfil flpath ofsetx ofsety ORIENT",
    "rutmrk": "OBJNAM catmrk lvxtrn lvxtrd lvxtdr lvxtrt lvxtry lvxnm2 lvxnm3 lvxnm4 lvxlng lvxlg2 lvxlg3 lvxlg4 "
              "lvxexs lvxwtc lvxuse lvxnos lvxohc lvxtuc lvxwid lvxlen lvxwft lvxscc lvxftc lvxmin lvxltn lvxfau "
              "lvxrtn lvxtri",
    "vlybot": "OBJNAM",
}
# Attributes the plotting reads that the lists above (or the catalogue's)
# lack: each is put before the named attribute, or at the end of the list.
# realen, of storage type F, ends every attribute walk, so nothing that is
# read may follow it.
ADDED_ATTRIBUTES = {
    "roaedg": ("lvxtrn lvxtrt lvxtry TRAFIC", "realen"),
    "RCRTCL": ("lvxtrt lvxtry", None),
    "LAKARE": ("STATUS", None),
    "LNDRGN": ("CATVEG", None),
    "DEPARE": ("VALDCO", None),
    "annota": ("subcat", None),
    "BCNSPP": ("BOYSHP", None),
    # The object descriptions' rules read these.
    "psgiio": ("stanam county NATION", None),
    "CBLOHD": ("HORCLR", None),
    "SWPARE": ("DUNITS", None),
}
# Every class also carries these, after its own list.
COMMON_ATTRIBUTES = ["uniqid", "dspcnt", "abrchr"]

OWN_CLASS_PRIMITIVES = {"addare": "PA", "annota": "P", "builds": "PA", "c_mast": "", "enctrf": "A", "gennav": "P",
                        "manvre": "L", "restrc": "L", "roaedg": "L", "setlmt": "PA", "trflne": "L", "trnspr": "PA",
                        "m_nvpr": "A", "poiwrk": "P", "psgiio": "P", "panpho": "P", "rutmrk": "P", "vlybot": "L"}

OWN_PAIRS = {
    200: ("Addresses", "Addresses that cannot be linked to road edge"),
    201: ("Annotation", "Annotation of the text"),
    202: ("Buildings", "Buildings with tourist, commercial or employment interest"),
    203: ("Master-Slave Relation", "Master-Slave Relation"),
    204: ("Traffic area (Quillarex code)",
          "Traffic area when it is impossible to give exact representation of traffic flow."),
    205: ("Generic navaid (Quillarex specific) ", "A generic aids to navigation "),
    206: ("Manoeuvre", "Traffic signs which oblige, forbid or advise turning into certain road."),
    207: ("Line", "Lines."),
    208: ("Road", "Road type"),
    209: ("Settlement", "City Name"),
    210: ("Line", "Line"),
    211: ("Traffic Terminal (Quillarex specific)", "Traffic Terminal"),
    212: ("Suitable Navigational Purpose (Quillarex specific)", "Suitable Navigational Purpose"),
    213: ("Point of Interest - Wreck (Quillarex specific)", "Point of Interest - Wreck"),
    214: ("Point of Interest", "Point of Interest"),
    215: ("Panoramic Photo", "A point representing the camera position of a Panoramic photo"),
    216: ("Route Marker", "Point Route Marker"),
    217: ("Valley Bottom", "Valley Bottom"),
    218: ("Unknown code", "UNKNOWN S57 CODE"),
}
DEFINITIONS = {"ACHARE": "An area in which vessels anchor or may anchor."}

# Divisors of the numeric attributes: measured values are stored in tenths.
TENTHS_TYPES = "HJKM"
# Attributes measured in metres: default unit 2, which a depth layer's unit replaces.
METRE_ATTRIBUTES = set("BURDEP DRVAL1 DRVAL2 ELEVAT HEIGHT HORCLR HORLEN HORWID VALDCO VALSOU VERCCL VERCLR VERCOP "
                       "VERCSA VERLEN VERACC HORACC POSACC SOUACC RADIUS".split())
METRES = 2
FROM_FEATURE = 1

SYSTEM_TEXTS = 2777
FIRST_VALUE_TEXT = 3
# Value-text blocks at fixed places, which the object descriptions read by
# index; the blocks after one follow on from it.
FIXED_BASES = {"BCNSHP": 3, "COLOUR": 801}
# Other system texts between the value blocks, kept free of them.
OTHER_TEXTS = {1408: "Rocks"}
FIRST_PAIR = 2419
OWN_PAIR_BASE = 2339
FIXED_WORDS = {"whity": "withy"}


def parse(listing):
    rows = []
    for item in listing.replace("\n", " ").split(";"):
        fields = item.split()
        rows.append((int(fields[0]),) + tuple(fields[1:]))
    return rows


def read_csv(folder, name):
    with open(os.path.join(folder, name), encoding="latin-1", newline="") as f:
        return list(csv.DictReader(f))


def c_string(text):
    out = []
    for ch in text:
        if ch in "\\\"":
            out.append("\\" + ch)
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            out.append("\\%03o" % (ord(ch) & 0xFF) if ord(ch) < 256 else "?")
    return '"' + "".join(out) + '"'


def capitalised(text):
    text = text.strip()
    for wrong, right in FIXED_WORDS.items():
        if text == wrong:
            text = right
    return text[:1].upper() + text[1:]


def main():
    args = [a for a in sys.argv[1:] if a != "--writer"]
    writer = "--writer" in sys.argv[1:]
    folder = args[0] if args else "/usr/share/gdal"
    catalogue_classes = {r["Acronym"]: r for r in read_csv(folder, "s57objectclasses.csv")}
    catalogue_attributes = {r["Acronym"]: r for r in read_csv(folder, "s57attributes.csv")}
    values = {}
    for r in read_csv(folder, "s57expectedinput.csv"):
        values.setdefault(r["Code"], {})[int(r["ID"])] = r["Meaning"]

    classes = parse(CLASSES)
    attributes = parse(ATTRIBUTES)
    attribute_code = {acronym: code for code, acronym, _ in attributes}

    texts = [""] * SYSTEM_TEXTS
    texts[0] = "ERROR TEXT (ENGLISH)"
    texts[1] = "Data not available"
    texts[2] = "Unknown"
    for index, text in OTHER_TEXTS.items():
        texts[index] = text

    # Attribute rows with the first value text of the enumerated ones.
    next_text = FIRST_VALUE_TEXT
    rows = []
    for code, acronym, kind in attributes:
        parameter = 0
        unit = 0
        source = 0
        if kind in "EL" and acronym in catalogue_attributes:
            names = values.get(catalogue_attributes[acronym]["Code"], {})
            if names:
                if acronym in FIXED_BASES:
                    assert next_text <= FIXED_BASES[acronym], acronym
                    next_text = FIXED_BASES[acronym]
                while any(next_text <= index < next_text + max(names) for index in OTHER_TEXTS):
                    next_text += 1
                parameter = next_text
                for value, meaning in names.items():
                    texts[next_text + value - 1] = capitalised(meaning)
                next_text += max(names)
        elif kind in TENTHS_TYPES:
            parameter = 10
        if acronym in METRE_ATTRIBUTES:
            unit = METRES
            source = FROM_FEATURE
        rows.append((acronym, code, kind, unit, source, parameter))
    assert next_text <= FIRST_PAIR

    texts[FIRST_PAIR] = "Invalid feature"
    texts[FIRST_PAIR + 1] = "A feature with no information"
    for code, acronym in classes:
        if code < 200:
            name = catalogue_classes[acronym]["ObjectClass"]
            texts[FIRST_PAIR + 2 * code] = name
            texts[FIRST_PAIR + 2 * code + 1] = DEFINITIONS.get(acronym, name)
    for code, (short, detailed) in OWN_PAIRS.items():
        texts[OWN_PAIR_BASE + 2 * code] = short
        texts[OWN_PAIR_BASE + 2 * code + 1] = detailed

    class_lists = []
    out = []
    out.append("// Generated by tools/s57tables/make_s57_tables.py from the chart format's class and attribute lists")
    out.append("// and the S-57 catalogue files of gdal-data; do not edit.")
    out.append('#include "chart/ch2_s57.h"')
    out.append("")
    out.append("const S57CodeEntry sglS57CodeTranslationTable[CH2_S57_CODES] = {")
    by_code = {code: acronym for code, acronym in classes}
    for code in range(256):
        acronym = by_code.get(code)
        if acronym is None:
            out.append('    {"undef ", 0, 0, 0, 0, 0, {}},')
            continue
        if code < 200:
            entry = catalogue_classes[acronym]
            prims = entry["Primitives"]
            flags = ("Point" in prims, "Line" in prims, "Area" in prims)
            listed = []
            for column in ("Attribute_A", "Attribute_B", "Attribute_C"):
                listed += [a for a in entry[column].split(";") if a]
        else:
            prims = OWN_CLASS_PRIMITIVES[acronym]
            flags = ("P" in prims, "L" in prims, "A" in prims)
            listed = OWN_ATTRIBUTES[acronym].split()
        if acronym in ADDED_ATTRIBUTES:
            added, before = ADDED_ATTRIBUTES[acronym]
            at = listed.index(before) if before else len(listed)
            listed[at:at] = [a for a in added.split() if a not in listed]
        codes = []
        for a in listed + COMMON_ATTRIBUTES:
            if a in attribute_code and attribute_code[a] not in codes:
                codes.append(attribute_code[a])
        codes = codes[:63]
        class_lists.append((code, acronym, codes))
        layer_code = LAYER_CODE_OF[code]
        out.append('    {%s, %d, %d, %d, %d, %d, {%s}},' % (c_string(acronym.ljust(6)), flags[0], flags[1],
                                                             flags[2], code, layer_code,
                                                             ", ".join(str(c) for c in codes)))
    out.append("};")
    out.append("")
    out.append("const AttributeEncoding sglAttributeEncodingTable[CH2_ATTRIBUTE_ROWS] = {")
    out.append('    {"      ", 0, 0, 0, 0, 0},')
    for acronym, code, kind, unit, source, parameter in rows:
        out.append("    {%s, %d, '%s', %d, %d, %d}," % (c_string(acronym.ljust(6)), code, kind, unit, source,
                                                        parameter))
    out.append('    {"      ", 0, 0, 0, 0, 0},')
    out.append("};")
    out.append("")
    out.append("const char* const sglS57LayerTable[CH2_LAYER_CODES] = {")
    named = set(LAYER_ORDER)
    primitives = ["Point", "Line", "Area", "Other"]
    for code in range(256):
        layer = code >> 2
        if code < 4:
            text = "ILLEGAL " + primitives[code & 3]
        elif code in named and layer < len(LAYERS):
            text = LAYERS[layer]
        else:
            text = ""
        out.append("    %s," % c_string(text))
    out.append("};")
    out.append("")
    out.append("const uint8_t ucglS57LayerOrder[CH2_LAYER_ORDER] = {%s};" % ", ".join(str(c) for c in LAYER_ORDER))
    out.append("")
    out.append("const char* const cglSystemTextResourcesEnglish[CH2_SYSTEM_TEXTS] = {")
    for text in texts:
        out.append("    %s," % c_string(text))
    out.append("};")
    if writer:
        print(writer_table(class_lists, rows))
    else:
        print("\n".join(out))


def writer_table(class_lists, rows):
    out = []
    out.append("// Generated by tools/s57tables/make_s57_tables.py --writer from the chart format's class and attribute")
    out.append("// lists and the S-57 catalogue files of gdal-data; do not edit.")
    out.append('#include "tools/chartwriter/class_attributes.h"')
    out.append("")
    out.append("namespace chartwriter {")
    out.append("")
    out.append("const WriterAttribute kWriterAttributes[kWriterAttributeCount] = {")
    for acronym, code, kind, unit, source, parameter in rows:
        divisor = parameter if kind in "HIJKMNOP" else 0
        out.append('    {"%s", %d, \'%s\', %d},' % (acronym, code, kind, divisor))
    out.append("};")
    out.append("")
    out.append("const WriterClass kWriterClasses[kWriterClassCount] = {")
    for code, acronym, codes in class_lists:
        out.append('    {%d, "%s", {%s}},' % (code, acronym, ", ".join(str(c) for c in codes)))
    out.append("};")
    out.append("")
    out.append("} // namespace chartwriter")
    return "\n".join(out)


if __name__ == "__main__":
    main()
