// Page files for the reader's and the toolkit's tests: a temporary folder,
// pages written into it, and the elements of a parsed page in a form that
// compares in one line.
#pragma once

#include "marine/html/htmlr.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class HtmlFiles {
public:
    HtmlFiles();
    ~HtmlFiles();
    HtmlFiles(const HtmlFiles&) = delete;
    HtmlFiles& operator=(const HtmlFiles&) = delete;

    // Writes a page; its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // The "FILE://" address of a path.
    static std::string address(const std::string& path) { return "FILE://" + path; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// A document initialised for parsing, freed at the end.
struct DocumentDeleter {
    void operator()(HtmlDocument* doc) const;
};
using Document = std::unique_ptr<HtmlDocument, DocumentDeleter>;
Document newDocument();

// One element: its flag word and its text (texts, PRE lines, comments) or
// its first value (anchors, the title, images).
struct Element {
    uint32_t flags;
    std::string text;
    bool operator==(const Element&) const = default;
};
std::vector<Element> elements(HtmlDocument* doc);
// The elements as "T3'word' B ..." for compact comparisons: B a line break,
// Tn text of level n (with b/i/u/s/h for bold, italic, underline, strike,
// hyperlink and c/r/n for centred, right and unaligned), P a PRE line, C a
// comment, A an anchor, M a bookmark, I an image, H the title.
std::string describe(HtmlDocument* doc);

// Parses the bytes written as a page through libxml2 into a new document.
Document parsePage(const HtmlFiles& files, const std::string& bytes);
