// The static descriptors of the track windows: the saved tracks, the save
// window with its help strip, the auto-save name window and the track
// graph.
#include "frontend/features/fe_track.h"

#include "frontend/features/fe_menuwindesc.h"

namespace {

using namespace fe_menuwindesc;

// Holds the fixed layouts of the track windows as tables. Each window has a pixel buffer, a frame
// with place and size, arrays of its labels, fields and areas, and a Widgets object with room for
// them; describe joins these into the descriptor that the window code opens. Positions inside a
// window count from its own corner. A change of size or of the number of entries has to be made in
// each of the tables concerned.
constexpr int32_t kTextExit = 76;
constexpr int32_t kTextSelect = 77;
constexpr int32_t kTextConfirm = 78;
constexpr int32_t kCodeEnter = 5;
constexpr int32_t kCodeMove = 37;
constexpr int32_t kCodePlus = 53, kCodeMinus = 54;
constexpr int32_t kCodeNauticalMiles = 16, kCodeMetres = 15;

// ---- Saved tracks: up to twelve rows of 18 pixels ----

uint32_t TrackOldListPixels[240 * 231 / 2];
// Width and height must agree with the pixel buffer above, which has half a 32-bit word for each
// pixel: 240 * 231 / 2 = 27720 words.
const WnInit TrackOldListWn = window(0, 32, 240, 231, 2, kWhite);
// Twelve rows of 18 pixels need 216, so the height of 217 holds a full page with one pixel to
// spare.
const DrawAreaInit TrackOldListDAi[] = {area(6, 7, 226, 217, kWhite)};
// The numbers count the entries by kind and must match the arrays: here one drawing area in third
// place. The windows below show the other places, such as frames in sixth and text fields in
// ninth.
Widgets<0, 0, 1, 0, 0, 0, 0, 0, 0, 0> TrackOldListWidgets;

// ---- Save and auto-save name: a name in a frame ----

uint32_t TrackSavePixels[(175 + 1) / 2 * 50];
// The odd width is rounded up to whole words for each row: (175 + 1) / 2 = 88 words, times 50
// rows. Plain 175 * 50 / 2 would give 4375 words in place of 4400.
const WnInit TrackSaveWn = window(32, 105, 175, 50, 2, kWhite);
const RectangleInit TrackSaveRTi[] = {
    frame(35, 12, 104, 26),
};
// The text sits 4 pixels inside the frame on each side: 35 + 4 = 39, 12 + 4 = 16, 104 - 8 = 96 and
// 26 - 8 = 18. Move or resize the two together.
const TextFieldInit TrackSaveTFi[] = {
    {{39, 16, 96, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_NAME, 8, 0, kNavy, kYellow},
};
Widgets<0, 0, 0, 0, 0, 1, 0, 0, 1, 0> TrackSaveWidgets;

uint32_t TrackAutoSaveNamePixels[(175 + 1) / 2 * 50];
// Same place and size as the save window, so the two would cover each other if both were open.
const WnInit TrackAutoSaveNameWn = window(32, 105, 175, 50, 2, kWhite);
const RectangleInit TrackAutoSaveNameRTi[] = {
    frame(47, 12, 80, 26),
};
const TextFieldInit TrackAutoSaveNameTFi[] = {
    {{51, 16, 72, 18, kLeft, kWhite, kBlack}, font(4), 0, WIN_TF_NAME, FE_AUTOSAVE_BASE_CHARS, 0, kNavy, kYellow},
};
Widgets<0, 0, 0, 0, 0, 1, 0, 0, 1, 0> TrackAutoSaveNameWidgets;

// ---- Their help strip: EXIT (PAGE), CONFIRM (ENTER), SELECT (MOVE) ----

uint32_t TrackSaveHelpPixels[(175 + 1) / 2 * 32];
// The strip ends at 73 + 32 = 105, exactly where the two name windows begin, and shares their left
// edge and width; moving one means moving the other.
const WnInit TrackSaveHelpWn = window(32, 73, 175, 32, 2, kLight);
// Each key stands centred over its word in the next array: 62 + 52 / 2 and 60 + 56 / 2 are both
// 88, and for the third column both come to 144.
const LabelInit TrackSaveHelpTLi[] = {
    label(62, 2, 52, 12, kCentre, kLight, kBlack, 2, kCodeEnter),
    label(118, 2, 52, 12, kCentre, kLight, kBlack, 2, kCodeMove),
};
const LabelInit TrackSaveHelpLLi[] = {
    label(4, 17, 54, 13, kCentre, kLight, kNavy, 2, kTextExit),
    label(60, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextConfirm),
    label(116, 17, 56, 13, kCentre, kLight, kNavy, 2, kTextSelect),
};
const BitmapInit TrackSaveHelpBMi[] = {
    {{18, 1, FE_KEY_PICTURE_WIDTH, FE_KEY_PICTURE_HEIGHT, 0x01000001u, kLight, kBlack},
     FE_KEY_PICTURE_TABLE,
     0,
     {0, 0},
     0,
     0},
};
Widgets<2, 3, 0, 0, 1, 0, 0, 0, 0, 0> TrackSaveHelpWidgets;

// ---- Track graph: the graph (area 0), the header (area 1), the length,
// descent and ascent with their units below ----

uint32_t TrackGraphPixels[240 * 263 / 2];
const WnInit TrackGraphWn = window(0, 0, 240, 263, 2, kWhite);
// The first area covers heights 30 to 210 and the second 236 to 259. The labels and number fields,
// at height 7, lie above both.
const DrawAreaInit TrackGraphDAi[] = {area(5, 30, 230, 180, kWhite), area(5, 236, 230, 23, kWhite)};
// Units start 2 pixels after their number field, for example 6 + 56 = 62 and the label at 64. The
// minus and plus signs end exactly where the second and third fields begin, at 100 and 170.
const LabelInit TrackGraphTLi[] = {
    label(64, 7, 22, 18, kLeft, kWhite, kBlack, 3, kCodeNauticalMiles),
    label(142, 7, 14, 18, kLeft, kWhite, kBlack, 3, kCodeMetres),
    label(212, 7, 18, 18, kLeft, kWhite, kBlack, 3, kCodeMetres),
    label(90, 7, 10, 18, kCentre, kWhite, kNavy, 3, kCodeMinus),
    label(160, 7, 10, 18, kCentre, kWhite, kNavy, 3, kCodePlus),
};
const UpdFieldInit TrackGraphUFi[] = {
    {{6, 7, 56, 18, kField, kWhite, kBlack}, font(3), WIN_UF_AUTO_DECIMALS, 0, 5, 2},
    {{100, 7, 40, 18, kField, kWhite, kBlack}, font(3), WIN_UF_SIGNED, 0, 5, 0},
    {{170, 7, 40, 18, kField, kWhite, kBlack}, font(3), WIN_UF_SIGNED, 0, 5, 0},
};
Widgets<5, 0, 2, 0, 0, 0, 3, 0, 0, 0> TrackGraphWidgets;

} // namespace

WD TrackOldListWD, TrackSaveWD, TrackSaveHelpWD, TrackAutoSaveNameWD, TrackGraphWD;

// Constants at namespace scope are private to their file in C++ unless declared extern beforehand;
// the save and list code take the address of these, so the header's declaration must stay.
const WinInitInfo TrackOldListInfo =
    describe(TrackOldListPixels, &TrackOldListWn, {.da = TrackOldListDAi}, TrackOldListWidgets);
const WinInitInfo TrackSaveInfo =
    describe(TrackSavePixels, &TrackSaveWn, {.rt = TrackSaveRTi, .tf = TrackSaveTFi}, TrackSaveWidgets);
const WinInitInfo TrackAutoSaveNameInfo =
    describe(TrackAutoSaveNamePixels, &TrackAutoSaveNameWn, {.rt = TrackAutoSaveNameRTi, .tf = TrackAutoSaveNameTFi},
             TrackAutoSaveNameWidgets);
// Designated initialisers must follow the order in which the members are declared, so a new kind
// of entry has to be put in at its proper place.
const WinInitInfo TrackSaveHelpInfo =
    describe(TrackSaveHelpPixels, &TrackSaveHelpWn,
             {.tl = TrackSaveHelpTLi, .ll = TrackSaveHelpLLi, .bm = TrackSaveHelpBMi}, TrackSaveHelpWidgets);
const WinInitInfo TrackGraphInfo = describe(TrackGraphPixels, &TrackGraphWn,
                                            {.tl = TrackGraphTLi, .da = TrackGraphDAi, .uf = TrackGraphUFi},
                                            TrackGraphWidgets);
