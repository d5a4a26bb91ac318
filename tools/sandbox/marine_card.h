// The marine program's card (marine_card.cpp): a coast east of the
// settings' start-up position, drawn as the harbour chart and as the 3D
// terrain from one description of its depths.
#pragma once

#include "tools/chartwriter/chartwriter.h"
#include "tools/drivefeed/drivefeed.h"

#include <cstdint>
#include <string>
#include <vector>

// The settings' start-up position (Mercator metres), at sea off the coast.
constexpr int32_t SANDBOX_MARINE_START_X = 1141227;
constexpr int32_t SANDBOX_MARINE_START_Y = 5416633;

// The water depth in metres that the chart and the terrain give at a place
// (Mercator metres east and north of the start-up position); on land the
// height above the water, negative.
double sandbox_MarineDepth(double east, double north);

// The harbour chart ("Harbour approaches", HB01): maps of 4096 stored
// pixels a side centred on the start-up position, each shown at its stored
// pixels from its whole height's range down to an eighth of it: 1024 to 128
// NM, 64 to 8 NM, 4 to 0.5 NM and 1 to 0.125 NM (where two serve a range,
// the chart engine takes the coarser), each with the land east of the
// coast, the depth areas and contours and the coast line; the two finer maps
// also the soundings (every 600 m and 150 m), a wreck, an obstruction, a
// buoy and a light.
chartwriter::ChartPlan sandbox_MarineChart();

// The marine card: the base chart on the flash as the outdoor card has it,
// and in "mnt/UPDATE/QUILLARE/CHARTS" the harbour chart "HARBOUR.qx2" with
// its port database "HARBOUR.bp3" (three ports on the coast with their
// fuel, utility and repair services and a service icon each, the sound tide
// and current stations of the station fixture at sea near the start-up
// position) and its port guide companion "HARBOUR.psg", in place of the
// outdoor card's charts (removed), and the 3D terrain around the start-up
// position with the sea over its bed at the chart's depths. "" or what
// failed.
std::string sandbox_WriteMarineCard(const std::string& root);

// Whether the command (a program and its arguments, or an emulator and the
// program) runs the marine program, whose card is the marine one.
bool sandbox_IsMarineProgram(char* const* command);

// The marine program's generated passage: north along the coast from 1.8 km
// south of the start-up position to 1.8 km north of it (inside the 3D
// terrain), midway between the coast and the 5 m line, past the ports and
// the tide station by the start.
std::vector<drivefeed::GeoPoint> sandbox_MarinePassage();

// The sites of the card's port services (ports, then stations), in the
// chart's metres.
struct SandboxPort {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};
std::vector<SandboxPort> sandbox_MarinePorts();
