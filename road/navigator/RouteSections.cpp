// The route's way descriptions and instruction texts: the whole list at
// once into the route's block, or chunk by chunk into `sections`, the
// texts from the turn-instruction generator's templates.
#include "road/navigator/CRoutePlan.h"

#include "road/advice/ADVICEGEN.h"
#include "road/datamodel/InstructionText.h"
#include "road/mapreader/NameText.h"
#include "road/router/RouterLib.h"

#include <algorithm>
#include <cstdint>

// Asks the router in two steps: the count call gives the size of the block and moves next, then
// the second call fills the block. The records are appended to those already there; on failure
// they stay as they were, though next may have moved.
bool CRoutePlan::AskWindow(int16_t first, int16_t last, int16_t* next, std::vector<ROUTESECTION>& records) const
{
    int16_t count = 0;
    *next = first;
    ROUTERLIB_GetWayDescCount(routerHandle, first, last, next, &count);
    std::vector<ROUTESECTION> block(static_cast<size_t>(std::max<int16_t>(count, 0)));
    int16_t filled = 0;
    if (ROUTERLIB_GetWayDescriptions(routerHandle, block.empty() ? nullptr : block.data(), &filled) != 1) {
        return false;
    }
    // Held to the block's size, so that the copy below cannot run past its end.
    filled = std::clamp<int16_t>(filled, 0, static_cast<int16_t>(block.size()));
    records.insert(records.end(), block.begin(), block.begin() + filled);
    return true;
}

// Walks the route window by window, each starting where the router stopped, and replaces the
// route's block only at the end. A refused window drops all descriptions, old ones included. With
// a single link last is 0 and nothing is asked.
void CRoutePlan::BuildAllWayDescriptions()
{
    if (wayDescBuilt == 0) {
        BuildWayDescription();
    }
    wayDescBuilt = 1;
    const int16_t last = static_cast<int16_t>(route.linkCount - 1);
    std::vector<ROUTESECTION> collected;
    for (int16_t position = 0; position < last;) {
        int16_t next = position;
        if (!AskWindow(position, last, &next, collected)) {
            route_ReleaseWayDescriptions(route);
            return;
        }
        // A router that does not move on has described all it can.
        if (next <= position) {
            break;
        }
        position = next;
    }
    route_ReleaseWayDescriptions(route);
    // wayDescCount is then 0, so the next GetInstructionTexts call tries again.
    if (collected.empty()) {
        return;
    }
    route.wayDescs = new ROUTESECTION[collected.size()];
    std::copy(collected.begin(), collected.end(), route.wayDescs);
    route.wayDescCount = static_cast<int16_t>(collected.size());
}

// Appends to texts, but clears them, earlier entries included, when the generator gives 0. Blank
// templates are left out, so a text's index need not match its record's.
int32_t CRoutePlan::MakeInstructionTexts(const std::vector<ROUTESECTION>& records, std::vector<MYSTRING>& texts)
{
    std::vector<MYSTRING> templates(records.size());
    int16_t count = static_cast<int16_t>(records.size());
    if (ADVICEGEN_GetStaticInstructions(records.empty() ? nullptr : records.data(), &count, &templates) == 0) {
        texts.clear();
        return 0;
    }
    for (MYSTRING& text : templates) {
        if (trim_blanks(text) > 0) {
            texts.push_back(ParseInstructionText(text.c_str(), textContext));
        }
    }
    return 1;
}

void CRoutePlan::GetInstructionTexts(std::vector<MYSTRING>& texts)
{
    texts.clear();
    if (route.totalLength == 0) {
        return;
    }
    if (route.wayDescCount == 0) {
        BuildAllWayDescriptions();
    }
    const std::vector<ROUTESECTION> records(route.wayDescs, route.wayDescs + route.wayDescCount);
    MakeInstructionTexts(records, texts);
}

// Returns -1 for a negative start or no route, 0 when no texts could be made and 1 otherwise. The
// output next stays -1 unless records were found or already held.
int32_t CRoutePlan::GetInstructionChunk(std::vector<MYSTRING>& texts, int32_t first, int32_t* next)
{
    *next = -1;
    if (first < 0 || route.totalLength == 0) {
        return -1;
    }
    if (wayDescBuilt == 0) {
        BuildWayDescription();
    }
    // A restart at link 0 is answered from the sections gathered so far, without asking the router
    // again.
    if (first == 0 && !sections.empty()) {
        *next = sections.back().lastLinkIndex;
        return MakeInstructionTexts(sections, texts);
    }
    // The way descriptions count links in 16 bits.
    const int32_t lastIndex = std::min<int32_t>(route.linkCount - 1, INT16_MAX);
    if (first >= lastIndex) {
        return 0;
    }
    const auto windowEnd = [lastIndex](int32_t from) {
        // The sum is made in 32 bits and held to lastIndex, so the cast to 16 bits loses nothing.
        return static_cast<int16_t>(std::min(from + INSTRUCTION_WINDOW, lastIndex));
    };
    int16_t f = static_cast<int16_t>(first);
    int16_t end = windowEnd(f);
    int16_t position = f;
    std::vector<ROUTESECTION> collected;
    while (f < end) {
        const size_t before = collected.size();
        if (!AskWindow(f, end, &position, collected)) {
            return 0;
        }
        if (collected.size() > before) {
            // The next window starts behind the last record: if it ends at link 12, f becomes 13
            // while end stays, until f reaches end.
            const int16_t after = static_cast<int16_t>(collected.back().lastLinkIndex + 1);
            // Records that do not move past the window's start end the chunk.
            if (after <= f) {
                break;
            }
            f = after;
            position = f;
        } else if (end == lastIndex) {
            // The window already reaches the last link, so widening it could bring nothing more.
            break;
        } else {
            // No record fitted in the window: its start stays and its end moves on by another
            // INSTRUCTION_WINDOW.
            end = windowEnd(end);
        }
    }
    if (collected.empty()) {
        return 0;
    }
    *next = position;
    // Stored even if making the texts then fails. The section getters index this list, so chunks
    // must be asked for in route order and each only once to keep it in step with the route.
    sections.insert(sections.end(), collected.begin(), collected.end());
    return MakeInstructionTexts(collected, texts);
}

uint16_t CRoutePlan::GetSectionCount() const { return static_cast<uint16_t>(sections.size()); }

void CRoutePlan::GetSectionEndLinks(int32_t index, int32_t* firstLink, int32_t* lastLink) const
{
    // An index out of range leaves both outputs untouched, so the caller must preset them.
    if (index < 0 || static_cast<size_t>(index) >= sections.size()) {
        return;
    }
    const ROUTESECTION& s = sections[static_cast<size_t>(index)];
    if (s.firstLinkIndex < route.linkCount && s.lastLinkIndex >= 0 && s.lastLinkIndex < route.linkCount) {
        *firstLink = route.linkIds[s.firstLinkIndex];
        *lastLink = route.linkIds[s.lastLinkIndex];
    }
}

void CRoutePlan::GetSectionLinks(uint16_t index, std::vector<int32_t>& links, int32_t* lastLink) const
{
    if (sections.empty()) {
        return;
    }
    // An index past the end takes the last section.
    const ROUTESECTION& s = sections[std::min<size_t>(index, sections.size() - 1)];
    const int32_t end = s.firstLinkIndex + s.sectionLinkCount;
    for (int32_t i = s.firstLinkIndex; i < end && i < route.linkCount; ++i) {
        links.push_back(route.linkIds[i]);
    }
    // This is the link just after the section: with first index 3 and 4 links, links 3 to 6 are
    // appended and lastLink gets link 7. It stays untouched when the section reaches the route's
    // end.
    if (end < route.linkCount) {
        *lastLink = route.linkIds[end];
    }
}
