// The distance between two positions in kilometres through the navigation
// maths (a rhumb line on the navigator's projection): the route angle, the
// range in nautical miles and its conversion. -1.0 when a step fails (a
// latitude beyond 80 degrees, a longitude beyond 180). The controller's
// reference-distance check calls it (road/core/controller/controller_neighbours.h).
#pragma once

double wm_DistanceKm(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
