/*
 * Puts test pages on disk and turns a parsed page into one line of text for comparison. parsePage
 * writes the bytes into the temporary folder of an HtmlFiles, parses that file by its address and
 * returns a document that frees itself. describe takes the list made by elements, which walks the
 * document with its own cursor, and encodes it. Folder and page names draw on one shared counter.
 * The HtmlFiles must live until the parse is done, because its destructor removes the folder.
 */
#include "marine/html/tests/html_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
int folderCount = 0;
}

// The process id keeps test programs running at the same time apart, and the counter keeps apart
// several objects in one process.
HtmlFiles::HtmlFiles()
    : folder_(fs::temp_directory_path() / ("k5_html_" + std::to_string(getpid()) + "_" + std::to_string(++folderCount)))
{
    fs::create_directories(folder_);
}

HtmlFiles::~HtmlFiles() { fs::remove_all(folder_); }

std::string HtmlFiles::write(const std::string& name, const std::string& bytes) const
{
    const fs::path path = folder_ / name;
    // Binary mode keeps line feeds and high bytes as given. The unnamed stream closes at the end
    // of this statement, so the page is complete on disk before its path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void DocumentDeleter::operator()(HtmlDocument* doc) const
{
    // The reset frees the document's buffers and so has to come before the delete, which releases
    // the struct alone.
    ht_resetHTContext(doc);
    delete doc;
}

Document newDocument()
{
    Document doc(new HtmlDocument{});
    ht_initHTContext(doc.get());
    return doc;
}

// Moves the document's cursor and leaves it at 0; a caller that reads through the cursor must set
// it again afterwards. A document without an element array gives an empty list.
std::vector<Element> elements(HtmlDocument* doc)
{
    std::vector<Element> out;
    if (!ht_gotoFirstElement(doc)) {
        return out;
    }
    for (int32_t i = 0; i < doc->elements.count; ++i) {
        doc->elements.current = i;
        const uint32_t flags = ht_getCurrentElement(doc);
        std::string text;
        if (const char* t = ht_getCurrentElementText(doc)) {
            text.assign(t, static_cast<size_t>(ht_getCurrentElementTextLen(doc)));
        } else if (doc->elements.data[i].flags == HT_TITLE_WORD || doc->elements.data[i].extra) {
            // Here data is an index into the attribute pairs, and the pair gives offset and length
            // in the attribute buffer. The bound is checked first, so an element without a pair
            // keeps an empty text.
            const HtmlElement& e = doc->elements.data[i];
            if (e.data < static_cast<uint32_t>(doc->pairs.count) && (e.flags & (HT_NOT_DISPLAYABLE | HT_IMAGE))) {
                const HtmlAttrPair& pair = doc->pairs.data[e.data];
                text.assign(doc->attributes.data + pair.offset, static_cast<size_t>(pair.length));
            }
        }
        out.push_back({flags, text});
    }
    doc->elements.current = 0;
    return out;
}

std::string describe(HtmlDocument* doc)
{
    std::string out;
    for (const Element& e : elements(doc)) {
        if (!out.empty()) {
            out += ' ';
        }
        const uint32_t f = e.flags;
        // The marker words are compared whole before single bits are read; a PRE line would
        // otherwise be printed with a level and an alignment.
        if (f == HT_LINE_BREAK_WORD) {
            out += "B";
            continue;
        }
        if (f == HT_PRE_LINE_WORD) {
            out += "P'" + e.text + "'";
            continue;
        }
        if (f == HT_COMMENT_WORD) {
            out += "C'" + e.text + "'";
            continue;
        }
        if (f == HT_TITLE_WORD) {
            out += "H'" + e.text + "'";
            continue;
        }
        char kind = 'T';
        if (f & HT_IMAGE) {
            kind = 'I';
        } else if (f & HT_NOT_DISPLAYABLE) {
            kind = (f & HT_HYPERLINK) ? 'A' : 'M';
        }
        out += kind;
        out += std::to_string(f & HT_LEVEL_MASK);
        if (f & HT_BOLD) out += 'b';
        if (f & HT_ITALIC) out += 'i';
        if (f & HT_UNDERLINE) out += 'u';
        if (f & HT_STRIKE) out += 's';
        if ((f & HT_HYPERLINK) && kind == 'T') out += 'h';
        if ((f & HT_BOOKMARK) && kind == 'T') out += 'm';
        if (f & HT_PREFORMATTED) out += 'p';
        switch (f & HT_ALIGN_MASK) {
        case HT_ALIGN_CENTER: out += 'c'; break;
        case HT_ALIGN_RIGHT: out += 'r'; break;
        case HT_ALIGN_NONE: out += 'n'; break;
        default: break;
        }
        out += "'" + e.text + "'";
    }
    return out;
}

Document parsePage(const HtmlFiles& files, const std::string& bytes)
{
    static bool initialised = false;
    if (!initialised) {
        ht_initHTML();
        initialised = true;
    }
    Document doc = newDocument();
    const std::string path = files.write("page" + std::to_string(++folderCount) + ".htm", bytes);
    // A failed parse is reported but the document is still returned, so the caller's comparison
    // runs as well.
    EXPECT_EQ(ht_parseFile(HtmlFiles::address(path).c_str(), doc.get()), 1);
    return doc;
}
