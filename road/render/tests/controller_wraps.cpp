// The trace and the heading sensor as the render tests see them: the
// linker hands every call of trace_function and get_sensor_heading here.
#include "road/render/tests/controller_wraps.h"

#include "road/core/sensor_link.h"

std::vector<std::string>& render_TraceLines()
{
    static std::vector<std::string> lines;
    return lines;
}

SENSOR_HEADING& render_SensorHeading()
{
    static SENSOR_HEADING heading{0.0f, 0};
    return heading;
}

extern "C" {
void __wrap__Z14trace_functionPKc(const char* text) { render_TraceLines().push_back(text); }
void __wrap__Z18get_sensor_headingP14SENSOR_HEADING(SENSOR_HEADING* heading) { *heading = render_SensorHeading(); }
}
