// Text search over the laid-out page.
#include "marine/html/tests/page_fixture.h"

#include <string>

namespace {

using Search = PageTest;

// The search reads the text of neighbouring items as one string, so a match may start in one item
// and end in another. Each item it touches gets a highlight of its own: item index, first
// character and count.
TEST_F(Search, FindsForwardsAcrossItemsAndHighlightsEveryPiece)
{
    ASSERT_EQ(load("harbour master, mast<b>er</b> of <img src=x.png width=1>ma<i>ster</i>"), KTX_SUCCESS);
    HtkPoint at{};
    ASSERT_EQ(htk_searchString(page_.get(), HTK_FIRST, "master", &at), KTX_SUCCESS);
    EXPECT_EQ(at.x, page_->items[0].x) << "the x of the item where the match starts";
    EXPECT_EQ(at.y, page_->items[0].y - 13);
    ASSERT_EQ(page_->highlightCount, 1);
    EXPECT_EQ(page_->highlights[0].item, 0);
    // "harbour " takes characters 0 to 7, so the match covers 8 to 13 of item 0.
    EXPECT_EQ(page_->highlights[0].first, 8);
    EXPECT_EQ(page_->highlights[0].count, 6);

    ASSERT_EQ(htk_searchString(page_.get(), HTK_NEXT, "master", &at), KTX_SUCCESS);
    ASSERT_EQ(page_->highlightCount, 2);
    // The second match starts at 16: "mast" ends item 0 and "er" begins item 1, which gives pieces
    // of 4 and 2 characters.
    EXPECT_EQ(page_->highlights[0].first, 16);
    EXPECT_EQ(page_->highlights[0].count, 4);
    EXPECT_EQ(page_->highlights[1].item, 1);
    EXPECT_EQ(page_->highlights[1].first, 0);
    EXPECT_EQ(page_->highlights[1].count, 2);

    // Across the image, which is skipped.
    ASSERT_EQ(htk_searchString(page_.get(), HTK_NEXT, "master", &at), KTX_SUCCESS);
    ASSERT_EQ(page_->highlightCount, 2);
    EXPECT_EQ(page_->items[page_->highlights[0].item].text[0], 'm');
    EXPECT_EQ(htk_searchString(page_.get(), HTK_NEXT, "master", &at), HTK_TEXT_NOT_FOUND);
    EXPECT_EQ(page_->highlightCount, 2) << "a failed next keeps the last match";
}

// "one" stands at 0, 8 and 16, "two" at 4 and 12. NEXT and PREVIOUS step from the last match the
// page holds, even if that match was for another word.
TEST_F(Search, BackwardsFindsTheMatchBeforeTheLastOne)
{
    ASSERT_EQ(load("one two one two one"), KTX_SUCCESS);
    HtkPoint at{};
    ASSERT_EQ(htk_searchString(page_.get(), HTK_FIRST, "one", &at), KTX_SUCCESS);
    ASSERT_EQ(htk_searchString(page_.get(), HTK_NEXT, "one", &at), KTX_SUCCESS);
    ASSERT_EQ(htk_searchString(page_.get(), HTK_NEXT, "one", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->highlights[0].first, 16);
    ASSERT_EQ(htk_searchString(page_.get(), HTK_PREVIOUS, "one", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->highlights[0].first, 8);
    ASSERT_EQ(htk_searchString(page_.get(), HTK_PREVIOUS, "one", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->highlights[0].first, 0);
    EXPECT_EQ(htk_searchString(page_.get(), HTK_PREVIOUS, "one", &at), HTK_TEXT_NOT_FOUND);
    // The failed PREVIOUS left the match at 0 in place, so NEXT goes on from there and finds the
    // "two" at 4.
    ASSERT_EQ(htk_searchString(page_.get(), HTK_NEXT, "two", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->highlights[0].first, 4);
    // With no match yet, backwards starts at the end.
    ASSERT_EQ(htk_searchString(page_.get(), HTK_FIRST, "zzz", &at), HTK_TEXT_NOT_FOUND);
    // A failed FIRST drops the old match, unlike a failed NEXT or PREVIOUS. Had the match at 4
    // survived, no "two" would lie before it.
    ASSERT_EQ(htk_searchString(page_.get(), HTK_PREVIOUS, "two", &at), KTX_SUCCESS);
    EXPECT_EQ(page_->highlights[0].first, 12);
}

TEST_F(Search, ComparesExactlyAndRestartsAfterTheMismatchingCharacter)
{
    ASSERT_EQ(load("Harbour aaab"), KTX_SUCCESS);
    HtkPoint at{};
    EXPECT_EQ(htk_searchString(page_.get(), HTK_FIRST, "harbour", &at), HTK_TEXT_NOT_FOUND) << "case counts";
    // In "aaab" two letters match, the third is compared with 'b' and fails, and the search
    // resumes behind it, where just "b" is left.
    EXPECT_EQ(htk_searchString(page_.get(), HTK_FIRST, "aab", &at), HTK_TEXT_NOT_FOUND)
        << "the third 'a' breaks the match and is not tried as a start";
    EXPECT_EQ(htk_searchString(page_.get(), HTK_FIRST, "aaab", &at), KTX_SUCCESS);
    EXPECT_EQ(htk_searchString(page_.get(), HTK_FIRST, "", &at), HTK_TEXT_NOT_FOUND);
    EXPECT_EQ(htk_searchString(page_.get(), 3, "a", &at), HTK_ERR_ARGUMENT);
    EXPECT_EQ(htk_searchString(page_.get(), HTK_FIRST, nullptr, &at), HTK_ERR_POINTER);
}

// Neighbouring letters carry different tags, so the 25 letters lie in 25 items. A full highlight
// array does not fail the search: items 0 to 19 are recorded and the last five are left out.
TEST_F(Search, AMatchOverMoreThanTwentyItemsKeepsTwentyHighlights)
{
    std::string html, word;
    for (int i = 0; i < 25; ++i) {
        html += i % 2 ? "<b>x</b>" : "<i>x</i>";
        word += 'x';
    }
    ASSERT_EQ(load(html), KTX_SUCCESS);
    HtkPoint at{};
    ASSERT_EQ(htk_searchString(page_.get(), HTK_FIRST, word.c_str(), &at), KTX_SUCCESS);
    EXPECT_EQ(page_->highlightCount, HTK_HIGHLIGHTS);
    EXPECT_EQ(page_->highlights[19].item, 19);
}

} // namespace
