// The trace lines written and the heading the sensor answers, in the render
// tests (the link wraps trace_function and get_sensor_heading).
#pragma once

#include <string>
#include <vector>

struct SENSOR_HEADING;

std::vector<std::string>& render_TraceLines();
SENSOR_HEADING& render_SensorHeading();
