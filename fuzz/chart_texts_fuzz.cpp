// The texts of a chart file: the language directory and each language's
// text blocks of the input (a ".qx2" on the card), looked up by the ids the
// blocks name and the ids around them, in 8 bits, UTF-16 and UTF-8, through
// the block table of each current language and by the walk of a language's
// blocks, with the fallback to the chart's first language.
#include "chart/cfa.h"
#include "chart/ch2_resource.h"
#include "chart/chart_status.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"

#include <memory>
#include <set>

namespace {

constexpr ChartSlot kSlot = 2;
// Blocks whose ids are looked up in each language.
constexpr int32_t kBlocksRead = 8;
constexpr uint16_t kIdsAround[] = {0, 1, CH2_LAST_SYSTEM_TEXT_ID, CH2_LAST_SYSTEM_TEXT_ID + 1, 0xFFFE, 0xFFFF};

// The ids to look up: the fixed ones, and of the first blocks their first
// and last ids, the one after and one between.
std::set<uint16_t> idsOf(const ResourceContext& texts)
{
    std::set<uint16_t> ids(std::begin(kIdsAround), std::end(kIdsAround));
    const int32_t blocks = texts.blockCount < kBlocksRead ? texts.blockCount : kBlocksRead;
    for (int32_t b = 0; b < blocks; ++b) {
        const uint16_t first = texts.firstId[b];
        const uint16_t last = texts.lastId[b];
        for (uint16_t id : {first, last, static_cast<uint16_t>(last + 1), static_cast<uint16_t>((first + last) / 2)}) {
            ids.insert(id);
        }
    }
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "TEXTS.qx2", data, size, {kSlot});
    auto texts = std::make_unique<ResourceContext>();
    ctk2r_InitResourceContext(texts.get());
    int32_t count = 0;
    ch2_LoadLanguageDirectory(kSlot, texts.get(), &count);
    fuzz_Require(texts->languageCount >= 0 && texts->languageCount <= CH2_MAX_LANGUAGES,
                 "the language directory overflows");
    const int32_t languages = texts->languageCount;
    // Each language of the chart as the current one, and one past them.
    for (int32_t language = 0; language <= languages; ++language) {
        auto current = std::make_unique<ResourceContext>();
        ctk2r_InitResourceContext(current.get());
        current->language = static_cast<uint16_t>(language);
        ctk2r_LoadResourceContext(current.get(), kSlot, &count);
        fuzz_Require(current->blockCount >= 0 && current->blockCount <= CH2_MAX_TEXT_BLOCKS,
                     "the text-block table overflows");
        char code[2] = {};
        ch2_GetLanguage(code, current.get());
        ch2_SetLanguage(code, current.get());
        for (uint16_t id : idsOf(*current)) {
            fuzz_ReadText(current.get(), id);
            if (language < current->languageCount) {
                uint16_t wide[64];
                int32_t length = 64;
                GetResourceTextFromLanguage(kSlot, id, &current->languages[language], 1, wide, &length);
                fuzz_Require(length >= 0 && length <= 64, "a text of a language reports more than its room");
            }
        }
    }
    fuzz_CloseCharts();
    return 0;
}
