// The sandbox's generated charts with something to look at: the base chart's
// coarse continents and a region chart of made-up outdoor features around
// 10.25 E between about 43.5 N and 45.7 N, the same bytes on every run.
#pragma once

#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/marine_card.h"
#include "tools/drivefeed/drivefeed.h"

#include <cstdint>
#include <string>
#include <vector>

// The base chart of the flash (chartwriter::BaseChart(): one world map of
// 512 x 512 stored pixels, shown at the first view's range 4752) with the
// continents as coarse land areas.
chartwriter::ChartPlan sandbox_BaseChart();

// The region chart: a ladder of maps centred on 10.25 E, each shown at its
// stored pixels over a band of ranges, so that every range the zoom keys
// reach below the base chart's, 2048 NM down to 0.125 NM, has a map at the
// settings' start-up position (x 1141227, y 5416633) and at 45.5 N 10.25 E:
//   map  ranges (NM)       stored pixels  over
//   0    2048 ... 64       16384          Europe and around it
//   1    32, 16, 8         4096           43.53 N - 45.67 N
//   2-3  4, 2, 1           4096           16 NM squares, one at each position
//   4-5  0.5 ... 0.125     4096           2 NM squares
// Below 0.125 NM no map is finer: the zoom keys show the end of the ladder
// there (the range level of a finer map's view would be below 0, under
// every feature's levels).
// Where maps overlap the chart engine takes the one shown at the coarsest
// zoom, so each map serves its band up to the next coarser map's finest
// range. Land, lakes, rivers, roads and paths, forests and meadows, marshes,
// villages and houses, contour lines, peaks and names, denser on the finer
// maps. Near the test feeds' position, trails of every hiking kind and
// difficulty and a cableway on the road layer, where the activity log reads
// them.
chartwriter::ChartPlan sandbox_RegionChart();

// The card's harbour chart: one 64 x 64 pixel map of 10 km around the first
// view, land to the east of a coast, depth areas, contours and soundings, a
// wreck, an obstruction, a buoy and a light; its port services are written
// with it (charts.cpp).
chartwriter::ChartPlan sandbox_HarbourChart();

// The sites of the outdoor card's port-services directory near the
// start-up position (Mercator metres): the tide station "PORT SEMIDIURNAL"
// 250 m east and 180 m north of it, the current station "ROTARY SOUND", the
// farther stations, the ski resort "PIAN DEL SOLE" and the hut
// "RIFUGIO LAGO NERO"; the three marine ports are not listed.
std::vector<SandboxPort> sandbox_OutdoorSites();

// The footpath the outdoor programs' generated drive goes along: about a
// kilometre round the fields south-east of Valdora, turning every 200 to
// 400 m, the points the region chart draws it through.
std::vector<drivefeed::GeoPoint> sandbox_RegionFootpath();

