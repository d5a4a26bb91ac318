/*
 * Owns the single scanner, made on first demand and handed out as a non-owning pointer.
 */
#include "road/mapreader/ObjectScanner.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<CObjectScanner> scanner;
} // namespace

// Only the counts are reset; the list bytes keep their old contents.
void CObjectScanner::EmptyLists() { std::fill(std::begin(counts), std::end(counts), 0); }

CObjectScanner* objscan_Create()
{
    if (!scanner) {
        // make_unique zeroes the whole object, so a new scanner's lists start out empty.
        scanner = std::make_unique<CObjectScanner>();
    }
    return scanner.get();
}

CObjectScanner* objscan_Current() { return scanner.get(); }
