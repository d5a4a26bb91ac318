// The writer's pages read back through the page toolkit as their format says.
#include "marine/html/htk.h"
#include "marine/html/psg_read.h"
#include "tools/pilotpages/pilotpages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

TEST(PilotPages, SectionsAreFoundByTheirComments)
{
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("k5_pilotpages_" + std::to_string(getpid()) + ".htm");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the toolkit loads it.
    std::ofstream(path) << pilotpages::samplePages().front().second;
    Init_Files();
    htk_initToolKit(HTK_WRAP_ALL);
    auto page = std::make_unique<Html_Page_Info>();
    ASSERT_EQ(htk_initHtml_Page_Info(page.get()), KTX_SUCCESS);
    const HtkSize view{226, 234};
    ASSERT_EQ(htk_loadPage(&view, path.c_str(), page.get()), KTX_SUCCESS);
    std::filesystem::remove(path);
    // Three sections with an opening and a closing comment each.
    EXPECT_EQ(page->commentCount, 6);
    HtkPoint at{};
    int sections = 0;
    for (KtxStatus s = htk_getCommentPos(page.get(), HTK_FIRST, "Porto Santo", &at); s == KTX_SUCCESS;
         s = htk_getCommentPos(page.get(), HTK_NEXT, "Porto Santo", &at)) {
        // Searching for the closing comment with HTK_NEXT checks that it follows the opening one
        // just found; the loop then goes on from there to the second section of the same port.
        ASSERT_EQ(htk_getCommentPos(page.get(), HTK_NEXT, "END Porto Santo", &at), KTX_SUCCESS);
        ++sections;
    }
    EXPECT_EQ(sections, 2);
    ht_resetHTContext(&page->document);
}

TEST(PilotPages, NumberedBooksLinkTheirNeighbours)
{
    EXPECT_NE(pilotpages::numberedPage(2, 3).find("href=\"1.htm\""), std::string::npos);
    EXPECT_NE(pilotpages::numberedPage(2, 3).find("href=\"3.htm\""), std::string::npos);
    // The last page must not link past the end of the book.
    EXPECT_EQ(pilotpages::numberedPage(3, 3).find("href=\"4.htm\""), std::string::npos);
    EXPECT_NE(pilotpages::indexPage(3).find("PB/3.htm"), std::string::npos);
}

} // namespace
