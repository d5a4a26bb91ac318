// The guide's port photos: the photo shown in the photo window, fitted into
// it or a window-sized part at full size, decoded by the image toolkit.
#pragma once

#include "frontend/core/fe_windows.h"
#include "terrain/image/iit.h"
#include "ui/win_simple.h"

#include <cstdint>

constexpr int PSG_PHOTO_PATH_CHARS = 256;
constexpr int PSG_PHOTOS = 100;
constexpr int PSG_PHOTO_NAME_CHARS = 128;
constexpr int32_t PSG_DIALOG_PHOTO_INDEX = 90;

// The site's photos: their names (directory text and number) and viewing
// bearings (degrees, a double in two words). Photo numbers run from 1.
struct PsgPhotoList {
    uint8_t count;
    char names[PSG_PHOTOS][PSG_PHOTO_NAME_CHARS];
    uint32_t bearings[PSG_PHOTOS][2];
};
static_assert(sizeof(PsgPhotoList) == 1 + PSG_PHOTOS * PSG_PHOTO_NAME_CHARS + 3 + PSG_PHOTOS * 8);
extern PsgPhotoList PPInfo;
// The photo number chosen in the index, 0 none.
extern int32_t CurPHIndex;
double psg_PhotoBearing(int32_t index);
void psg_SetPhotoBearing(int32_t index, double degrees);
// Collects the photos of the guide's site: the panoramic companion's
// objects of the site (code 215) in its square.
KtxStatus Init_PSG3_Photo_Menu(FrontEndDBase* db);

// How a photo is shown.
constexpr int32_t PSG_PHOTO_NONE = 0;
constexpr int32_t PSG_PHOTO_FITTED = 1;
constexpr int32_t PSG_PHOTO_FULL_SIZE = 2;

// The photo window at its tallest.
constexpr int32_t PSG_PHOTO_WIDTH = 240;
constexpr int32_t PSG_PHOTO_HEIGHT = 255;

// A photo that cannot be read or decoded.
constexpr KtxStatus PSG_IMAGE_ERROR = 0x18000105u;

struct PsgImageData {
    char path[PSG_PHOTO_PATH_CHARS];
    int32_t width;              // of the window
    int32_t height;
    uint8_t mode;               // PSG_PHOTO_FITTED or PSG_PHOTO_FULL_SIZE
    uint16_t* pixels;           // width x height, rows from the top
};
extern PsgImageData ImageData;
// The part of the photo shown, in photo pixels, and the photo's size.
extern itlRect imgRect;
extern iitImageInfo imgInfo;

// Decodes the photo of `data->path` into its pixels: in mode 1 the whole
// photo scaled to fit, keeping its proportions; in mode 2 the part `part`
// at full size. PSG_IMAGE_ERROR when the toolkit fails (with the console
// line) or the photo has no size.
KtxStatus Open_Image(PsgImageData* data, const itlRect* part);
// Shows the photo in the photo window under the image-decoding semaphore:
// a new photo (another path or mode) is measured and shown fitted, or from
// its centre at full size; the same one again shows imgRect. A photo that
// cannot be shown leaves the window and the shown photo as they were.
KtxStatus psg_OpenPanoramicPhoto(int32_t mode, const char* path);

constexpr int32_t PSG_DIALOG_PHOTO = 93;
// How the photo window shows its photo, PSG_PHOTO_NONE while closed.
extern int32_t CurPhotoMode;
// The text after "Looking From:" for a viewing bearing in degrees: each
// sector includes its lower bound; "" outside 0 to 360.
const char* psg_LookingFrom(double degrees);
// The help bar closed and opened again around the no-fix message.
KtxStatus psg_PhotoCloseforNoFix();
KtxStatus psg_PhotoOpenforNoFix();

// The photo help bar's key pictures and separators, placed for the mode
// before the bar is created: psgPhhelpInfo holds up to four pictures and two
// separators, psgPhhelpOneKeyInfo the single key of a photo from the chart.
constexpr int32_t PSG_HELP_PICTURES = 4;
constexpr int32_t PSG_HELP_SEPARATORS = 2;
extern BitmapInit psgPhhelpPictures[PSG_HELP_PICTURES];
extern RectangleInit psgPhhelpSeparators[PSG_HELP_SEPARATORS];
extern BitmapInit psgPhhelpOneKey[1];
extern const WinInitInfo psgPhhelpOneKeyInfo;
