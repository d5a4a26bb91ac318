// What the chart targets share: a file of the input put on the sandbox's
// card and opened into a chart slot as the chart set opens it (both reader
// handles), and a chart text read in its three forms.
#pragma once

#include "chart/ch2_resource.h"
#include "chart/cha.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// Closes every slot, then writes the bytes as the card file of the folder
// (a cfa directory index) and opens it into each of the slots.
void fuzz_OpenCardFile(int directory, const std::string& name, const uint8_t* data, size_t size,
                       std::initializer_list<ChartSlot> slots);

// Closes every slot the input opened.
void fuzz_CloseCharts();

// The text of an id in 8 bits, UTF-16 and UTF-8, into outputs of several
// sizes; checks that no lookup reports more than the room it was given.
void fuzz_ReadText(ResourceContext* texts, uint16_t id);
