// Hostile pages: loaded, laid out, drawn, searched and stepped through in
// seconds, never with a fatal code, never holding a file slot after.
#include "marine/html/tests/page_fixture.h"

#include "ui/tests/surface.h"

#include <chrono>
#include <random>
#include <string>

namespace {

// Sanitizers on a shared machine; an emulated processor is some twenty times
// slower, and libxml2's duplicate-attribute scan makes the tag of 20 000
// attributes quadratic (0.8 s on the PC).
#ifdef K5_EMULATOR
constexpr double kSecondsAllowed = 120.0;
#else
constexpr double kSecondsAllowed = 20.0;
#endif

// Runs one page through the whole toolkit: load, three drawings, link stepping, searches, comment
// lookups and a hit test. Statuses such as too many links are accepted, so the checks are for
// fatal codes, intact surface guards and the time taken.
class Hostile : public PageTest {
protected:
    void exercise(const std::string& what, const std::string& html)
    {
        const auto start = std::chrono::steady_clock::now();
        const KtxStatus loaded = load(html, 226, 234);
        EXPECT_FALSE(ktx_IsFatal(loaded)) << what << ": " << std::hex << loaded;
        Surface s(226, 234);
        // A page shorter than the view would give a negative scroll, which the drawing refuses.
        // With the limit at 0, such a page is drawn three times from its top.
        const int32_t bottom = std::max(page_->settings.contentHeight - 234, 0);
        for (int32_t y : {0, bottom / 2, bottom}) {
            const HtkPoint scroll{0, y};
            EXPECT_FALSE(ktx_IsFatal(htk_drawPage(page_.get(), &s.ctx, &scroll, nullptr, HTK_DRAW_HIGHLIGHTS))) << what;
        }
        HtkHyperLink link{};
        // Stepping forward with no focus starts at the first link. The limit of 50 keeps pages
        // with thousands of links within the time allowed.
        for (int i = 0; i < 50 && htk_activateHyperLink(page_.get(), HTK_NEXT, &link) == KTX_SUCCESS; ++i) {
            // The size must stay below the array's, which leaves room for the closing NUL.
            EXPECT_LT(std::string(link.target).size(), static_cast<size_t>(HTK_LINK_TARGET_CHARS));
        }
        HtkPoint at{};
        for (const char* text : {"a", "the", "zz\x01"}) {
            const KtxStatus found = htk_searchString(page_.get(), HTK_FIRST, text, &at);
            EXPECT_FALSE(ktx_IsFatal(found)) << what;
            htk_searchString(page_.get(), HTK_NEXT, text, &at);
            htk_searchString(page_.get(), HTK_PREVIOUS, text, &at);
        }
        htk_getCommentPos(page_.get(), HTK_FIRST, "c", &at);
        htk_getCommentPos(page_.get(), HTK_NEXT, "c", &at);
        const HtkPoint point{20, 200};
        htk_getHyperLinkAtPos(page_.get(), &point, &link);
        // The point left by the searches and comment lookups now serves as the scroll. The drawing
        // must refuse it exactly when one of its coordinates is negative, whatever the page was.
        ASSERT_EQ(htk_drawPage(page_.get(), &s.ctx, &at, nullptr, HTK_DRAW_HIGHLIGHTS) == HTK_ERR_ARGUMENT,
                  at.x < 0 || at.y < 0);
        EXPECT_TRUE(s.GuardIntact()) << what;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, kSecondsAllowed) << what;
        // Puts the time into the test report under the page's description, so slow pages can be
        // found before they reach the limit.
        RecordProperty(what, std::to_string(seconds));
    }
    static std::string repeat(const std::string& s, int n)
    {
        std::string out;
        out.reserve(s.size() * static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            out += s;
        }
        return out;
    }
};

TEST_F(Hostile, NoiseAndBrokenMarkup)
{
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(36);
    std::string noise(300000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    exercise("binary noise", noise);
    // The zero bytes are added by count. Inside a string literal they would end the text at the
    // first one.
    exercise("NUL bytes", "<p>a" + std::string(5000, '\0') + "b</p>" + std::string(100, '\0'));
    exercise("unterminated comment", "<p>text</p><!-- never closed " + std::string(10000, 'x'));
    exercise("unterminated tag", "<p>text<a href=\"never" + std::string(10000, 'y'));
    // The quote opened by alt=' never closes, so the 3000 tags belong to the attribute's value.
    exercise("unterminated attribute list", "<img src=a alt='" + repeat("<b>", 3000));
    exercise("only a declaration", "<!DOCTYPE html><?xml encoding=\"bogus\"?><meta charset=bogus>x");
}

TEST_F(Hostile, DeepNestingAndStrayEndTags)
{
    // The end tags name a different element from the one opened, so none of them closes a level.
    exercise("100 000 nested tags then 100 000 stray end tags", repeat("<b>", 100000) + "deep" + repeat("</i>", 100000));
    exercise("nested fonts and headings", repeat("<font size=7><h1><big>", 30000) + "x" + repeat("</h1></font>", 30000));
    std::string attributes = "<img";
    for (int i = 0; i < 20000; ++i) {
        // The names all differ, so no attribute can be dropped as a duplicate, and src comes after
        // all of them.
        attributes += " a" + std::to_string(i) + "=v";
    }
    exercise("a tag of 20 000 attributes", attributes + " src=x.png>");
}

TEST_F(Hostile, HugeContent)
{
    exercise("5 MB of text", repeat("Wind and tide against each other raise a short sea. ", 100000));
    exercise("a 10 000-character HREF", "<a href=\"" + std::string(10000, 'h') + "\">link</a>");
    exercise("20 000 PRE lines", "<pre>" + repeat("Quay 1   4.5 m\n", 20000) + "</pre>");
    exercise("a PRE line of a million characters", "<pre>" + std::string(1000000, 'w') + "\n</pre>");
    std::string many;
    for (int i = 0; i < 10000; ++i) {
        // Far more images and comments than their tables of 100 records hold, so the load has to
        // pass over the surplus.
        many += "<a href=p" + std::to_string(i) + ".htm>l</a><img src=i.png><!-- c" + std::to_string(i) + " -->";
    }
    exercise("10 000 links, images and comments", many);
}

TEST_F(Hostile, MutatedPages)
{
    const std::string page =
        "<html><head><title>T</title></head><body><!-- Port --><h1>Port</h1><p align=center>"
        "<b>bold</b> <a href=\"a.htm\">link</a> <img src=x.png width=40 height=20><pre>a\nb\n</pre>"
        "<font size=2>small</font><!-- END Port --></body></html>";
    // With the fixed seed a build repeats its mutations, and the round number in a failure message
    // identifies the page.
    std::mt19937 random(1936);
    for (int round = 0; round < 60; ++round) {
        std::string mutated = page;
        for (int k = 0; k < 8; ++k) {
            const size_t at = random() % mutated.size();
            switch (random() % 3) {
            case 0:
                mutated[at] = static_cast<char>(random());
                break;
            case 1:
                // Removes 0 to 15 characters. Both erase and substr stop at the end of the string,
                // so a place near the end needs no check.
                mutated.erase(at, random() % 16);
                break;
            default:
                mutated.insert(at, mutated.substr(random() % mutated.size(), random() % 40));
                break;
            }
            // The next step takes a remainder by mutated.size(), so the string must not be empty.
            if (mutated.empty()) {
                mutated = "<";
            }
        }
        exercise("mutation " + std::to_string(round), mutated);
    }
}

} // namespace
