/*
 * Answers the draw task's port, prediction, photo and terrain calls from the global
 * drawNeighbours, and counts or records many of the requests there for a test to check. A port
 * context has an order of calls: bp_ResetBPTable leaves slot -1, bp_ReadBPTableAddr fills it in,
 * and until then bp_GetPortFlag reports no table. The area query hands out the ports in batches,
 * with a cursor that lives outside drawNeighbours between calls. Predictions are simple functions
 * of the port and the quarter hour, so a test can work out what to expect.
 */
#include "chart/tests/drch_neighbours.h"

#include <algorithm>
#include <cstring>

DrawNeighbours drawNeighbours;

namespace {

constexpr KtxStatus kMorePorts = 0x10010010u;
constexpr KtxStatus kNoPorts = 0x1001000Eu;
constexpr KtxStatus kNoTable = 0x10010001u;
constexpr KtxStatus kNoPortData = 0x10010017u;
constexpr KtxStatus kNotBound = 0x10010011u;

// Index of the next port to deliver. Assigning a fresh DrawNeighbours does not rewind it; only a
// query with isNew 1 does.
size_t areaCursor = 0;

const FakePort* portOf(int32_t code)
{
    for (const FakePort& port : drawNeighbours.ports) {
        if (port.code == code) {
            return &port;
        }
    }
    return nullptr;
}

} // namespace

KtxStatus fe_GetChartCode(char* text)
{
    std::strcpy(text, drawNeighbours.chartCode.c_str());
    return KTX_SUCCESS;
}

double fe_RoundActualRange(double range) { return range; }

KtxStatus bp_ResetBPTable(BPContext* ctx)
{
    *ctx = BPContext{};
    ctx->slot = -1;
    return KTX_SUCCESS;
}

KtxStatus bp_SetBluePagesStatus(BPContext* ctx, uint8_t format, int32_t base)
{
    ctx->format = format;
    ctx->loaderBase = base;
    return KTX_SUCCESS;
}

KtxStatus bp_ReadBPTableAddr(BPContext* ctx, int32_t slot)
{
    // Counted before the refusal, so failed attempts to bind show in the count too.
    ++drawNeighbours.binds;
    if (!drawNeighbours.bind) {
        return kNotBound;
    }
    ctx->slot = slot;
    return KTX_SUCCESS;
}

KtxStatus bp_SetFilterQualifier(BPContext* ctx, int32_t filter)
{
    ctx->filter = filter;
    // The filter is stored even when a failure is answered.
    return drawNeighbours.filterFailure;
}

KtxStatus bp_GetPortFlag(const BPContext* ctx, int32_t code, uint16_t* flags)
{
    const FakePort* port = portOf(code);
    *flags = port ? port->flags : 0;
    // An unbound context and an unknown port give the same status; for the unknown port the flags
    // are 0 as well.
    return ctx->slot < 0 || !port ? kNoTable : KTX_SUCCESS;
}

KtxStatus bp_GetPortIconCoord(const BPContext*, int32_t code, NvMeterPos* position)
{
    const FakePort* port = portOf(code);
    *position = port ? port->icon : NvMeterPos{};
    return KTX_SUCCESS;
}

KtxStatus bp_GetPortCodesByArea(const BPContext*, const BPRect*, int32_t isNew, BPRange*, int32_t* list,
                                int32_t capacity)
{
    list[0] = 0;
    ++drawNeighbours.areaCalls;
    if (drawNeighbours.portFailure != KTX_SUCCESS) {
        return drawNeighbours.portFailure;
    }
    if (isNew == 1) {
        areaCursor = 0;
    }
    const std::vector<FakePort>& ports = drawNeighbours.ports;
    // Reached after the last batch, and at once when the test has no ports.
    if (areaCursor >= ports.size()) {
        return kNoPorts;
    }
    // With 1200 ports, batch 512 and enough capacity, the calls deliver 512, 512 and 176 codes.
    // The first two answer kMorePorts, the third KTX_SUCCESS, and a fourth would answer kNoPorts.
    const int32_t n = std::min<int32_t>({drawNeighbours.batch, capacity, int32_t(ports.size() - areaCursor)});
    for (int32_t i = 0; i < n; ++i) {
        list[1 + i] = ports[areaCursor++].code;
    }
    // A stated count above n claims entries that were not written in this call; the list still
    // needs capacity + 1 elements at most for the real codes.
    list[0] = drawNeighbours.statedCount >= 0 ? drawNeighbours.statedCount : n;
    return areaCursor < ports.size() ? kMorePorts : KTX_SUCCESS;
}

void tc_SetLocalTimeOffset(BPContext* ctx, TimeOffset offset) { ctx->tide.localOffset = offset; }

KtxStatus tc_GetTidesByPortCode(BPContext*, int32_t code, PackedDate, PackedTime, int32_t hours, uint16_t step,
                                TCSample* samples)
{
    // Runs in the calling thread before the count goes up, so a test can act in the middle of a
    // drawing.
    if (drawNeighbours.onTide) {
        drawNeighbours.onTide(code);
    }
    ++drawNeighbours.tideComputations;
    const FakePort* port = portOf(code);
    // Only a full day in this step is answered, which is the 96 quarter hours filled in below; the
    // caller's array must hold them all.
    if (!port || !port->tides || hours != 24 || step != 5) {
        return kNoPortData;
    }
    for (int q = 0; q < 96; ++q) {
        // For port 1000 at q 4 the time field is 6000 and the height 1.0 + 4 = 5.0.
        samples[q] = TCSample{2, q * 1500, FakeHeight(code, q)};
    }
    return KTX_SUCCESS;
}

KtxStatus tc_DailyTidesByPortCode(BPContext*, int32_t code, PackedDate, TCSample* events)
{
    const FakePort* port = portOf(code);
    // Copies at most five events and leaves the remaining elements as the caller had them. An
    // unknown port ends the loop before its first pass.
    for (size_t i = 0; port && i < port->tideEvents.size() && i < 5; ++i) {
        events[i] = port->tideEvents[i];
    }
    return port && port->tides ? KTX_SUCCESS : kNoPortData;
}

KtxStatus tc_GetCurrentsByPortCode(BPContext*, int32_t code, PackedDate, PackedTime, int32_t hours, uint16_t step,
                                   TCCurrentSample* samples)
{
    ++drawNeighbours.currentComputations;
    const FakePort* port = portOf(code);
    if (!port || !port->currents || hours != 24 || step != 5) {
        return kNoPortData;
    }
    for (int q = 0; q < 96; ++q) {
        samples[q] = TCCurrentSample{4, q * 1500, double(q), port->speed};
    }
    return KTX_SUCCESS;
}

KtxStatus tc_DailyCurrentsByPortCode(BPContext*, int32_t code, PackedDate, TCCurrentSample* events)
{
    const FakePort* port = portOf(code);
    // The same copy as for the tides, with room for eleven events.
    for (size_t i = 0; port && i < port->currentEvents.size() && i < 11; ++i) {
        events[i] = port->currentEvents[i];
    }
    return port && port->currents ? KTX_SUCCESS : kNoPortData;
}

int32_t iitReadImage(const char* path, itlImage* destination, const itlRect* source, const itlRect* rect)
{
    DrawNeighbours& n = drawNeighbours;
    // Recorded before the result is looked at, so a failed read counts as a request too.
    n.imagePaths.push_back(path);
    n.sources.push_back(*source);
    n.destinations.push_back(*rect);
    // A negative result leaves the destination's pixels untouched.
    if (n.imageResult < 0) {
        return n.imageResult;
    }
    auto* pixels = static_cast<uint16_t*>(destination->pixels);
    // Clipped at the bottom and right edges only, so the rectangle must not start at a negative x
    // or y. Rows follow each other without padding, 16 bits a pixel.
    for (int32_t row = rect->y; row < rect->y + rect->height && row < destination->height; ++row) {
        for (int32_t x = rect->x; x < rect->x + rect->width && x < destination->width; ++x) {
            pixels[size_t(row) * size_t(destination->width) + size_t(x)] = n.imageColour;
        }
    }
    return n.imageResult;
}

char** GetDdsnameList()
{
    // Static, so the pointers stay valid after the return; every call hands out the same 100
    // buffers of 32 characters.
    static char names[100][32];
    static char* list[100];
    for (int i = 0; i < 100; ++i) {
        list[i] = names[i];
    }
    return list;
}

int32_t UpdateDdsRects(int32_t count) { return count == 0 ? -28 : 0; }

KtxStatus I2D_Available3DDatasets(char**, uint8_t* count, int32_t)
{
    *count = drawNeighbours.datasets;
    return KTX_SUCCESS;
}

int32_t I3D_IsInDataset(double, double) { return drawNeighbours.inDataset; }

int32_t LookForValidDds(double, double, char* name)
{
    std::strcpy(name, "TERRAIN");
    return drawNeighbours.lookResult;
}

int32_t GetContourLines(const DcViewRect*, DamImage* lines, int32_t levels, const float* intervals, const uint16_t*,
                        int32_t* mesh, int32_t meshCapacity, DamImage* work)
{
    // -1 marks a call that did not ask for exactly one level, so a test comparing the interval
    // fails on it.
    drawNeighbours.intervals.push_back(levels == 1 ? intervals[0] : -1.0F);
    drawNeighbours.contourTargets.push_back({lines->width, lines->height});
    drawNeighbours.contourWork.push_back({work->width, work->height});
    // The library fills the mesh buffer up to its capacity: a capacity past
    // the chart's array shows under the address sanitizer.
    if (mesh != nullptr && meshCapacity > 0) {
        // Three values an entry: a capacity of 10 touches index 29, the last one.
        mesh[3 * static_cast<size_t>(meshCapacity) - 1] = 0;
    }
    return drawNeighbours.contourResult;
}
