/*
 * Both wrapped reader calls first shift the record remembered from the previous lookup and then
 * forward to the real function; a successful lookup remembers the record it returned. A single
 * function-local state holds that record, its kind, the saved bytes and the count. The saved bytes
 * go back only when replacing is switched off, so the reader must still hold those records at that
 * moment.
 */
#include "road/render/tests/reader_wraps.h"

#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"

#include <cstring>
#include <vector>

namespace {

struct Replaced {
    uint8_t* record;
    std::vector<uint8_t> original;
};

struct ReplaceState {
    bool on = false;
    uint8_t* last = nullptr;
    uint8_t lastKind = 0;
    std::vector<Replaced> replaced;
    int32_t count = 0;
};

ReplaceState& state()
{
    static ReplaceState s;
    return s;
}

// The record's points (a point record: its id, x, y; a line: its shape).
void replaceLast()
{
    ReplaceState& s = state();
    if (!s.on || !s.last) {
        return;
    }
    uint8_t* record = s.last;
    // Forgotten before the kind is checked, so a lookup's record is shifted at most once, however
    // many queries follow.
    s.last = nullptr;
    size_t size = 0;
    size_t firstPoint = 0;
    if (s.lastKind == 1) {
        size = 12;
        firstPoint = 4;
    } else if (s.lastKind == 2) {
        uint8_t parts = 0;
        int32_t points = 0;
        decode_shape(record, &parts, &points, nullptr, nullptr);
        // With 2 parts and 5 points the points start at 4 + 8 = 12 and the record takes 12 + 40 =
        // 52 bytes; a negative point count is taken as 0.
        firstPoint = 4u + 4u * parts;
        size = firstPoint + 8u * static_cast<size_t>(points < 0 ? 0 : points);
    } else {
        return;
    }
    // The copy has to be taken before the loop below overwrites the x values.
    s.replaced.push_back({record, std::vector<uint8_t>(record, record + size)});
    for (size_t at = firstPoint; at + 8 <= size; at += 8) {
        int32_t x = 0;
        // memcpy reads the int from a byte buffer without needing alignment; the y in the next 4
        // bytes stays as it is.
        std::memcpy(&x, record + at, 4);
        x += kReplacedShift;
        std::memcpy(record + at, &x, 4);
    }
    ++s.count;
}

} // namespace

void reader_ReplaceOnNextQuery(bool on)
{
    ReplaceState& s = state();
    if (!on) {
        // Back in reverse order, so a record replaced twice gets its first
        // bytes.
        for (auto r = s.replaced.rbegin(); r != s.replaced.rend(); ++r) {
            std::memcpy(r->record, r->original.data(), r->original.size());
        }
        s.replaced.clear();
    } else {
        // Reset only on switching on, so the count can still be read after switching off.
        s.count = 0;
    }
    s.on = on;
    s.last = nullptr;
}

int32_t reader_ReplacedCount() { return state().count; }

extern "C" {
ERRORCODE __real__Z27MAPDATAREADER_GetObjectByIdiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPhPPKh(
    int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind, const uint8_t** record);
ERRORCODE __real__Z34MAPDATAREADER_GetObjectFeatureCodeiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPi(
    int32_t useCase, int32_t id, const MYSTRING& theme, int32_t* code);

ERRORCODE __wrap__Z27MAPDATAREADER_GetObjectByIdiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPhPPKh(
    int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind, const uint8_t** record)
{
    replaceLast();
    const ERRORCODE result =
        __real__Z27MAPDATAREADER_GetObjectByIdiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPhPPKh(
            useCase, id, theme, kind, record);
    ReplaceState& s = state();
    if (s.on && result == 1 && record && *record && kind) {
        // The reader's cells are its own heap buffers.
        s.last = const_cast<uint8_t*>(*record);
        s.lastKind = *kind;
    }
    return result;
}

ERRORCODE __wrap__Z34MAPDATAREADER_GetObjectFeatureCodeiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPi(
    int32_t useCase, int32_t id, const MYSTRING& theme, int32_t* code)
{
    replaceLast();
    return __real__Z34MAPDATAREADER_GetObjectFeatureCodeiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPi(
        useCase, id, theme, code);
}
}
