/*
 * Builds sample pilot-book pages as strings, both well-formed and deliberately broken, without
 * touching the disk. Each builder returns one page, and samplePages calls them with fixed
 * arguments and pairs the results with file names. Text passed in goes into the markup unescaped,
 * so a caller's titles, ports and paragraphs must already be valid HTML.
 */
#include "tools/pilotpages/pilotpages.h"

#include <algorithm>

namespace pilotpages {

namespace {

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

std::string pageName(int number) { return std::to_string(number) + ".htm"; }

} // namespace

// The port's name is written three times: in the opening comment, in the heading and in the
// closing comment. Readers find a section by the comments, so a name containing a comment end
// would break the section.
std::string sectionedPage(const std::string& title, const std::vector<Section>& sections)
{
    std::string page = "<html><head><title>" + title + "</title></head><body>\n";
    for (const Section& s : sections) {
        page += "<!-- " + s.port + " -->\n<h2>" + s.port + "</h2>\n";
        for (const std::string& p : s.paragraphs) {
            page += "<p>" + p + "</p>\n";
        }
        page += "<!-- END " + s.port + " -->\n";
    }
    return page + "</body></html>\n";
}

std::string numberedPage(int number, int pages)
{
    std::string page = "<html><body><h1>Page " + std::to_string(number) + "</h1>\n<p>";
    // The index is one folder up because indexPage links to the chapters under PB/; the two paths
    // have to change together.
    page += "<a href=\"../index.htm\">Index</a>";
    if (number > 1) {
        page += " <a href=\"" + pageName(number - 1) + "\">Previous</a>";
    }
    if (number < pages) {
        page += " <a href=\"" + pageName(number + 1) + "\">Next</a>";
    }
    return page + "</p>\n<p>Soundings in metres, bearings true from seaward.</p></body></html>\n";
}

std::string indexPage(int pages)
{
    std::string page = "<html><body><h1>Index</h1>\n";
    for (int n = 1; n <= pages; ++n) {
        page += "<a href=\"PB/" + pageName(n) + "\">Chapter " + std::to_string(n) + "</a><br>\n";
    }
    return page + "</body></html>\n";
}

std::string styledPage()
{
    return "<html><head><title>Harbour &amp; approaches</title></head><body>\n"
           "<h1>Harbour</h1><h3>Approach</h3><h6>small print</h6>\n"
           "<p align=center><font size=5>Big</font> <big>bigger</big> <small>smaller</small></p>\n"
           "<p align=right><b>bold</b> <i>italic</i> <u>under</u> <strike>struck</strike></p>\n"
           "<center>centred<br>lines</center>\n"
           "<pre>Berth   Depth\tLength\nQuay 1  4.5 m\t120 m\n</pre>\n"
           "<p>Lights: Fl(2) 10s &mdash; caf&eacute; &euro; &#233; &#x2019; &nbsp;</p>\n"
           "<img src=\"plan.jpg\" alt=\"Plan\" width=\"120\" height=\"80\"><img src=\"photo.jpg\">\n"
           "<a name=\"moorings\">Moorings</a> <a href=\"moorings.htm\">more</a> <a href>none</a>\n"
           "<!-- Harbour --><!-- END Harbour --><!---->\n"
           "</body></html>\n";
}

// Asking for more bytes than the page has returns it whole. The cut counts bytes, so it can fall
// inside a tag or a comment.
std::string truncated(const std::string& page, size_t bytes) { return page.substr(0, std::min(bytes, page.size())); }

// Depth 2 gives <b><b>deep</i></i>: the end tags don't match, so the b elements stay open.
std::string deepNesting(int depth) { return repeat("<b>", depth) + "deep" + repeat("</i>", depth); }

// With n of 2 the tag is <img a0=v a1=v src=x.png>, so the one meaningful attribute comes after
// the numbered ones.
std::string manyAttributes(int n)
{
    std::string tag = "<img";
    for (int i = 0; i < n; ++i) {
        tag += " a" + std::to_string(i) + "=v";
    }
    return tag + " src=x.png>";
}

// The comment opens before the link and the pre tag and has no end, so both of those, and the open
// quote, lie inside it.
std::string unterminated() { return "<p>text<!-- no end <a href=\"never <pre>x\ny"; }

std::string eightBitPage()
{
    std::string page = "<p>";
    // The counter is an int because an unsigned byte could not pass 0xFF and the loop would not
    // end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        page += static_cast<char>(b);
    }
    return page + "</p>";
}

std::vector<std::pair<std::string, std::string>> samplePages()
{
    // Porto Santo appears twice so that a search by port has a second section to find. The test
    // reads the first page of the returned list, so the sectioned page must stay in front.
    const std::vector<Section> sections = {
        {"Porto Santo", {"Enter between the breakwaters.", "Fuel on the quay."}},
        {"Funchal", {"Anchor off the marina in 10 m."}},
        {"Porto Santo", {"A second section of the same port."}},
    };
    const std::string sectioned = sectionedPage("Madeira", sections);
    return {
        {"sections.htm", sectioned},
        {"book_1.htm", numberedPage(1, 3)},
        {"book_2.htm", numberedPage(2, 3)},
        {"index.htm", indexPage(3)},
        {"styled.htm", styledPage()},
        {"eight_bit.htm", eightBitPage()},
        {"truncated.htm", truncated(sectioned, sectioned.size() / 2)},
        {"nested.htm", deepNesting(400)},
        {"attributes.htm", manyAttributes(300)},
        {"unterminated.htm", unterminated()},
        {"joined.htm", sectioned + styledPage()},
    };
}

} // namespace pilotpages
