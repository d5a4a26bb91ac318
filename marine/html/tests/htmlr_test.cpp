// The document model: the callbacks' rules, and pages parsed through libxml2.
#include "marine/html/ht_dtd.h"
#include "marine/html/htmlr.h"
#include "marine/html/psg_read.h"
#include "marine/html/tests/html_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ---- The callbacks, called as the parser would ----

class Callbacks : public ::testing::Test {
protected:
    // Parsing an empty page allocates the buffers that the callbacks write into. The temporary
    // folder may go at the end of this method, as the page has been read by then.
    void SetUp() override
    {
        doc_ = newDocument();
        // The buffers a parse would set up, without a page.
        HtmlFiles files;
        ht_initHTML();
        ASSERT_EQ(ht_parseFile(HtmlFiles::address(files.write("empty.htm", "")).c_str(), doc_.get()), 1);
        doc_->elements.current = 0;
    }
    // Builds the two arrays the parser would pass, both indexed by attribute number. An attribute
    // that is present with a null value was written without one, as in "<a href>", which differs
    // from an absent attribute.
    void begin(int32_t element, std::initializer_list<std::pair<int32_t, const char*>> attributes = {})
    {
        bool present[HT_MAX_ATTRIBUTES] = {};
        const char* values[HT_MAX_ATTRIBUTES] = {};
        for (const auto& [n, value] : attributes) {
            present[n] = true;
            values[n] = value;
        }
        beginElement(doc_.get(), element, present, values);
    }
    void text(const std::string& t) { addText(doc_.get(), t.data(), static_cast<int32_t>(t.size())); }
    // While callbacks run, current is the write position, so it becomes the count before the list
    // is read. describe then leaves current at 0, and callbacks made after this overwrite the list
    // from its start, while the format and its stack carry on.
    std::string result()
    {
        doc_->elements.count = doc_->elements.current;
        return describe(doc_.get());
    }
    uint32_t levelNow() const { return doc_->format & HT_LEVEL_MASK; }

    Document doc_;
};

TEST_F(Callbacks, AParagraphOnAnEmptyPageGivesTwoBreaksTheTextAndOneBreak)
{
    begin(HTML_P);
    text("word");
    endElement(doc_.get(), HTML_P);
    EXPECT_EQ(result(), "B B T3'word' B");
}

TEST_F(Callbacks, TheParagraphTerminatorCountsTheBreaksBeforeIt)
{
    // The order of the last two elements matters: break then text needs one more break, text then
    // break needs two. That is why "word" in a paragraph is followed by one break, and why a
    // paragraph right after another paragraph's end shows three breaks in a row.
    struct {
        const char* what;
        std::vector<bool> before;   // elements so far: true a break
        int added;
    } cases[] = {
        {"empty page", {}, 2},
        {"one break", {true}, 1},
        {"one text", {false}, 2},
        {"break, break", {true, true}, 0},
        {"break, text", {true, false}, 1},
        {"text, break", {false, true}, 2},
        {"text, text", {false, false}, 2},
    };
    for (const auto& c : cases) {
        doc_->elements.current = 0;
        for (bool isBreak : c.before) {
            if (isBreak) {
                begin(HTML_BR);
            } else {
                text("x");
            }
        }
        // BR and "x" add one element apiece, so current now equals the size of the case's list and
        // the difference below is what the terminator added.
        const int32_t n = doc_->elements.current;
        ht_PElementTerminator(doc_.get());
        EXPECT_EQ(doc_->elements.current - n, c.added) << c.what;
    }
}

TEST_F(Callbacks, FontLevelsFollowFontHeadingsBigAndSmall)
{
    begin(HTML_FONT, {{HTML_FONT_SIZE, "5"}});
    text("a");
    endElement(doc_.get(), HTML_FONT);
    text("b");
    EXPECT_EQ(result(), "T5'a' T5'b'") << "the size set by the closed FONT stays";

    doc_->elements.current = 0;
    begin(HTML_H1);
    text("head");
    endElement(doc_.get(), HTML_H1);
    text("plain");
    // The closed FONT took its entry off the stack: the heading's end finds the base entry.
    EXPECT_EQ(result(), "B T6'head' B T3'plain'");

    struct {
        const char* size;
        uint32_t level;
    } sizes[] = {{"0", 1}, {"1", 1}, {"4", 4}, {"6", 6}, {"9", 6}, {"12345678901", 6}, {" 2", 2}, {"+2", 2},
                 {"x", 2}, {nullptr, 2}};
    // The level is put back to 2 before each row, so "x" and the missing value show that it is
    // left alone. Numbers are held within 1 to 6: "0" gives 1, "9" gives 6, and eleven digits give
    // 6 as well instead of wrapping round.
    for (const auto& s : sizes) {
        doc_->format = (doc_->format & ~HT_LEVEL_MASK) | 2;
        begin(HTML_FONT, {{HTML_FONT_SIZE, s.size}});
        EXPECT_EQ(levelNow(), s.level) << (s.size ? s.size : "(no value)");
    }
    doc_->format = (doc_->format & ~HT_LEVEL_MASK) | 2;
    begin(HTML_FONT);
    EXPECT_EQ(levelNow(), 2u) << "FONT without SIZE changes nothing";

    // The closing tag steps the level by one without knowing whether the opening tag changed it:
    // BIG at 6 stays at 6, yet its end goes down to 5.
    doc_->format = (doc_->format & ~HT_LEVEL_MASK) | 6;
    begin(HTML_BIG);
    EXPECT_EQ(levelNow(), 6u);
    endElement(doc_.get(), HTML_BIG);
    EXPECT_EQ(levelNow(), 5u);
    doc_->format &= ~HT_LEVEL_MASK;
    endElement(doc_.get(), HTML_BIG);
    EXPECT_EQ(levelNow(), 0u) << "</BIG> at level 0 stays 0";
    begin(HTML_SMALL);
    EXPECT_EQ(levelNow(), 1u);
    // With all eight level bits set, adding one would carry into the neighbouring format bits, so
    // the end of SMALL has to leave 255 as it is.
    doc_->format |= HT_LEVEL_MASK;
    endElement(doc_.get(), HTML_SMALL);
    EXPECT_EQ(doc_->format & ~HT_LEVEL_MASK, HT_START_FORMAT & ~HT_LEVEL_MASK) << "no spill into the other bits";
    EXPECT_EQ(levelNow(), 255u);
}

// A new stack holds one base entry of level 3. A pop hands out the level on top, but which entry
// it removes depends on the element: a heading takes out a heading entry, even from below the top,
// and FONT takes the last one.
TEST_F(Callbacks, FormatStackPushPopAndPeek)
{
    FormatStack s;
    ht_initFormatStack(&s);
    uint32_t level = 0;
    ht_formatStackPEEK(&s, &level);
    EXPECT_EQ(level, 3u);
    EXPECT_EQ(ht_formatStackPUSH(&s, 6, HTML_H1), 1);
    EXPECT_EQ(ht_formatStackPUSH(&s, 4, HTML_FONT), 1);
    EXPECT_EQ(s.entries[1], 6u | HT_HEADING_ENTRY);
    // A heading's pop reads the top (the FONT's 4) and removes the heading entry below it.
    EXPECT_EQ(ht_formatStackPOP(&s, &level, HTML_H1), 1);
    // The stack was 3, 6 (heading), 4. The pop reads 4, removes the 6 and moves the 4 down to
    // index 1.
    EXPECT_EQ(level, 4u);
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.entries[1], 4u);
    // No heading entry left: a heading's pop removes nothing.
    EXPECT_EQ(ht_formatStackPOP(&s, &level, HTML_H2), 1);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(ht_formatStackPOP(&s, &level, HTML_FONT), 1);
    EXPECT_EQ(ht_formatStackPOP(&s, &level, HTML_FONT), 1);
    EXPECT_EQ(level, 3u);
    EXPECT_EQ(ht_formatStackPOP(&s, &level, HTML_FONT), 0) << "empty";
    ht_formatStackPEEK(&s, &level);
    EXPECT_EQ(level, 3u);
    // The pops above emptied the stack, base entry included, so all HT_FORMAT_STACK pushes fit and
    // the one after them is refused with 0.
    for (int i = 0; i < HT_FORMAT_STACK; ++i) {
        EXPECT_EQ(ht_formatStackPUSH(&s, 2, HTML_FONT), 1);
    }
    EXPECT_EQ(ht_formatStackPUSH(&s, 2, HTML_FONT), 0) << "75 entries";
}

// Inside PRE a line becomes an element when its line feed arrives. The tab is dropped, and
// "second" is lost because PRE ends before a line feed does.
TEST_F(Callbacks, PreformattedTextKeepsTheLinesEndedByALineFeed)
{
    begin(HTML_PRE);
    text("one\ttab\nsecond");
    endElement(doc_.get(), HTML_PRE);
    text("after");
    EXPECT_EQ(result(), "P'onetab' B T3'after'");
    // A PRE line has one fixed flag word, so it is recognised by comparing the whole word; the
    // predicate for preformatted text answers false for it.
    EXPECT_TRUE(doc_->elements.data[0].flags == HT_PRE_LINE_WORD);
    EXPECT_EQ(ht_getFontLevel(HT_PRE_LINE_WORD), 6u);
    EXPECT_FALSE(ht_isPreFormattedText(HT_PRE_LINE_WORD));
    EXPECT_EQ(ht_getFontAlignment(HT_PRE_LINE_WORD), HT_ALIGN_NONE);
}

// Of HREF and NAME on one anchor, HREF wins and no bookmark is made; an HREF without a value gets
// a placeholder address. An A with neither adds no element, and neither does the empty comment,
// the "?php" instruction, the second title, the lone line feed or the empty text. Runs of white
// space inside a text shrink to one space.
TEST_F(Callbacks, AnchorsCommentsTitlesAndEntities)
{
    begin(HTML_A, {{HTML_A_HREF, nullptr}, {HTML_A_NAME, "mark"}});
    text("link");
    endElement(doc_.get(), HTML_A);
    begin(HTML_A, {{HTML_A_NAME, "mark"}});
    endElement(doc_.get(), HTML_A);
    begin(HTML_A);  // neither HREF nor NAME
    text("plain");
    unparsedBeginElement(doc_.get(), "!-- END -->", 11);
    unparsedBeginElement(doc_.get(), "!---->", 6);
    unparsedBeginElement(doc_.get(), "?php x?", 7);
    begin(HTML_TITLE);
    text("first");
    endElement(doc_.get(), HTML_TITLE);
    begin(HTML_TITLE);
    text("second");
    endElement(doc_.get(), HTML_TITLE);
    unparsedEntity(doc_.get(), "nbsp;", 5);
    text("a\t\tb\nc");
    text("\n");
    text("");
    EXPECT_EQ(result(), "A3'FILE-NOT-FOUND.htm' T3h'link' M3'mark' T3'plain' C' END ' H'first' T3'&nbsp' T3'a b c'");
    // The getters read the element at current, which the test sets by hand: 0 is the link's
    // anchor, 1 its text and 2 the bookmark.
    doc_->elements.current = 0;
    EXPECT_EQ(std::string(ht_getCurrentElementHLink(doc_.get()), ht_getCurrentElementHLinkLen(doc_.get())),
              "FILE-NOT-FOUND.htm");
    EXPECT_EQ(ht_getCurrentElementBMark(doc_.get()), nullptr);
    EXPECT_EQ(ht_getCurrentElementTextLen(doc_.get()), 0) << "an anchor has no text";
    doc_->elements.current = 2;
    EXPECT_EQ(std::string(ht_getCurrentElementBMark(doc_.get()), ht_getCurrentElementBmarkLen(doc_.get())), "mark");
    EXPECT_EQ(ht_getCurrentElementHLink(doc_.get()), nullptr);
}

TEST_F(Callbacks, ImagesKeepEveryAttributeInOrder)
{
    begin(HTML_IMG, {{HTML_IMG_WIDTH, "50"}, {HTML_IMG_SRC, "a.png"}, {HTML_IMG_ALT, "Harbour"}, {8, nullptr}});
    begin(HTML_IMG, {{HTML_IMG_HEIGHT, "  70px"}});
    begin(HTML_IMG, {{HTML_IMG_WIDTH, ""}, {HTML_IMG_HEIGHT, "-4"}});
    begin(HTML_IMG, {{HTML_IMG_WIDTH, (std::string(49, '0') + "9").c_str()}});
    // Called for its side effects: it sets the count that bounds the moves below and rewinds the
    // cursor.
    result();
    HtmlDocument* d = doc_.get();
    d->elements.current = 0;
    // extra has one bit for each attribute number that was present, including the one without a
    // value. The length getter keeps the two cases apart: 0 for present without a value, -1 for
    // absent.
    EXPECT_EQ(d->elements.data[0].extra, (1u << 1) | (1u << 8) | (1u << 11) | (1u << 16));
    EXPECT_EQ(std::string(ht_getCurrentImageSrcTxt(d), ht_getCurrentImageSrcTxtLen(d)), "a.png");
    EXPECT_EQ(std::string(ht_getCurrentImageAltTxt(d), ht_getCurrentImageAltTxtLen(d)), "Harbour");
    EXPECT_EQ(ht_getCurrentElementAttribTxtLen(d, 8), 0) << "ISMAP without a value";
    EXPECT_EQ(ht_getCurrentElementAttribTxt(d, 5), nullptr);
    EXPECT_EQ(ht_getCurrentElementAttribTxtLen(d, 5), -1);
    int32_t w = 0, h = 0;
    ht_getCurrentImageDim(d, &w, &h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 50) << "one given stands for both";
    ht_gotoNextElement(d);
    ht_getCurrentImageDim(d, &w, &h);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 70px" gives 70. The missing width then takes the height's value.
    EXPECT_EQ(w, 70);
    EXPECT_EQ(h, 70);
    ht_gotoNextElement(d);
    ht_getCurrentImageDim(d, &w, &h);
    EXPECT_EQ(w, 0) << "no digits";
    EXPECT_EQ(h, 0);
    ht_gotoNextElement(d);
    ht_getCurrentImageDim(d, &w, &h);
    // The value is 49 zeros and a 9, 50 characters in all, so the 9 lies just beyond what is read.
    EXPECT_EQ(w, 0) << "read from its first 49 characters";
}

// A move past either end returns 0 and leaves the index where it was, so a loop can run until the
// move fails.
TEST_F(Callbacks, NavigationStaysInsideTheList)
{
    text("a");
    text("b");
    result();
    HtmlDocument* d = doc_.get();
    EXPECT_EQ(ht_gotoLastElement(d), 1);
    EXPECT_EQ(ht_getCurrentElementIndex(d), 1);
    EXPECT_EQ(ht_gotoNextElement(d), 0);
    EXPECT_EQ(ht_getCurrentElementIndex(d), 1);
    EXPECT_EQ(ht_gotoPrevElement(d), 1);
    EXPECT_EQ(ht_gotoPrevElement(d), 0);
    EXPECT_EQ(ht_getCurrentElementIndex(d), 0);
    d->elements.count = 0;
    // Going to the first element reports whether the array exists, not whether it holds anything.
    // With a count of 0 the index becomes -1 and the current element reads as 0, so callers must
    // check the count too.
    EXPECT_EQ(ht_gotoFirstElement(d), 1) << "an empty document still has its array";
    EXPECT_EQ(ht_getCurrentElementIndex(d), -1);
    EXPECT_EQ(ht_getCurrentElement(d), 0u);
    Document bare = newDocument();
    EXPECT_EQ(ht_gotoFirstElement(bare.get()), 0);
    EXPECT_EQ(ht_gotoLastElement(bare.get()), 0);
    EXPECT_EQ(ht_gotoNextElement(bare.get()), 0);
    EXPECT_EQ(ht_getCurrentElement(bare.get()), 0u);
    EXPECT_EQ(ht_getCurrentElementText(bare.get()), nullptr);
}

// Levels outside 1 to 6 are pulled to the nearest end when read, so a stored 0 counts as 1 and a 7
// as 6.
TEST(ElementWords, PredicatesReadTheirBits)
{
    EXPECT_EQ(ht_getFontLevel(0), 1u);
    EXPECT_EQ(ht_getFontLevel(7), 6u);
    EXPECT_EQ(ht_getFontLevel(4), 4u);
    EXPECT_FALSE(ht_isDisplayableElement(0));
    EXPECT_FALSE(ht_isDisplayableElement(HT_LINE_BREAK_WORD));
    EXPECT_FALSE(ht_isDisplayableElement(HT_COMMENT_WORD));
    EXPECT_FALSE(ht_isDisplayableElement(HT_TITLE_WORD));
    EXPECT_TRUE(ht_isDisplayableElement(HT_PRE_LINE_WORD));
    EXPECT_TRUE(ht_isComment(HT_COMMENT_WORD));
    EXPECT_TRUE(ht_isLineBreak(HT_LINE_BREAK_WORD));
    EXPECT_EQ(ht_getFontAlignment(HT_START_FORMAT | HT_BOLD), HT_ALIGN_LEFT);
}

// ---- Pages through libxml2 ----

class Pages : public ::testing::Test {
protected:
    void SetUp() override { Init_Files(); }
    // Runs after each page test, so a parse that ends early or finds no file must also have
    // released its file slot.
    void TearDown() override
    {
        for (int32_t fd : FileHandles) {
            EXPECT_EQ(fd, -1) << "every load gives its slot back";
        }
    }
    std::string parse(const std::string& page)
    {
        Document doc = parsePage(files_, page);
        return describe(doc.get());
    }
    HtmlFiles files_;
};

TEST_F(Pages, TheEdgeCasesOfTheModel)
{
    // Four BIGs climb from 3 to 4, 5, 6 and stay at 6, so one closing tag gives 5. In the
    // two-paragraph row the first end adds one break and the next start sees text then break and
    // adds two. Justified text counts as left-aligned and prints no letter.
    struct {
        const char* page;
        const char* elements;
    } cases[] = {
        {"<p>word</p>", "B B T3'word' B"},
        {"<font size=5>five</font> more", "T5'five' T5' more'"},
        {"<h1>Head</h1>plain", "B T6'Head' B T3'plain'"},
        {"<big><big><big><big>x</big>y", "T6'x' T5'y'"},
        {"<pre>line1\nline2</pre>", "P'line1' B"},
        {"<a href>link</a>", "A3'FILE-NOT-FOUND.htm' T3h'link'"},
        {"<!-- END -->", "C' END '"},
        {"<!---->x", "T3'x'"},
        {"a\tb\n\nc", "T3'a b c'"},
        {"<title>one</title><title>two</title>", "H'one'"},
        {"<title>Fish &amp; chips</title>", "H'Fish & chips'"},
        {"<b>bold <i>both</i></b> <u>under</u><strike>gone</strike>", "T3b'bold ' T3bi'both' T3' ' T3u'under' T3s'gone'"},
        {"<center>mid</center>after", "B T3c'mid' B T3'after'"},
        {"<p align=RIGHT>r</p><p align=justify>j</p>", "B B T3r'r' B B B T3'j' B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.page), c.elements) << c.page;
    }
}

TEST_F(Pages, EndTagsOnlyOfOpenElementsAndEmptyElementsCloseNothing)
{
    // In the heading row, the end of P adds one break and the start of H2 another, which makes the
    // two between "a" and "b". H2 sets level 5, one below H1.
    struct {
        const char* page;
        const char* elements;
    } cases[] = {
        {"x</font>y", "T3'x' T3'y'"},                          // a stray </font> never comes
        {"x<br>y<br/>z</br>w", "T3'x' B T3'y' B T3'z' T3'w'"},  // one break a BR; </br> is not open
        {"x</p>y", "T3'x' T3'y'"},                              // a lone </p>
        {"<p>a<h2>b</h2>", "B B T3'a' B B T5'b' B"},            // the P libxml2 closes before the heading
        {"<p>open", "B B T3'open' B"},                          // closed at the end
        {"<img src=a.png><br>", "I3'a.png' B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.page), c.elements) << c.page;
    }
}

// libxml2 puts bare body text into a P of its own and reports it like a written one. Such a P must
// add no breaks, so the reader has to tell it from a P tag that stands in the page.
TEST_F(Pages, ParagraphsLibxml2MakesUpAddNothing)
{
    EXPECT_EQ(parse("leading text<p>real</p>"), "T3'leading text' B B T3'real' B");
    EXPECT_EQ(parse("<html><head><title>t</title></head>after head</html>"), "H't' T3'after head'");
    EXPECT_EQ(parse("<html><body>in</body>after body</html>"), "T3'in' T3'after body'");
    // A real P whose start tag straddles the 512-byte blocks of the reader.
    const std::string before(500, 'a');
    // The 500 letters put the 18-character start tag at offsets 500 to 517, across the block
    // boundary at 512. A look at single blocks would miss it, and the paragraph would lose its
    // breaks and its centring.
    EXPECT_EQ(parse(before + "<P   ALIGN=center>c</P>"), "T3'" + before + "' B B T3c'c' B");
}

TEST_F(Pages, PreformattedBlocksKeepEveryTerminatedLine)
{
    // The page runs to a little over 3,200 bytes and so spans several 512-byte blocks. Each of the
    // 100 lines gives one PRE element and one break; "tail" has no line feed and is missing from
    // the expected text.
    std::string page = "<pre>", want;
    for (int i = 0; i < 100; ++i) {
        const std::string line = "line " + std::to_string(i) + std::string(24, '.');
        page += line + "\n";
        want += "P'" + line + "' B ";
    }
    page += "tail</pre>";
    ASSERT_GT(page.size(), 3000u);
    EXPECT_EQ(parse(page), want.substr(0, want.size() - 1));
    EXPECT_EQ(parse("<pre>caf&eacute; &amp; &#8364;\nsecond &lt;x&gt;\n</pre>"), "P'caf\xE9 & \x80' B P'second <x>' B");
    // "a" and "bold" are runs without a line feed and are dropped when the next tag comes; "c" has
    // one and stays.
    EXPECT_EQ(parse("<pre>a<b>bold</b>c\n</pre>"), "P'c' B") << "a text run ends at a tag";
}

// The second page starts after the first one's closing HTML tag. Its content is appended to the
// same list, and the line feed between the two adds nothing.
TEST_F(Pages, JoinedPagesAreAllKept)
{
    EXPECT_EQ(parse("<html><body><p>one</p></body></html>\n<html><body><p>two</p><!-- END --></body></html>"),
              "B B T3'one' B B B T3'two' B C' END '");
}

TEST_F(Pages, CharactersComeInTheFontsCodes)
{
    // Entities arrive as text runs of their own, which is why the blanks between them appear as
    // separate elements. Characters are turned into Windows-1252 codes, so the euro sign becomes
    // 0x80; U+263A has no code there and becomes '?'. An unknown entity stays as written, in three
    // runs.
    EXPECT_EQ(parse("&amp; &eacute; &euro; &#233; &#x2019; &#x263A; &bogus;"),
              "T3'&' T3' ' T3'\xE9' T3' ' T3'\x80' T3' ' T3'\xE9' T3' ' T3'\x92' T3' ' T3'?' T3' ' T3'&' T3'bogus' T3';'");
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes += static_cast<char>(b);
    }
    // Every byte from 0x80 to 0xFF must come out unchanged when no charset is declared.
    EXPECT_EQ(parse("<p>" + bytes + "</p>"), "B B T3'" + bytes + "' B") << "an undeclared page is ISO-8859-1";
    EXPECT_EQ(parse("<meta charset=utf-8><p>caf\xC3\xA9 \xE2\x82\xAC \xE2\x98\xBA</p>"), "B B T3'caf\xE9 \x80 ?' B");
    EXPECT_EQ(parse("\xEF\xBB\xBF<p>\xC3\xA9</p>"), "B B T3'\xE9' B") << "a byte-order mark declares UTF-8";
}

TEST_F(Pages, AddressesTheReaderRefusesOrCannotOpen)
{
    Document doc = newDocument();
    ht_initHTML();
    const std::string path = files_.write("p.htm", "<p>x</p>");
    // A missing file gives an empty page.
    EXPECT_EQ(ht_parseFile(HtmlFiles::address(path + ".none").c_str(), doc.get()), 1);
    EXPECT_EQ(doc->elements.count, 0);
    EXPECT_EQ(ht_parseFile(("file:" + path).c_str(), doc.get()), 0);
    EXPECT_EQ(ht_parseFile(path.c_str(), doc.get()), 0);
    EXPECT_EQ(ht_parseFile("FILE://", doc.get()), 0);
    // Runs of slashes after the scheme name the same file.
    EXPECT_EQ(ht_parseFile(("FILE:///" + path).c_str(), doc.get()), 1);
    // "<p>x</p>" gives two breaks, a text and a break. Parsing into the same document again also
    // gives 4, so a parse replaces the old elements instead of adding to them.
    EXPECT_EQ(doc->elements.count, 4);
    EXPECT_STREQ(ht_getCurrentURL(doc.get()), ("FILE:///" + path).c_str());
    // 255 characters fit the URL field; a longer address is refused, never cut.
    std::string padded = "FILE://" + path;
    padded.insert(7, std::string(255 - padded.size(), '/'));
    ASSERT_EQ(padded.size(), 255u);
    EXPECT_EQ(ht_parseFile(padded.c_str(), doc.get()), 1);
    EXPECT_EQ(doc->elements.count, 4);
    padded.insert(7, "/");
    EXPECT_EQ(ht_parseFile(padded.c_str(), doc.get()), 0);
}

// The 300 open elements pass the limit, so "lost" and the later paragraph are missing. The
// elements made before that point stay valid and can be read.
TEST_F(Pages, DeepNestingStopsTheParseKeepingWhatWasRead)
{
    std::string deep = "<p>before</p>";
    for (int i = 0; i < 300; ++i) {
        deep += "<i>";
    }
    deep += "lost";
    for (int i = 0; i < 300; ++i) {
        deep += "</b>";
    }
    const std::string got = parse(deep + "<p>after</p>");
    EXPECT_EQ(got, "B B T3'before' B") << "the parse stops once 256 elements are open; the slot is given back";
}

TEST_F(Pages, ResetFreesAndEmptiesTheBuffers)
{
    Document doc = parsePage(files_, "<a href=x>y</a><img src=s>");
    ASSERT_NE(doc->elements.data, nullptr);
    // The document's deleter resets it once more when the test ends, so a reset has to cope with
    // buffers that are already gone.
    ht_resetHTContext(doc.get());
    EXPECT_EQ(doc->elements.data, nullptr);
    EXPECT_EQ(doc->text.data, nullptr);
    EXPECT_EQ(doc->attributes.data, nullptr);
    EXPECT_EQ(doc->pairs.data, nullptr);
    EXPECT_EQ(doc->text.length, 0);
}

} // namespace
