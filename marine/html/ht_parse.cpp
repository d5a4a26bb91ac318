// Loading a page: the address, the file through the pilot-book layer, and
// libxml2's HTML parser driving the reader's callbacks.
#include "marine/html/ht_internal.h"
#include "marine/html/ht_net.h"
#include "marine/html/ht_store.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char kFileScheme[] = "FILE://";
constexpr size_t kFileSchemeChars = sizeof kFileScheme - 1;
// Deeper nesting than this stops the parse: libxml2 scans the open elements
// for every end tag, so deep nesting with stray end tags is quadratic.
constexpr int kMaxOpenElements = 256;
// The start of the page searched for an encoding declaration.
constexpr uint32_t kDeclarationBytes = 4096;
// The read stream's answer when the parser's buffer has no room for another block.
constexpr int kStreamFull = 1;
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;

// The callbacks and the after-filter registered by ht_initHTML.
struct Profile {
    bool created;
    void (*begin)(HtmlDocument*, int32_t, const bool*, const char* const*);
    void (*end)(HtmlDocument*, int32_t);
    void (*unparsedBegin)(HtmlDocument*, const char*, int32_t);
    void (*unparsedEnd)(HtmlDocument*, const char*, int32_t);
    void (*text)(HtmlDocument*, const char*, int32_t);
    void (*entity)(HtmlDocument*, const char*, int32_t);
    void (*link)(HtmlDocument*, int32_t);
    int (*afterFilter)(HtRequest*);
};
Profile profile;

int terminate_handler(HtRequest* request);

// One running parse.
struct Parse {
    HtmlDocument* doc;
    htmlParserCtxtPtr parser;
    HtNet net;
    HtHost host;
    HtStream readStream;
    std::vector<unsigned char> page;    // every byte read so far
    std::vector<char> pending;          // read but not yet handed to the parser
    size_t pendingAt;
    char* sink;                         // the parser's buffer of the read in progress
    int sinkRoom;
    int sinkUsed;
    bool closed;
    bool stopped;
    int depth;
    bool invented[kMaxOpenElements + 1];    // per open element: a P libxml2 made up
    std::string carry;                      // PRE text after the last line feed so far
    std::string scratch;
};

Parse* parseOf(void* ctx) { return static_cast<Parse*>(static_cast<htmlParserCtxtPtr>(ctx)->_private); }

// ---- The read side ----

int putBlock(HtStream* stream, const char* data, int length)
{
    Parse* p = static_cast<Parse*>(stream->target);
    p->page.insert(p->page.end(), data, data + length);
    const int copied = std::min(length, p->sinkRoom - p->sinkUsed);
    std::memcpy(p->sink + p->sinkUsed, data, static_cast<size_t>(copied));
    p->sinkUsed += copied;
    if (copied < length) {
        p->pending.assign(data + copied, data + length);
        p->pendingAt = 0;
    }
    return p->sinkRoom - p->sinkUsed < HT_INPUT_BLOCK ? kStreamFull : HT_OK;
}

constexpr HtStreamClass kReadStream = {putBlock, nullptr};

int readPage(void* context, char* buffer, int length)
{
    Parse* p = static_cast<Parse*>(context);
    if (length <= 0) {
        return 0;
    }
    int used = 0;
    if (p->pendingAt < p->pending.size()) {
        used = static_cast<int>(std::min(p->pending.size() - p->pendingAt, static_cast<size_t>(length)));
        std::memcpy(buffer, p->pending.data() + p->pendingAt, static_cast<size_t>(used));
        p->pendingAt += static_cast<size_t>(used);
        if (p->pendingAt == p->pending.size()) {
            p->pending.clear();
            p->pendingAt = 0;
        }
    }
    if (p->closed || used == length || (used > 0 && length - used < HT_INPUT_BLOCK)) {
        return used;
    }
    p->sink = buffer + used;
    p->sinkRoom = length - used;
    p->sinkUsed = 0;
    HtInputStream* input = p->host.channel ? p->host.channel->input : nullptr;
    const int status = HTANSIReader_read(input);
    used += p->sinkUsed;
    if (status == HT_CLOSED || status < 0) {
        p->closed = true;
    }
    return used;
}

// ---- The parser's events ----

bool isEmptyElement(const xmlChar* name)
{
    const htmlElemDesc* desc = htmlTagLookup(name);
    return desc != nullptr && desc->empty;
}

// Text waiting for the rest of its run: a title is handed on whole (libxml2
// cuts it at entities too), PRE text after its last line feed is dropped.
void flushCarry(Parse* p)
{
    if ((p->doc->parseFlags & HT_IN_TITLE) && !p->carry.empty()) {
        profile.text(p->doc, p->carry.data(), static_cast<int32_t>(p->carry.size()));
    }
    p->carry.clear();
}

void onStart(void* ctx, const xmlChar* name, const xmlChar** attributes)
{
    Parse* p = parseOf(ctx);
    if (p->stopped) {
        return;
    }
    flushCarry(p);
    ++p->depth;
    const char* tag = reinterpret_cast<const char*>(name);
    bool invented = false;
    if (std::strcmp(tag, "p") == 0) {
        const long position = xmlByteConsumed(p->parser);
        invented = position >= 0 && static_cast<size_t>(position) <= p->page.size() &&
                   !ht_opensParagraph(p->page.data(), static_cast<size_t>(position));
    }
    p->invented[std::min(p->depth, kMaxOpenElements)] = invented;
    if (!invented) {
        const int32_t element = ht_elementNumber(tag);
        bool present[HT_MAX_ATTRIBUTES] = {};
        const char* values[HT_MAX_ATTRIBUTES] = {};
        std::string converted[HT_MAX_ATTRIBUTES];
        for (int i = 0; attributes != nullptr && attributes[i] != nullptr; i += 2) {
            const int32_t n = ht_attributeNumber(element, reinterpret_cast<const char*>(attributes[i]));
            if (n < 0 || present[n]) {
                continue;
            }
            present[n] = true;
            if (const xmlChar* value = attributes[i + 1]) {
                ht_toFontCodes(value, static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(value))),
                               &converted[n]);
                values[n] = converted[n].c_str();
            }
        }
        profile.begin(p->doc, element, present, values);
    }
    if (p->depth >= kMaxOpenElements) {
        xmlStopParser(p->parser);
        p->stopped = true;
    }
}

void onEnd(void* ctx, const xmlChar* name)
{
    Parse* p = parseOf(ctx);
    if (p->depth <= 0) {
        return;
    }
    flushCarry(p);
    const bool invented = p->invented[std::min(p->depth, kMaxOpenElements)];
    --p->depth;
    // libxml2 closes empty elements (BR, IMG) at once: that is no end tag of the page.
    if (!invented && !isEmptyElement(name)) {
        profile.end(p->doc, ht_elementNumber(reinterpret_cast<const char*>(name)));
    }
}

void onCharacters(void* ctx, const xmlChar* text, int length)
{
    Parse* p = parseOf(ctx);
    p->scratch.clear();
    ht_toFontCodes(text, length, &p->scratch);
    HtmlDocument* doc = p->doc;
    if (doc->parseFlags & HT_IN_TITLE) {
        p->carry += p->scratch;
        return;
    }
    if (doc->parseFlags & HT_IN_PRE) {
        // libxml2 cuts text every 1000 bytes and at entities: the part after
        // the last line feed waits for the rest of its line.
        const size_t old = p->carry.size();
        p->carry += p->scratch;
        const size_t lastFeed = p->carry.rfind('\n');
        if (lastFeed != std::string::npos && lastFeed >= old) {
            profile.text(doc, p->carry.data(), static_cast<int32_t>(lastFeed + 1));
            p->carry.erase(0, lastFeed + 1);
        }
        return;
    }
    profile.text(doc, p->scratch.data(), static_cast<int32_t>(p->scratch.size()));
}

void onComment(void* ctx, const xmlChar* value)
{
    Parse* p = parseOf(ctx);
    flushCarry(p);
    p->scratch = "!--";
    ht_toFontCodes(value, static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(value))), &p->scratch);
    p->scratch += "-->";
    profile.unparsedBegin(p->doc, p->scratch.data(), static_cast<int32_t>(p->scratch.size()));
}

// Script and style contents are not page text.
void onScript(void* ctx, const xmlChar* /*text*/, int /*length*/) { flushCarry(parseOf(ctx)); }

void silent(void* /*ctx*/, const char* /*message*/, ...) {}

xmlSAXHandler handler()
{
    xmlSAXHandler h;
    std::memset(&h, 0, sizeof h);
    h.startElement = onStart;
    h.endElement = onEnd;
    h.characters = onCharacters;
    h.ignorableWhitespace = onCharacters;
    h.comment = onComment;
    h.cdataBlock = onScript;
    h.initialized = 1;
    return h;
}

// ---- The load ----

// "FILE://" and the path; a run of slashes at the path's start counts as one.
bool localPath(const char* address, std::string* path)
{
    if (strncasecmp(address, kFileScheme, kFileSchemeChars) != 0) {
        return false;
    }
    const char* rest = address + kFileSchemeChars;
    while (rest[0] == '/' && rest[1] == '/') {
        ++rest;
    }
    if (*rest == '\0') {
        return false;
    }
    *path = rest;
    return true;
}

// Whether the page declares its encoding; the file is read from its start again after.
bool pageDeclaresEncoding(PilotFile* file)
{
    std::vector<uint8_t> start(kDeclarationBytes);
    uint32_t count = kDeclarationBytes;
    pb_readblock(start.data(), &count, file);
    file->position = 0;
    file->end = 0;
    file->open = 1;
    return ht_declaresEncoding(start.data(), count);
}

void parsePage(Parse* p, const std::string& address)
{
    p->parser = htmlNewParserCtxt();
    p->net.request->parser = p->parser;
    if (p->parser == nullptr || p->parser->sax == nullptr) {
        return;
    }
    *p->parser->sax = handler();
    p->parser->_private = p;
    const char* encoding = pageDeclaresEncoding(p->host.channel->file) ? nullptr : "ISO-8859-1";
    xmlSetGenericErrorFunc(nullptr, silent);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    htmlDocPtr tree = htmlCtxtReadIO(p->parser, readPage, nullptr, p, address.c_str(), encoding, kParseOptions);
    if (tree != nullptr) {
        xmlFreeDoc(tree);
    }
}

void loadAnchor(const std::string& address, HtRequest* request)
{
    auto p = std::make_unique<Parse>();
    p->doc = static_cast<HtmlDocument*>(request->context);
    p->net.request = request;
    p->net.host = &p->host;
    p->readStream = {&kReadStream, p.get()};
    p->net.readStream = &p->readStream;
    std::string path;
    if (localPath(address.c_str(), &path) && HTFileOpen(&p->net, path.c_str()) == 0) {
        parsePage(p.get(), address);
        // A stopped parse leaves the file open: its slot is given back.
        HTFileClose(&p->net);
    }
    HTChannel_deleteAll();
    profile.afterFilter(request);
}

int terminate_handler(HtRequest* request)
{
    if (request->parser != nullptr) {
        htmlFreeParserCtxt(static_cast<htmlParserCtxtPtr>(request->parser));
    }
    HTRequest_delete(request);
    return 1;
}

} // namespace

void ht_initHTML()
{
    xmlInitParser();
    profile = {true, beginElement, endElement, unparsedBeginElement, unparsedEndElement,
               addText, unparsedEntity, foundLink, terminate_handler};
}

void ht_deleteHTML() { profile = {}; }

void ht_initHTContext(HtmlDocument* doc)
{
    doc->text = {};
    doc->elements = {};
    doc->attributes = {};
    doc->pairs = {};
}

void ht_resetHTContext(HtmlDocument* doc)
{
    ht_releasePairs(doc);
    if (doc->elements.data != nullptr) {
        std::memset(doc->elements.data, 0, static_cast<size_t>(doc->elements.capacity) * sizeof(HtmlElement));
    }
    ht_releaseBuffers(doc);
}

int32_t ht_parseFile(const char* url, HtmlDocument* doc)
{
    if (url == nullptr || doc == nullptr || !profile.created) {
        return 0;
    }
    // An address the URL field cannot hold is refused: a cut path would open another file.
    if (strnlen(url, HT_URL_CHARS) >= HT_URL_CHARS) {
        return 0;
    }
    std::string path;
    if (!localPath(url, &path)) {
        return 0;
    }
    const std::string address = url;
    doc->parseFlags = 0;
    doc->format = HT_START_FORMAT;
    ht_initFormatStack(&doc->formatStack);
    if (!ht_allocateBuffers(doc)) {
        return 0;
    }
    // The buffers are filled afresh.
    doc->text.length = 0;
    doc->attributes.length = 0;
    doc->pairs.count = 0;
    doc->elements.current = 0;
    doc->elements.count = 0;
    std::memcpy(doc->url, url, address.size() + 1);
    HtRequest* request = HTRequest_new();
    if (request != nullptr) {
        request->context = doc;
        loadAnchor(address, request);
    }
    doc->elements.count = doc->elements.current;
    doc->elements.current = 0;
    return 1;
}
