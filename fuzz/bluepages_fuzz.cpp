// The port-services directory of the input: its first byte names the
// storage (in a chart through the type-6 record, a companion ".bp3" with
// equal or unequal range words, a file of its own), the rest is the file.
// The directory is bound, then every reader runs over its sites, services,
// tokens, icons, data blocks, attributes, object lists and file names,
// into outputs of exactly the room they are given.
#include "chart/cfa.h"
#include "chart/ch2_resource.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"
#include "marine/bp.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The chart and companion slots name where bind opens the input; one storage kind is used per
// input, and the readers then reach the directory through the context alone.
constexpr ChartSlot kChart = 3;
constexpr ChartSlot kCompanion = 153;
constexpr ChartSlot kFile = 4;
// Caps the sites read one by one: the entry point reads codes 0 to count + 1, so a directory of 24
// or more sites gets codes 0 to 25.
constexpr int32_t kSitesRead = 24;
constexpr long kStepLimit = 100000;

// The memset also clears padding and overwrites any default member values, so T has to be a plain
// record for which all-zero bytes are a valid start.
template <typename T>
std::unique_ptr<T> fresh()
{
    auto record = std::make_unique<T>();
    std::memset(record.get(), 0, sizeof(T));
    return record;
}

// Takes the storage byte modulo 4, so 6 picks the companion with its range end set to the file
// size. Every case keeps the same order: reset the table, open the file, tell the context the
// format and base address, then read the table. Only KTX_SUCCESS lets the caller run the readers.
KtxStatus bind(BPContext* ctx, uint8_t storage, const uint8_t* data, size_t size)
{
    bp_ResetBPTable(ctx);
    switch (storage % 4) {
    case 0: {
        fuzz_OpenCardFile(CFA_DIR_CHARTS, "PORTS.qx2", data, size, {kChart});
        BluePagesDir directory = {};
        uint32_t address = 0;
        // The record's first address becomes the base of the directory within the chart. Without
        // it there is nothing to bind, and the error status makes the entry point skip all
        // readers.
        if (ch2_LoadBluePagesDirectory(kChart, &directory) != KTX_SUCCESS ||
            ch2_GetBluePagesAddress(&directory, &address, 1) != KTX_SUCCESS) {
            return BP_NO_SIGNATURE;
        }
        bp_SetBluePagesStatus(ctx, BP_FORMAT_CHART, static_cast<int32_t>(address));
        return bp_ReadBPTableAddr(ctx, kChart);
    }
    case 1:
    case 2:
        fuzz_OpenCardFile(CFA_DIR_CHARTS, "PORTS.bp3", data, size, {kCompanion});
        // Has to follow the reset and precede the table read. Remainder 2 gives the file size,
        // which leaves out the storage byte; remainder 1 gives 0.
        ctx->rangeEnd = storage % 4 == 2 ? static_cast<int32_t>(size) : 0;
        bp_SetBluePagesStatus(ctx, BP_FORMAT_COMPANION, 0);
        return bp_ReadBPTableAddr(ctx, kCompanion);
    default:
        fuzz_OpenCardFile(CFA_DIR_CHARTS, "PORTS.bpd", data, size, {kFile});
        bp_SetBluePagesStatus(ctx, BP_FORMAT_FILE, 0);
        return bp_ReadBPTableAddr(ctx, kFile);
    }
}

// Word 0 of a list is its count and the entries follow. The capacity counts entries, not words:
// four pairs need 1 + 2 * 4 = 9 words but are checked against 4.
void checkList(const int32_t* list, int32_t capacity, const char* what)
{
    fuzz_Require(list[0] >= 0 && list[0] <= capacity, what);
}

// Runs the per-site readers for one code. Most statuses are dropped on purpose of coverage: the
// caller also passes codes past the directory's count, and a refusal must not stop the readers
// that follow.
void readSite(BPContext* ctx, PortCode code)
{
    char name[17];
    bp_GetPortName(ctx, code, name, sizeof name);
    // A length below 17 means the terminator itself fell inside the buffer, leaving at most 16
    // characters.
    fuzz_Require(std::strlen(name) < sizeof name, "a site name overruns its buffer");
    NvMeterPos position;
    bp_GetPortCoord(ctx, code, &position);
    bp_GetPortIconCoord(ctx, code, &position);
    uint16_t flags = 0;
    bp_GetPortFlag(ctx, code, &flags);
    PortCode main = 0;
    bp_GetMainPort(ctx, code, &main);
    int32_t n = 0;
    bp_GetPortNumItems(ctx, code, &n);

    constexpr int32_t kNodes = 12;
    BPTreeNode tree[kNodes];
    // The tree has no initial values, so it is walked only when the site has a services section.
    if (bp_GetPortBPServices(ctx, code, tree, kNodes) != BP_NO_SECTION) {
        int32_t pairs[1 + 2 * 4];
        bp_GetPortPrincipalServices(tree, pairs, 4);
        checkList(pairs, 4, "the principal services overrun their list");
        for (int32_t i = 0; i < pairs[0]; ++i) {
            int32_t children[1 + 2 * 4];
            // Pair i sits in words 1 + 2i and 2 + 2i; the last possible pair, i = 3, uses words 7
            // and 8 of the nine.
            bp_GetPortSubServices(tree, pairs[1 + 2 * i], pairs[2 + 2 * i], children, 4);
            checkList(children, 4, "the sub-services overrun their list");
        }
    }
    uint32_t offset = 0;
    int32_t item = 0;
    // The order of the conditions matters: the item number must be found before it is used, and an
    // offset of 0 counts as no data block.
    if (bp_GetItemId(ctx, BP_DATA_TIDES, &item) == KTX_SUCCESS &&
        bp_CheckPortDataService(ctx, code, item, &offset) == KTX_SUCCESS && offset != 0) {
        uint16_t kind = 0;
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        bp_GetPortServiceDataInfo(ctx, item, offset, &kind, &length, &first, &second);
        int32_t got = 0;
        // The block goes into the context's own tide buffer, not a local one, and its count is
        // held to the same limit that was passed in.
        bp_GetPortServiceData(ctx, item, offset, &got, &ctx->tide.serviceData, BP_SERVICE_DATA_BYTES);
        fuzz_Require(ctx->tide.serviceData.count >= 0 && ctx->tide.serviceData.count <= BP_SERVICE_DATA_BYTES,
                     "a data block overruns its buffer");
    }

    // One step budget covers the attributes, object lists, chart objects and file names of this
    // site together.
    FuzzSteps steps("the attributes do not end", kStepLimit);
    auto attribute = fresh<BPAttribute>();
    // The argument 1 starts the walk and 0 continues it. Unavailable and inapplicable answers
    // concern a single attribute, so they continue the walk as BP_MORE does; any other status ends
    // it.
    for (KtxStatus s = bp_GetOtherData(ctx, code, 1, attribute.get());
         s == BP_MORE || s == BP_NOT_AVAILABLE || s == BP_NOT_APPLICABLE;
         s = bp_GetOtherData(ctx, code, 0, attribute.get())) {
        steps();
        fuzz_Require(attribute->count >= 0 && attribute->count <= BP_ATTRIBUTE_VALUES, "an attribute overflows");
    }
    bp_GetOtherDataByName(ctx, code, "Tel.", attribute.get());

    auto objects = fresh<BPObjectList>();
    for (KtxStatus s = bp_GetXF2ServiceData(ctx, code, 0, 1, objects.get()); s == BP_MORE;
         s = bp_GetXF2ServiceData(ctx, code, 0, 0, objects.get())) {
        steps();
        fuzz_Require(objects->count <= BP_OBJECTS_PER_CALL, "an object list overflows");
    }
    auto charts = fresh<Psg3Charts>();
    std::strcpy(charts->charts[0].name, "chartA");
    std::strcpy(charts->charts[1].name, "chartB");
    charts->port = code;
    auto found = fresh<Ch2FoundPoints>();
    psg3tk_GetMultipleXF2ObjectsByPortInView(ctx, -100, -100, 100, 100, charts.get(), 1, objects.get(),
                                             found.get());
    auto object = fresh<Psg3Object>();
    // An object that is not found or has a bad header does not end the walk. The chart and object
    // lists are handed to each call again, so both must outlive the loop.
    for (KtxStatus s = psg3tk_GetXF2ObjectsByPort(ctx, charts.get(), 1, objects.get(), object.get());
         s == BP_MORE || s == CH2_ID_NOT_FOUND || s == BP_BAD_HEADER;
         s = psg3tk_GetXF2ObjectsByPort(ctx, charts.get(), 0, objects.get(), object.get())) {
        steps();
    }
    BPExternalName external;
    for (KtxStatus s = bp_GetExternFileName(ctx, code, 1, &external); s == BP_MORE;
         s = bp_GetExternFileName(ctx, code, 0, &external)) {
        steps();
        fuzz_Require(std::strlen(external.name) < BP_FILE_NAME_CHARS, "a file name overruns its buffer");
    }
}

// Runs the directory-wide searches under whatever filters are set; the entry point calls it once
// for all sites and once for main sites.
void readQueries(BPContext* ctx)
{
    FuzzSteps steps("a paged query does not end", kStepLimit);
    // Seven words serve every query here: a count and six codes at most, with smaller capacities
    // passed to force more pages.
    int32_t list[1 + 6];
    bp_SmartGetClosestPortCodes(ctx, 0, 0, list, 6);
    checkList(list, 6, "the nearest sites overrun their list");
    // Asked again: a directory the first search found in order is searched
    // from the query's x, also across the meridian.
    for (const auto& [x, y] : {std::pair{150000, -90000}, std::pair{-20030000, 5}}) {
        bp_SmartGetClosestPortCodes(ctx, x, y, list, 6);
        checkList(list, 6, "the nearest sites overrun their list");
    }
    bp_GetClosestPortCodes(ctx, 1000, -1000, list, 2);
    bp_SmartGetPortCodesByService(ctx, 0, 0, BP_KIND_GROUP, 1, list, 6);
    bp_GetPortCodesByService(ctx, 0, 0, BP_KIND_ITEM, 1, list, 6);
    bp_CheckSitesForService(ctx, BP_KIND_ITEM, 1);
    // The second rectangle starts at x 19000000 and ends at -19000000, so its first x is the
    // greater one, as in an area lying across the meridian.
    const BPRect rects[] = {{-200000, -200000, 200000, 200000}, {19000000, -10, -19000000, 10}};
    for (const BPRect& rect : rects) {
        // The range carries the position from page to page, so it is cleared for each rectangle
        // and kept between calls.
        BPRange range = {};
        for (KtxStatus s = bp_GetPortCodesByArea(ctx, &rect, 1, &range, list, 3); s == BP_MORE;
             s = bp_GetPortCodesByArea(ctx, &rect, 0, &range, list, 3)) {
            steps();
            checkList(list, 3, "the area search overruns its list");
        }
    }
    for (const char* key : {"", "p", "Port 1"}) {
        BPRange range = {};
        for (KtxStatus s = bp_GetPortCodesByName(ctx, key, 0, &range, 1, list, 3); s == BP_MORE;
             s = bp_GetPortCodesByName(ctx, key, 0, &range, 0, list, 3)) {
            steps();
            checkList(list, 3, "the name search overruns its list");
        }
        // A copy of the context's cursor, taken after the name search. Both calls share it, so the
        // second starts from what the first left.
        BPNameCursor cursor = ctx->names;
        bp_GetSiteCodesByName(ctx, key, 0, &cursor, 0, list, 3);
        bp_GetSiteCodesByName(ctx, key, 0, &cursor, 1, list, 3);
    }
    // The order is part of the test: each call works on what the one before left, and 2 comes
    // twice in a row.
    for (int32_t scan : {0, 2, 2, 1, 3}) {
        bp_GetSiteCodesByNameIdx(ctx, scan, list, 3);
        checkList(list, 3, "a name page overruns its list");
        bp_GetAllPortCodesByService(ctx, scan, BP_KIND_ITEM, 1, list, 3);
    }
    BPRange range = {};
    for (KtxStatus s = bp_GetSecondaryPortCodesByMainPortCode(ctx, 1, &range, 1, list, 3); s == BP_MORE;
         s = bp_GetSecondaryPortCodesByMainPortCode(ctx, 1, &range, 0, list, 3)) {
        steps();
    }
}

void readServices(BPContext* ctx)
{
    std::vector<int32_t> languages(static_cast<size_t>(BP_LanguageListWords(4)));
    bp_GetSupportedLanguage(ctx, languages.data(), 4);
    checkList(languages.data(), 4, "the language list overruns");
    int32_t modes[1 + 4];
    bp_GetSupportedGrphMode(ctx, modes, 4);
    checkList(modes, 4, "the mode list overruns");
    // Entry 1 is the first listed value, and 1 stands in when the list is empty. This comes before
    // the token and icon reads, and the later queries and site reads run under the same choice.
    bp_SetLanguage(ctx, languages[0] > 0 ? languages[1] : 1);
    bp_SetGrphMode(ctx, modes[0] > 0 ? modes[1] : 1);
    int32_t pairs[1 + 2 * 6];
    bp_GetAllPrincipalServices(ctx, pairs, 6);
    checkList(pairs, 6, "the directory's services overrun their list");
    bp_GetAllSubServices(ctx, 0, 1, pairs, 6);
    auto icon = fresh<BPIcon>();
    for (int32_t number = 0; number <= 4; ++number) {
        char token[9];
        bp_GetToken(ctx, BP_KIND_ITEM, number, token, sizeof token);
        bp_GetToken(ctx, BP_KIND_GROUP, number, token, sizeof token);
        bp_GetIcon(ctx, BP_KIND_ITEM, number, icon.get());
        fuzz_Require(icon->size >= 0 && icon->size <= BP_ICON_BITMAP_BYTES, "an icon overruns its record");
    }
    bp_GetStandardIcon(ctx, 101, icon.get());
    BPServiceBuffer buffer;
    bp_GetCommonData(ctx, 0, &buffer, 12);
    bp_GetnCommonData(ctx, 0, 4, 4, &buffer);
    double range = 0.0;
    bp_GetMaxSiteRange(ctx, &range, 1);
    int32_t count = 0;
    bp_GetPortsNumber(ctx, &count);
}

} // namespace

// An empty input has no storage byte to read. An input of one byte is still run, with an empty
// file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    FuzzInput guard;
    // A new zeroed context for each input keeps one input's directory state from reaching the
    // next.
    auto ctx = fresh<BPContext>();
    if (bind(ctx.get(), data[0], data + 1, size - 1) == KTX_SUCCESS) {
        bp_SetSiteFilters(ctx.get(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr);
        readServices(ctx.get());
        readQueries(ctx.get());
        bp_SetSiteFilters(ctx.get(), 1, BP_SELECT_MAIN, nullptr);
        readQueries(ctx.get());
        const int32_t sites = ctx->headers.count < kSitesRead ? ctx->headers.count : kSitesRead;
        bp_SetFilterQualifier(ctx.get(), BP_FILTER_ALL);
        for (PortCode code = 0; code <= sites + 1; ++code) {
            readSite(ctx.get(), code);
        }
    }
    // Runs after a failed bind too, because bind opens the card file before it can fail.
    fuzz_CloseCharts();
    return 0;
}
