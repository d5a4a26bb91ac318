// The chart writer: record encoding, the layout of a chart, descriptions.
#include "tools/chartwriter/chartwriter.h"

#include <gtest/gtest.h>

using namespace chartwriter;

namespace {

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | uint32_t{bytes.at(at + 3)} << 24;
}

uint16_t le16(const std::vector<uint8_t>& bytes, size_t at) { return static_cast<uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8); }

} // namespace

TEST(ChartWriter, RecordHeadersCarryTypeLengthSizeFlagsAndValidity)
{
    struct Case {
        Record record;
        uint16_t header;
        size_t dataStart;
    };
    Record small = FillerRecord(kTextBlock, 3);
    Record medium = FillerRecord(kTextBlock, 300);
    Record wide = FillerRecord(kMapHeader, 2);
    wide.lengthSize = 4;
    Record alternative = wide;
    alternative.sizeCode3 = true;
    Record deleted = FillerRecord(kChartInfo, 1);
    deleted.valid = false;
    deleted.flags = 0x41;
    const Case cases[] = {
        {small, 0x8000 | kTextBlock, 3},
        {medium, 0x8000 | 1 << 6 | kTextBlock, 4},
        {wide, 0x8000 | 2 << 6 | kMapHeader, 6},
        {alternative, 0x8000 | 3 << 6 | kMapHeader, 6},
        {deleted, 0x4100 | kChartInfo, 3},
    };
    for (const Case& c : cases) {
        Image image;
        EXPECT_EQ(AppendRecord(image, c.record), c.dataStart);
        EXPECT_EQ(le16(image.bytes(), 0), c.header);
        EXPECT_EQ(image.size(), c.dataStart + c.record.data.size());
    }
}

TEST(ChartWriter, ChartStartsWithTheChartInfoAndListsItsMaps)
{
    ChartPlan plan;
    plan.maps.push_back(Map(-5, 10, 20, 30, 4096, 2048));
    plan.maps.push_back(Map(1, 2, 3, 4, 1, 1));
    const std::vector<uint8_t> bytes = BuildChart(plan);
    EXPECT_EQ(le16(bytes, 0), 0x8000 | 1 << 6 | kChartInfo);
    EXPECT_EQ(le16(bytes, 2), kChartInfoLength);
    EXPECT_EQ(le32(bytes, 4), kPresence);
    // The map directory follows, with a four-byte length, then the end.
    const size_t directory = 4 + kChartInfoLength;
    EXPECT_EQ(le16(bytes, directory), 0x8000 | 2 << 6 | kMapDirectory);
    EXPECT_EQ(le32(bytes, directory + 2), 8u);
    EXPECT_EQ(le16(bytes, directory + 14), 0x8000);
    EXPECT_EQ(le32(bytes, directory + 17), kEndOfChain);
    const uint32_t first = le32(bytes, directory + 6);
    EXPECT_EQ(first, directory + 21);
    EXPECT_EQ(le16(bytes, first), 0x8000 | kMapHeader);
    EXPECT_EQ(bytes.at(first + 2), kMapHeaderLength);
    EXPECT_EQ(static_cast<int32_t>(le32(bytes, first + 3 + 4)), -5);
    EXPECT_EQ(le32(bytes, first + 3 + 24), 4096u);
    // The map's layer list is an end of chain right after its header.
    const uint32_t layers = le32(bytes, first + 3 + 48);
    EXPECT_EQ(le16(bytes, layers), 0x8000);
    EXPECT_EQ(le32(bytes, layers + 3), kEndOfChain);
    EXPECT_EQ(le32(bytes, directory + 10), layers + 7);
}

TEST(ChartWriter, DescriptionsGiveTheSameChartAsTheirPlan)
{
    ChartPlan parsed;
    std::string error;
    ASSERT_TRUE(ParseChartPlan("# a chart\n"
                               "chart kind=0x20 title=3 date1=20090307 deleted-first\n"
                               "map xmin=-100 ymin=5 xmax=100 ymax=0x10 width=4096 height=8\n"
                               "damage truncate=90\n",
                               &parsed, &error))
        << error;
    ChartPlan plan;
    plan.info.kind = 0x20;
    plan.info.titleTextId = 3;
    plan.info.firstDate = "20090307";
    plan.info.deletedCopyFirst = true;
    plan.maps.push_back(Map(-100, 5, 100, 16, 4096, 8));
    plan.truncateAt = 90;
    EXPECT_EQ(BuildChart(parsed), BuildChart(plan));
}

TEST(ChartWriter, BadDescriptionsNameTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"chart\nmap width=x\n", "line 2: bad value \"x\" for width"},
        {"chart colour=3\n", "line 1: unknown word \"colour\""},
        {"legend\n", "line 1: unknown line \"legend\""},
        {"chart kind=256\n", "line 1: bad value \"256\" for kind"},
        {"chart date1=2009\n", "line 1: bad value \"2009\" for date1"},
        {"map type=64\n", "line 1: bad value \"64\" for type"},
    };
    for (const Case& c : cases) {
        ChartPlan plan;
        std::string error;
        EXPECT_FALSE(ParseChartPlan(c.text, &plan, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
