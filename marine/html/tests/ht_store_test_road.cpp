// The road program's build keeps fixed buffers: values cut to 256
// characters, pieces and elements that do not fit dropped.
#include "marine/html/htmlr.h"
#include "marine/html/tests/html_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RoadBuffers, ValuesAreCutAndWhatDoesNotFitIsDropped)
{
    HtmlFiles files;
    const std::string target(400, 't'), comment(300, 'c');
    Document doc = parsePage(files, "<a href=" + target + ">x</a><!--" + comment + "-->");
    const std::vector<Element> all = elements(doc.get());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].text, target.substr(0, 256));
    EXPECT_EQ(all[2].text, comment.substr(0, 256));
    EXPECT_EQ(doc->text.data, doc->fixed.text);
    EXPECT_EQ(doc->text.capacity, HT_FIXED_TEXT);

    // Pieces of 999 bytes: ten fit the 10000 bytes, the others are dropped.
    std::string page;
    for (int i = 0; i < 12; ++i) {
        page += "<b>" + std::string(999, static_cast<char>('a' + i)) + "</b>";
    }
    doc = parsePage(files, page);
    ASSERT_EQ(doc->elements.count, 10);
    EXPECT_EQ(doc->text.length, 9990);
    EXPECT_EQ(elements(doc.get())[9].text, std::string(999, 'j'));
}

TEST(RoadBuffers, ElementsBeyondTheTwoThousandRecordsAreDropped)
{
    HtmlFiles files;
    std::string page;
    for (int i = 0; i < 1100; ++i) {
        page += "w<br>";
    }
    Document doc = parsePage(files, page);
    EXPECT_EQ(doc->elements.count, HT_FIXED_ELEMENTS);
    EXPECT_EQ(doc->elements.data, doc->fixed.elements);
}

} // namespace
