// Chart texts by id in the chart's languages, and the port-services
// directory.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_resource.h"
#include "chart/ch2_s57.h"
#include "chart/ch2_text_index.h"
#include "chart/cha_load.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace chartwriter;

namespace {

// The languages differ in what they lack: FR has id 10 alone, DE has 10 and 11 in UTF-16, and EN
// alone has id 12 and a second block. The order matters, as the first language is the one fallen
// back to.
ChartPlan threeLanguages()
{
    ChartPlan plan;
    plan.languages = {
        Language("EN", 0,
                 {Block(10, 20, {{10, Bytes("ten")}, {12, Bytes("twelve")}}),
                  Block(30, 40, {{35, Bytes("thirty-five")}})}),
        Language("FR", 0, {Block(10, 20, {{10, Bytes("dix")}})}),
        Language("DE", 1, {Block(10, 20, {{10, Utf16(u"zehn")}, {11, Utf16(u"\u00e4\u20ac")}})}),
    };
    return plan;
}

using Entries = std::vector<std::pair<uint16_t, std::vector<uint8_t>>>;

// Entries first, first + step, ... with the texts prefix + id.
Entries numberedEntries(int count, uint16_t first, uint16_t step, const std::string& prefix)
{
    Entries entries;
    for (int i = 0; i < count; ++i) {
        const auto id = static_cast<uint16_t>(first + i * step);
        entries.push_back({id, Bytes(prefix + std::to_string(id))});
    }
    return entries;
}

ChartPlan oneLanguage(std::vector<TextBlockPlan> blocks)
{
    ChartPlan plan;
    plan.languages = {Language("EN", 0, std::move(blocks))};
    return plan;
}

// The block claims ids from 0 to the greatest in the list, so a missing id below that is searched
// for among the entries and not turned away by the range. The maximum is taken over all entries
// because some lists fall.
TextBlockPlan blockOf(const Entries& entries)
{
    uint16_t last = 0;
    for (const auto& entry : entries) {
        last = std::max(last, entry.first);
    }
    return Block(0, last, entries);
}

// The text of an id as a walk of the first `reachable` entries from the
// first one finds it: the first entry of the id, none past a greater id.
std::string walked(const Entries& entries, size_t reachable, uint16_t id)
{
    // The reference the indexed lookup is measured against. In a list 100, 101, 60 a search for 60
    // ends at 100 and gives the empty string, although 60 is there.
    for (size_t i = 0; i < reachable && i < entries.size(); ++i) {
        if (entries[i].first > id) {
            break;
        }
        if (entries[i].first == id) {
            return std::string(entries[i].second.begin(), entries[i].second.end());
        }
    }
    return "";
}

uint64_t byteReads() { return cha_GetCacheCounts(cha_ReaderSide()).byteReads; }

} // namespace

class TextTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        texts_ = std::make_unique<ResourceContext>();
        ctk2r_InitResourceContext(texts_.get());
    }

    // The length goes in as the room in bytes and comes back as the length of the text, 0 when
    // nothing is found. The room must not exceed the 64 bytes of the buffer.
    std::string Text(uint16_t id, KtxStatus* result, int32_t room = 64)
    {
        uint8_t out[64] = {};
        int32_t length = room;
        *result = ch2_GetResourceText(id, texts_.get(), out, &length);
        return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length));
    }

    // Room and length are counted in 16-bit units here, not in bytes.
    std::u16string Wide(uint16_t id, KtxStatus* result)
    {
        char16_t out[64] = {};
        int32_t length = 64;
        *result = ch2_GetUnicodeResourceText(id, texts_.get(), reinterpret_cast<uint16_t*>(out), &length);
        return std::u16string(out, static_cast<size_t>(length));
    }

    std::unique_ptr<ResourceContext> texts_;
};

TEST_F(TextTest, TextsOfTheCurrentLanguageFallBackToTheFirst)
{
    OpenChart(1, threeLanguages());
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(texts_->blockCount, 2);
    char code[2];
    ASSERT_EQ(ch2_GetLanguage(code, texts_.get()), KTX_SUCCESS);
    EXPECT_EQ(std::string(code, 2), "EN");

    struct Case {
        const char* language;
        uint16_t id;
        KtxStatus result;
        std::string text;
    };
    // The EN misses cover three ways to fail: 11 is inside a block without an entry, 25 falls
    // between the blocks and 41 is past the last one. Ids 5 and 2 are answered from the system
    // texts and not from the chart.
    const Case cases[] = {
        {"EN", 12, KTX_SUCCESS, "twelve"},
        {"EN", 35, KTX_SUCCESS, "thirty-five"},
        {"EN", 11, CH2_TEXT_NOT_FOUND, ""},
        {"EN", 25, CH2_TEXT_NOT_FOUND, ""},
        {"EN", 41, CH2_TEXT_NOT_FOUND, ""},
        {"EN", 5, CH2_SYSTEM_TEXT, cglSystemTextResourcesEnglish[5]},
        {"FR", 10, KTX_SUCCESS, "dix"},
        {"FR", 12, KTX_SUCCESS, "twelve"},
        {"FR", 35, KTX_SUCCESS, "thirty-five"},
        {"FR", 99, CH2_TEXT_NOT_FOUND, ""},
        {"FR", 2, CH2_SYSTEM_TEXT, "Unknown"},
        // An 8-bit request finds nothing in a UTF-16 language.
        {"DE", 10, KTX_SUCCESS, "ten"},
        {"DE", 11, CH2_TEXT_NOT_FOUND, ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ch2_SetLanguage(c.language, texts_.get()), KTX_SUCCESS);
        KtxStatus result = 0;
        EXPECT_EQ(Text(c.id, &result), c.text) << c.language << " " << c.id;
        EXPECT_EQ(result, c.result) << c.language << " " << c.id;
    }
    EXPECT_EQ(ch2_SetLanguage("XX", texts_.get()), CH2_NO_LANGUAGE);

    KtxStatus result = 0;
    ASSERT_EQ(ch2_SetLanguage("EN", texts_.get()), KTX_SUCCESS);
    EXPECT_EQ(Text(12, &result, 3), "twe");
    EXPECT_EQ(Wide(12, &result), u"twelve");
    ASSERT_EQ(ch2_SetLanguage("DE", texts_.get()), KTX_SUCCESS);
    EXPECT_EQ(Wide(10, &result), u"zehn");
    EXPECT_EQ(Wide(11, &result), u"\u00e4\u20ac");
    EXPECT_EQ(Wide(12, &result), u"twelve");
}

TEST_F(TextTest, Utf8StopsBeforeACharacterThatReachesTheLastByte)
{
    OpenChart(1, threeLanguages());
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    ASSERT_EQ(ch2_SetLanguage("DE", texts_.get()), KTX_SUCCESS);
    struct Case {
        int32_t size;
        std::string bytes;
    };
    // The two characters take 2 and 3 bytes and a zero byte follows the text. Room 6 holds 2 + 3 +
    // 1; room 5 would leave no place for the zero, so the whole second character is dropped; room
    // 2 cannot hold the first character and the zero and gives an empty text.
    const Case cases[] = {
        {16, "\xC3\xA4\xE2\x82\xAC"},
        {6, "\xC3\xA4\xE2\x82\xAC"},
        {5, "\xC3\xA4"},
        {4, "\xC3\xA4"},
        {3, "\xC3\xA4"},
        {2, ""},
    };
    for (const Case& c : cases) {
        uint8_t out[16];
        // Filled with a nonzero byte so that the zero found behind the text must have been written
        // by the call.
        std::memset(out, 0xAA, sizeof out);
        int32_t size = c.size;
        EXPECT_EQ(ch2_GetUTF8ResourceText(11, texts_.get(), out, &size), KTX_SUCCESS);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(size)), c.bytes) << c.size;
        EXPECT_EQ(out[size], 0);
    }
}

TEST_F(TextTest, AChartWithFewerLanguagesFallsBackToItsFirst)
{
    OpenChart(1, threeLanguages());
    ChartPlan one;
    one.languages = {Language("EN", 0, {Block(1, 100, {{50, Bytes("fifty")}})})};
    OpenChart(2, one);
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    // DE has index 2 in chart 1. That index means nothing in a chart with one language, so the
    // next load has to set it back to 0.
    ASSERT_EQ(ch2_SetLanguage("DE", texts_.get()), KTX_SUCCESS);
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 2, &count), KTX_SUCCESS);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(texts_->language, 0);
    KtxStatus result = 0;
    EXPECT_EQ(Text(50, &result), "fifty");
    // The table loader itself keeps its code for an index out of range.
    texts_->language = 3;
    EXPECT_EQ(ch2_LoadTextResourceTable(texts_.get()), CH2_LANGUAGE_INDEX);
    // The same slot again loads nothing.
    texts_->language = 0;
    EXPECT_EQ(ctk2r_LoadResourceContext(texts_.get(), 2, &count), KTX_SUCCESS);
    // Still 0: the failed table load left the context without blocks, and loading the slot it
    // already holds returns success without refilling them. Where a real reload is wanted,
    // ctk2r_InitResourceContext has to come first.
    EXPECT_EQ(texts_->blockCount, 0);

    ChartPlan none;
    OpenChart(3, none);
    EXPECT_EQ(ctk2r_LoadResourceContext(texts_.get(), 3, &count), CH2_NO_LANGUAGE_DIRECTORY);
    EXPECT_EQ(Text(50, &result), "");
    EXPECT_EQ(result, CH2_TEXT_NOT_FOUND);
}

TEST_F(TextTest, ManyBlocksAreSearchedByBisectionAndPastTheTable)
{
    std::vector<TextBlockPlan> blocks;
    // Block i runs from 10 + 10i to 15 + 10i with entries at its first id and two above, which
    // leaves gaps inside and between the blocks. Two blocks more than the table holds are written.
    for (uint16_t i = 0; i < CH2_MAX_TEXT_BLOCKS + 2; ++i) {
        const uint16_t first = static_cast<uint16_t>(10 + i * 10);
        blocks.push_back(Block(first, static_cast<uint16_t>(first + 5),
                               {{first, Bytes("a" + std::to_string(i))},
                                {static_cast<uint16_t>(first + 2), Bytes("b" + std::to_string(i))}}));
    }
    ChartPlan plan;
    plan.languages = {Language("EN", 0, blocks)};
    OpenChart(1, plan);
    int32_t count = 0;
    // The load reports the overflow but keeps a full table; texts of the blocks beyond it must
    // still be found.
    EXPECT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), CH2_TOO_MANY_TEXT_BLOCKS);
    EXPECT_EQ(texts_->blockCount, CH2_MAX_TEXT_BLOCKS);
    struct Case {
        uint16_t id;
        std::string text;
    };
    // The ids follow from the block number: 44992 is 10 + 4498 * 10 + 2, hence b4498. Of the
    // misses, 13 and 15 are within block 0 without an entry, and 45017 is in the gap after block
    // 4500, which ends at 45015.
    const Case cases[] = {
        {10, "a0"},       {12, "b0"},       {22, "b1"},       {2510, "a250"}, {44992, "b4498"},
        {45000, "a4499"}, {45012, "b4500"}, {45022, "b4501"}, {45017, ""},      {13, ""},       {15, ""},
    };
    for (const Case& c : cases) {
        KtxStatus result = 0;
        EXPECT_EQ(Text(c.id, &result), c.text) << c.id;
        EXPECT_EQ(result, c.text.empty() ? CH2_TEXT_NOT_FOUND : KTX_SUCCESS) << c.id;
    }
}

TEST_F(TextTest, PortServicesDirectory)
{
    ChartPlan plan;
    plan.portTables = std::vector<uint32_t>{1000, 2000};
    OpenChart(1, plan);
    OpenChart(2, ChartPlan{});
    BluePagesDir directory = {};
    ASSERT_EQ(ch2_LoadBluePagesDirectory(1, &directory), KTX_SUCCESS);
    uint32_t offset = 0;
    // The last argument is 1 to start at the first table and 0 to go on to the next. Past the last
    // one the offset is set to 0xFFFFFFFF, and a start with 1 works again from there.
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 1), KTX_SUCCESS);
    EXPECT_EQ(offset, 1000u);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 0), KTX_SUCCESS);
    EXPECT_EQ(offset, 2000u);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 0), CH2_NO_FURTHER_PORT_TABLE);
    EXPECT_EQ(offset, 0xFFFFFFFFu);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 1), KTX_SUCCESS);
    EXPECT_EQ(offset, 1000u);

    // Chart 2 is open but has no port tables, while slot 3 was never opened; the two codes keep
    // these cases apart. The failed load also sets the slot to -1, and an address lookup in that
    // directory returns the same code.
    EXPECT_EQ(ch2_LoadBluePagesDirectory(2, &directory), CH2_NO_PORT_DIRECTORY);
    EXPECT_EQ(directory.slot, -1);
    EXPECT_EQ(ch2_GetBluePagesAddress(&directory, &offset, 1), CH2_NO_PORT_DIRECTORY);
    EXPECT_EQ(ch2_LoadBluePagesDirectory(3, &directory), CH2_NOT_PRESENT);
}

// A long block is indexed on its first lookup; each later one walks at most
// a stride of entries from the sample before its id.
TEST_F(TextTest, LongBlocksAreSearchedFromTheSampleBeforeTheId)
{
    constexpr int kEntries = 10000;
    const Entries entries = numberedEntries(kEntries, 20, 2, "t");
    OpenChart(1, oneLanguage({blockOf(entries)}));
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    int stride = 1;
    // Finds the smallest power of two at which the samples fit the index. With room for 100
    // samples, say, 64 would need 157 and 128 needs 79, so the stride would be 128. The byte limit
    // below rests on the index choosing the same stride.
    while ((kEntries + stride - 1) / stride > CH2_TEXT_INDEX_SAMPLES) {
        stride *= 2;
    }
    KtxStatus result = 0;
    const uint64_t before = byteReads();
    EXPECT_EQ(Text(20 + 2 * 5000, &result), "t10020");
    EXPECT_GE(byteReads() - before, 4u * kEntries) << "the first lookup reads every entry's head";
    // Starts after the system texts and runs to 20021, past the last entry's id 20018. Odd ids
    // have no entry, so hits and misses both have to keep within the limit.
    for (int id = CH2_LAST_SYSTEM_TEXT_ID + 1; id <= 20 + 2 * kEntries + 1; ++id) {
        const uint64_t start = byteReads();
        const std::string expected = walked(entries, entries.size(), static_cast<uint16_t>(id));
        ASSERT_EQ(Text(static_cast<uint16_t>(id), &result), expected) << id;
        ASSERT_EQ(result, expected.empty() ? CH2_TEXT_NOT_FOUND : KTX_SUCCESS) << id;
        // Each entry head takes 4 bytes. A lookup may read a stride of heads and one more, which
        // can be the greater id that ends the walk, plus the bytes of the text it returns.
        ASSERT_LE(byteReads() - start, 4u * (stride + 1) + expected.size()) << id;
    }
}

// Repeated ids, ids that fall, an entry that runs past its block and a file
// that ends inside a block: the index gives what the walk gives.
TEST_F(TextTest, IndexedLookupsFindWhatAWalkFromTheFirstEntryFinds)
{
    Entries repeated;
    // Three entries share each id: 10 has r0, r1 and r2, and r0 has to be found even where a
    // sample falls on a later one.
    for (int i = 0; i < 600; ++i) {
        repeated.push_back({static_cast<uint16_t>(10 + i / 3), Bytes("r" + std::to_string(i))});
    }
    Entries falling = numberedEntries(300, 100, 1, "up");
    // After 100 to 399 come 50 to 80 and then 400 to 450. A walk for 60 stops at the first entry,
    // so the low ids are not found, whereas 420 is reached because the low ids do not stop its
    // walk.
    for (const auto& entry : numberedEntries(31, 50, 1, "low")) {
        falling.push_back(entry);
    }
    for (const auto& entry : numberedEntries(51, 400, 1, "on")) {
        falling.push_back(entry);
    }
    Entries damaged = numberedEntries(300, 100, 1, "d");
    // Entry 150 has id 250. With its count spoilt the walk cannot step over it, so the 150 entries
    // with ids 100 to 249 stay reachable.
    damaged[150].second = Bytes("DAMAGED");
    const Entries cut = numberedEntries(300, 100, 1, "e");
    enum Damage { kWhole, kPastItsBlock, kFileEnds };
    struct Case {
        const char* name;
        Entries entries;
        Damage damage;
        size_t reachable;   // entries a walk can read
    };
    const Case cases[] = {
        {"repeated", repeated, kWhole, repeated.size()},
        {"falling", falling, kWhole, falling.size()},
        {"past its block", damaged, kPastItsBlock, 150},
        {"file ends", cut, kFileEnds, 201},
    };
    const auto find = [](const std::vector<uint8_t>& bytes, const std::string& text) {
        const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
        EXPECT_NE(at, bytes.end()) << text;
        return static_cast<size_t>(at - bytes.begin());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = BuildChart(oneLanguage({blockOf(c.entries)}));
        if (c.damage == kPastItsBlock) {
            // The damaged entry's byte count reaches past the block.
            const size_t at = find(bytes, "DAMAGED");
            bytes[at - 2] = 0xFF;
            bytes[at - 1] = 0x7F;
        } else if (c.damage == kFileEnds) {
            // The file ends inside the head of the entry after the last reachable one.
            const std::string text = "e" + std::to_string(c.entries[c.reachable - 1].first);
            // Keeps the text of the last reachable entry and 2 of the next head's 4 bytes. For 201
            // reachable entries that is e300 and half the head of id 301.
            bytes.resize(find(bytes, text) + text.size() + 2);
        }
        cha_CloseSlot(1);
        OpenBytes(1, bytes, std::to_string(c.damage) + c.name[0]);
        // Without this the load would find slot 1 already in the context and load nothing, leaving
        // the blocks of the case before.
        ctk2r_InitResourceContext(texts_.get());
        int32_t count = 0;
        ctk2r_LoadResourceContext(texts_.get(), 1, &count);
        ASSERT_EQ(texts_->blockCount, 1);
        for (int id = CH2_LAST_SYSTEM_TEXT_ID + 1; id < 460; ++id) {
            KtxStatus result = 0;
            const std::string expected = walked(c.entries, c.reachable, static_cast<uint16_t>(id));
            ASSERT_EQ(Text(static_cast<uint16_t>(id), &result), expected) << id;
            ASSERT_EQ(result, expected.empty() ? CH2_TEXT_NOT_FOUND : KTX_SUCCESS) << id;
        }
    }
}

// A chart closed and another opened into its slot, the chart set closed, the
// card removed: the texts are those of the chart the slot holds now.
TEST_F(TextTest, AnIndexHoldsUntilItsSlotIsClosed)
{
    // The same block in the same place, its entries elsewhere: an index of
    // the first chart would send a lookup into the middle of an entry.
    Entries first, second;
    for (uint16_t id = 10; id < 410; ++id) {
        first.push_back({id, Bytes("aa" + std::to_string(id))});
        // An even id and the odd one after it take the same room in both charts: aa10 and aa11
        // against bbb10 and b11, 8 bytes of text each time. The block keeps its size while the
        // entries of odd ids start one byte later.
        second.push_back({id, Bytes((id % 2 ? "b" : "bbb") + std::to_string(id))});
    }
    const std::string card = "/sys/block/mmcblk0/device/cid";
    ASSERT_TRUE(std::filesystem::exists(Path(card)));
    int32_t status = 0;
    cfa_CheckStatus(0, &status);
    enum Close { kSlot, kChartSet, kCard };
    struct Step {
        const char* name;
        Close close;
        const Entries* then;
    };
    const Step steps[] = {
        {"slot closed", kSlot, &second},
        {"chart set closed", kChartSet, &first},
        {"card removed", kCard, &second},
    };
    const Entries* holds = &first;
    OpenChart(1, oneLanguage({blockOf(first)}), "A");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Two rounds a step: the first looks texts up in the chart the slot holds, so that its
        // block is indexed, then closes it in the step's way and opens the other chart. The second
        // must find the new texts and leaves the loop before another close.
        for (const Entries* now : {holds, step.then}) {
            ctk2r_InitResourceContext(texts_.get());
            int32_t count = 0;
            ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
            for (uint16_t id = 10; id < 410; id += 7) {
                KtxStatus result = 0;
                ASSERT_EQ(Text(id, &result), walked(*now, now->size(), id)) << id;
            }
            if (now != holds) {
                break;
            }
            switch (step.close) {
            case kSlot:
                cha_CloseSlot(1);
                break;
            case kChartSet:
                cha_CloseChartFile();
                break;
            case kCard:
                std::filesystem::remove(Path(card));
                // The status is asked for while the file is gone, so that the removal is noticed;
                // the file is then written again and the card reported as inserted before the
                // chart is reopened.
                EXPECT_EQ(cfa_CheckStatus(0, &status), CFA_CARD_REMOVED);
                ASSERT_TRUE(Write(card, "card\n"));
                EXPECT_EQ(cfa_CheckStatus(0, &status), CFA_CARD_INSERTED);
                break;
            }
            OpenChart(1, oneLanguage({blockOf(*step.then)}), step.then == &first ? "A" : "B");
        }
        holds = step.then;
    }
}

// Four blocks are indexed at a time; the one used longest ago gives way.
TEST_F(TextTest, TheLeastRecentlyUsedOfTheIndexedBlocksGivesWay)
{
    constexpr int kEntries = 300;
    std::vector<TextBlockPlan> blocks;
    for (int b = 0; b < CH2_TEXT_INDEXES + 1; ++b) {
        const auto first = static_cast<uint16_t>(1000 * (b + 1));
        Entries entries = numberedEntries(kEntries, first, 1, "x");
        blocks.push_back(Block(first, static_cast<uint16_t>(first + kEntries - 1), entries));
    }
    OpenChart(1, oneLanguage(blocks));
    int32_t count = 0;
    ASSERT_EQ(ctk2r_LoadResourceContext(texts_.get(), 1, &count), KTX_SUCCESS);
    ASSERT_EQ(texts_->blockCount, CH2_TEXT_INDEXES + 1);
    struct Look {
        int block;
        bool indexes;   // reads the block's entries to index it
    };
    static_assert(CH2_TEXT_INDEXES == 4);
    // Traced for four indexes. After 0 to 3 the table is full. Block 0 is used again, so 4
    // displaces 1; 1 then displaces 2, unused the longest. Blocks 3 and 4 are hits, 2 displaces 0,
    // and 0 displaces 1.
    const Look looks[] = {{0, true},  {1, true}, {2, true},  {3, true}, {0, false}, {4, true},
                          {0, false}, {1, true}, {3, false}, {4, false}, {2, true}, {0, true}};
    int n = 0;
    for (const Look& look : looks) {
        const auto id = static_cast<uint16_t>(1000 * (look.block + 1) + 250);
        const uint64_t start = byteReads();
        KtxStatus result = 0;
        EXPECT_EQ(Text(id, &result), "x" + std::to_string(id)) << n;
        // Indexing reads at least the 4-byte heads of 300 entries, 1200 bytes, and a lookup
        // through an index far fewer. The limit of 600 bytes lies between the two.
        EXPECT_EQ(byteReads() - start > 2u * kEntries, look.indexes) << "look " << n << " at block " << look.block;
        ++n;
    }
}
