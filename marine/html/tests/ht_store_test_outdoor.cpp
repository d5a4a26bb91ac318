// The outdoor build's buffers grow as a page fills them.
#include "marine/html/htmlr.h"
#include "marine/html/tests/html_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A growing buffer gains half its capacity, and the missing bytes on top when these are at least
// that half: 100 becomes 150 for one byte, and 150 becomes 150 + 75 + 350 = 575 for 400 bytes.
TEST(OutdoorBuffers, GrowByHalfOrByWhatIsMissing)
{
    HtmlBuffer b{static_cast<char*>(std::calloc(100, 1)), 100, 0};
    std::string text(100, 'x');
    int32_t count = 99;
    // The result is the offset at which the piece was stored, the length before the call: 0 here,
    // then 99, then 100.
    EXPECT_EQ(ht_addData(&b, text.data(), &count), 0);
    EXPECT_EQ(b.capacity, 100);
    count = 1;
    EXPECT_EQ(ht_addData(&b, text.data(), &count), 99);
    EXPECT_EQ(b.capacity, 150) << "length + count reached the capacity";
    std::string big(400, 'y');
    count = 400;
    EXPECT_EQ(ht_addData(&b, big.data(), &count), 100);
    // missing = 500 - 150 = 350, at least half of 150: 225 + 350.
    EXPECT_EQ(b.capacity, 575);
    EXPECT_EQ(b.length, 500);
    EXPECT_EQ(b.data[574], 0) << "the new part is zero-filled";
    // Growing may have moved the block, so it is freed through b.data.
    std::free(b.data);
}

TEST(OutdoorBuffers, APageLongerThanTheFirstAllocationsKeepsEverything)
{
    HtmlFiles files;
    std::string page;
    for (int i = 0; i < 3000; ++i) {
        page += "<b>word" + std::to_string(i) + "</b><a href=target" + std::to_string(i) + ".htm>x</a>";
    }
    Document doc = parsePage(files, page);
    // A round gives three elements, the bold word, the link target and the link text, so the last
    // round starts at 8997.
    EXPECT_EQ(doc->elements.count, 9000);
    EXPECT_GE(doc->elements.capacity, 9000);
    EXPECT_GT(doc->attributes.length, HT_ATTRIBUTES_FIRST);
    const std::vector<Element> all = elements(doc.get());
    EXPECT_EQ(all[8997].text, "word2999");
    EXPECT_EQ(all[8998].text, "target2999.htm");
}

} // namespace
