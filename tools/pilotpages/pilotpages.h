// Pilot-book pages as the card carries them, written from the page format:
// HTML pages whose sections start at a comment with the port's name and end
// at a comment "END " and the name, books of numbered pages with an index,
// pages of every style the pages use, and damaged forms of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pilotpages {

struct Section {
    std::string port;
    std::vector<std::string> paragraphs;
};

// A page of sections, each between "<!-- PORT -->" and "<!-- END PORT -->".
std::string sectionedPage(const std::string& title, const std::vector<Section>& sections);
// Page n of a numbered book of the given number of pages, linked to the
// index and to its neighbours.
std::string numberedPage(int number, int pages);
// The index page of a numbered book.
std::string indexPage(int pages);
// Headings, font sizes, bold, italic, underline, strike-through, centred and
// right-aligned paragraphs, preformatted tables, images, entities and links.
std::string styledPage();

// ---- Damaged forms ----

std::string truncated(const std::string& page, size_t bytes);
// depth open tags, then as many end tags of another element.
std::string deepNesting(int depth);
// One IMG tag of n attributes.
std::string manyAttributes(int n);
// A page whose comments and tags never end.
std::string unterminated();
// Latin-1 and Windows-1252 bytes in a page that declares no encoding.
std::string eightBitPage();

// Every page above by a file name.
std::vector<std::pair<std::string, std::string>> samplePages();

} // namespace pilotpages
