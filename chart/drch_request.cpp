/*
 * Converts between the byte image of a draw request and typed values, so that code elsewhere need
 * not know an offset. Single fields go through placeOf, which yields an offset and a width, and
 * then through load or store, which copy bytes. The rotation context and the plotting settings are
 * built from the same primitives, one field at a time. The functions keep no state of their own;
 * they work on the caller's request and read the edition's drch_RequestLayout for the fields whose
 * place varies. Comparing a request with stored settings first unpacks it into a temporary
 * PlotSettings.
 */
#include "chart/drch_request.h"

#include <cstring>

namespace {

constexpr int kCommand = 4;
constexpr int kNumber = 5;
constexpr int kRange = 8;
constexpr int kReference = 16;
constexpr int kRotationInfo = 24;
// Follows the rotation record directly: 24 + 72 = 96. The 104 bytes from here end at 200, below
// the first single-byte setting at 208.
constexpr int kRotation = 96;
constexpr int32_t kCustomDetails = 3;

struct FieldPlace {
    int offset;  // DRCH_NO_FIELD: not in this edition's request
    int width;   // 1 byte or 4 word
};

// Offsets up to 232 are fixed; the last five come from the edition's layout and may be
// DRCH_NO_FIELD, so callers test the offset before they touch the bytes.
FieldPlace placeOf(DrchField field)
{
    switch (field) {
    case DrchField::Type: return {0, 4};
    case DrchField::DepthUnit: return {208, 1};
    case DrchField::LineOption: return {209, 1};
    case DrchField::SafetyDepth: return {210, 1};
    case DrchField::Palette: return {211, 1};
    case DrchField::Presentation: return {212, 1};
    case DrchField::LightSectors: return {216, 4};
    case DrchField::FrontEndWord1: return {220, 4};
    case DrchField::FrontEndWord2: return {224, 4};
    case DrchField::SymbolSize: return {228, 4};
    case DrchField::ChartDetails: return {232, 1};
    case DrchField::ContourLineSet: return {drch_RequestLayout.contourLineSet, 4};
    case DrchField::PhotoOverlay: return {drch_RequestLayout.photoOverlay, 4};
    case DrchField::Date: return {drch_RequestLayout.date, 4};
    case DrchField::Time: return {drch_RequestLayout.time, 4};
    case DrchField::TimeOffset: return {drch_RequestLayout.timeOffset, 4};
    }
    // Reached only by a value that is no enumerator, which is then treated as the type word.
    return {0, 4};
}

// Copies instead of casting the pointer, since the byte array guarantees no alignment for T. The
// bytes are taken in the machine's own order, and offset + sizeof(T) must stay within the request.
template <typename T>
T load(const DrwData* request, int offset)
{
    T value;
    std::memcpy(&value, request->bytes + offset, sizeof value);
    return value;
}

// T is deduced from the argument, so the argument's type decides how many bytes are overwritten:
// an int32_t writes 4, a double 8.
template <typename T>
void store(DrwData* request, int offset, T value)
{
    std::memcpy(request->bytes + offset, &value, sizeof value);
}

// The device's rotation context: its fields in order, the pointer a 4-byte
// slot.
constexpr int kRotAngle = 0;
constexpr int kRotResidual = 8;
constexpr int kRotQuarter = 16;
constexpr int kRotCentre = 20;
constexpr int kRotCleared = 28;
constexpr int kRotScratch = 44;
constexpr int kRotSource = 60;
constexpr int kRotWords = 64;
// Ten words after offset 64 end at 64 + 40 = 104, so a change to the offset of the words or to the
// record size stops the build.
static_assert(kRotWords + 10 * 4 == DRCH_ROTATION_CONTEXT_BYTES);

} // namespace

int32_t drch_RequestBytes() { return drch_RequestLayout.bytes; }

char drch_RequestCommand(const DrwData* request) { return static_cast<char>(request->bytes[kCommand]); }

void drch_SetRequestCommand(DrwData* request, char command)
{
    request->bytes[kCommand] = static_cast<uint8_t>(command);
}

// Lowest byte first: bytes 45 23 01 (hex) give 0x012345.
uint32_t drch_RequestNumber(const DrwData* request)
{
    const uint8_t* b = request->bytes + kNumber;
    return b[0] | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16;
}

// Only the low 24 bits survive, so 0x01000002 reads back as 2. Writing three single bytes matters:
// a 4-byte store at offset 5 would spoil the first byte of the range at 8.
void drch_SetRequestNumber(DrwData* request, uint32_t number)
{
    uint8_t* b = request->bytes + kNumber;
    b[0] = static_cast<uint8_t>(number);
    b[1] = static_cast<uint8_t>(number >> 8);
    b[2] = static_cast<uint8_t>(number >> 16);
}

int32_t drch_RequestField(const DrwData* request, DrchField field)
{
    const FieldPlace place = placeOf(field);
    // The marker is -1, which would otherwise index the byte before the array.
    if (place.offset == DRCH_NO_FIELD) {
        return 0;
    }
    return place.width == 1 ? request->bytes[place.offset] : load<int32_t>(request, place.offset);
}

void drch_SetRequestField(DrwData* request, DrchField field, int32_t value)
{
    const FieldPlace place = placeOf(field);
    if (place.offset == DRCH_NO_FIELD) {
        return;
    }
    if (place.width == 1) {
        // Keeps the low 8 bits: 300 is stored as 44, and -1 reads back as 255.
        request->bytes[place.offset] = static_cast<uint8_t>(value);
    } else {
        store(request, place.offset, value);
    }
}

double drch_RequestRange(const DrwData* request) { return load<double>(request, kRange); }
void drch_SetRequestRange(DrwData* request, double range) { store(request, kRange, range); }
double drch_RequestMaxRotationRange(const DrwData* request)
{
    // Unlike the integer fields, this offset is used without a test for DRCH_NO_FIELD, so each
    // layout must give a real one.
    return load<double>(request, drch_RequestLayout.maxRotationRange);
}

void drch_SetRequestMaxRotationRange(DrwData* request, double range)
{
    store(request, drch_RequestLayout.maxRotationRange, range);
}

NvMeterPos drch_RequestReference(const DrwData* request)
{
    return {load<int32_t>(request, kReference), load<int32_t>(request, kReference + 4)};
}

void drch_SetRequestReference(DrwData* request, NvMeterPos point)
{
    store(request, kReference, point.x);
    store(request, kReference + 4, point.y);
}

// The index is not checked and must lie in 0..31; the last word starts at 236 + 4 * 31 = 360.
int32_t drch_RequestGroup(const DrwData* request, int index)
{
    return load<int32_t>(request, DRCH_GROUPS_OFFSET + 4 * index);
}

void drch_SetRequestGroup(DrwData* request, int index, int32_t value)
{
    store(request, DRCH_GROUPS_OFFSET + 4 * index, value);
}

void drch_SetRequestRotationInfo(DrwData* request, const uint8_t info[DRCH_ROTATION_INFO_BYTES])
{
    std::memcpy(request->bytes + kRotationInfo, info, DRCH_ROTATION_INFO_BYTES);
}

// r->areaSource is not the only thing to mind: the order of words[] here must match the setter's,
// since position alone ties a field to its slot. For example sinAngle, index 6, lies at 96 + 64 +
// 24 = 184.
void drch_RequestRotation(const DrwData* request, GrRotContext* r)
{
    const int at = kRotation;
    r->angle = load<double>(request, at + kRotAngle);
    r->residual = load<double>(request, at + kRotResidual);
    r->quarterTurn = load<int32_t>(request, at + kRotQuarter);
    r->centerX = load<int32_t>(request, at + kRotCentre);
    r->centerY = load<int32_t>(request, at + kRotCentre + 4);
    for (int i = 0; i < 4; ++i) {
        r->cleared[i] = load<int32_t>(request, at + kRotCleared + 4 * i);
        r->scratch[i] = load<int32_t>(request, at + kRotScratch + 4 * i);
    }
    int32_t* words[10] = {&r->srcOrgX,        &r->srcOrgY,      &r->destOrgX,  &r->destOrgY,
                          &r->areaWidthM1,    &r->areaHeightM1, &r->sinAngle,  &r->cosAngle,
                          &r->tanHalfResidual, &r->sinResidual};
    for (int i = 0; i < 10; ++i) {
        *words[i] = load<int32_t>(request, at + kRotWords + 4 * i);
    }
}

void drch_SetRequestRotation(DrwData* request, const GrRotContext* r)
{
    const int at = kRotation;
    store(request, at + kRotAngle, r->angle);
    store(request, at + kRotResidual, r->residual);
    store(request, at + kRotQuarter, r->quarterTurn);
    store(request, at + kRotCentre, r->centerX);
    store(request, at + kRotCentre + 4, r->centerY);
    for (int i = 0; i < 4; ++i) {
        store(request, at + kRotCleared + 4 * i, r->cleared[i]);
        store(request, at + kRotScratch + 4 * i, r->scratch[i]);
    }
    // The pointer's slot gets a zero, so no address travels and no earlier bytes remain there.
    store(request, at + kRotSource, int32_t{0});
    const int32_t words[10] = {r->srcOrgX,     r->srcOrgY,     r->destOrgX,  r->destOrgY,       r->areaWidthM1,
                               r->areaHeightM1, r->sinAngle,   r->cosAngle,  r->tanHalfResidual, r->sinResidual};
    for (int i = 0; i < 10; ++i) {
        store(request, at + kRotWords + 4 * i, words[i]);
    }
}

// The two pointers are stored as given, so their targets must outlive the settings; the request's
// rotation is not unpacked here but by drch_RequestRotation. Fields the edition lacks arrive as 0.
void drch_SettingsOfRequest(const DrwData* request, GrRotContext* rotation, PolyFillContext* fill,
                            PlotSettings* settings)
{
    settings->depthUnit = static_cast<uint8_t>(drch_RequestField(request, DrchField::DepthUnit));
    settings->lineOption = static_cast<uint8_t>(drch_RequestField(request, DrchField::LineOption));
    settings->safetyDepth = static_cast<uint8_t>(drch_RequestField(request, DrchField::SafetyDepth));
    settings->rotation = rotation;
    settings->polyFill = fill;
    settings->lightSectors = drch_RequestField(request, DrchField::LightSectors);
    settings->symbolSize = drch_RequestField(request, DrchField::SymbolSize);
    settings->presentation = drch_RequestField(request, DrchField::Presentation);
    settings->palette = drch_RequestField(request, DrchField::Palette);
    settings->chartDetails = drch_RequestField(request, DrchField::ChartDetails);
    for (int i = 0; i < PL_GROUPS; ++i) {
        settings->groups[i] = drch_RequestGroup(request, i);
    }
    settings->contourLineSet = drch_RequestField(request, DrchField::ContourLineSet);
    settings->photoOverlay = drch_RequestField(request, DrchField::PhotoOverlay);
}

bool drch_SameSettings(const DrwData* request, const PlotSettings* stored)
{
    PlotSettings asked{};
    // Passing the stored pointers back in keeps them out of the question; they are not compared
    // below, so a changed rotation alone does not make the settings differ.
    drch_SettingsOfRequest(request, stored->rotation, stored->polyFill, &asked);
    const bool same = asked.depthUnit == stored->depthUnit && asked.lineOption == stored->lineOption &&
                      asked.safetyDepth == stored->safetyDepth && asked.palette == stored->palette &&
                      asked.presentation == stored->presentation && asked.lightSectors == stored->lightSectors &&
                      asked.symbolSize == stored->symbolSize && asked.contourLineSet == stored->contourLineSet &&
                      asked.photoOverlay == stored->photoOverlay && asked.chartDetails == stored->chartDetails;
    // Outside custom mode the switch words are ignored: two requests both in mode 1 with different
    // words count as the same. Testing only asked is enough, because equal modes were already
    // required for same.
    if (!same || asked.chartDetails != kCustomDetails) {
        return same;
    }
    return std::memcmp(asked.groups, stored->groups, sizeof asked.groups) == 0;
}
