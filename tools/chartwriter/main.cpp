// k5_chartwriter DESCRIPTION OUTPUT: writes the chart file or photo index
// that a description gives (see chartwriter.h for the lines it takes).
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"

#include <fstream>
#include <iostream>
#include <sstream>

// The exit status is 2 for a wrong argument count and 1 when reading, parsing or writing fails,
// with a message on stderr each time. The output path is first touched after the description has
// parsed, so a bad description leaves an earlier output file as it was.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: k5_chartwriter DESCRIPTION OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "k5_chartwriter: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::vector<uint8_t> bytes;
    // The two narrower kinds are asked first; a text that neither test claims goes to the chart
    // parser, which then words the error for an unrecognised description.
    if (chartwriter::IsBluePagesDescription(text.str())) {
        chartwriter::BluePagesPlan plan;
        if (!chartwriter::ParseBluePagesPlan(text.str(), &plan, &error)) {
            std::cerr << "k5_chartwriter: " << argv[1] << ": " << error << "\n";
            return 1;
        }
        // The chart plan here is a default one: the description supplies the pages plan alone.
        bytes = chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, nullptr);
    } else if (chartwriter::IsPhotoIndexDescription(text.str())) {
        chartwriter::PhotoIndexPlan plan;
        if (!chartwriter::ParsePhotoIndexPlan(text.str(), &plan, &error)) {
            std::cerr << "k5_chartwriter: " << argv[1] << ": " << error << "\n";
            return 1;
        }
        bytes = chartwriter::BuildPhotoIndex(plan);
    } else {
        chartwriter::ChartPlan plan;
        if (!chartwriter::ParseChartPlan(text.str(), &plan, &error)) {
            std::cerr << "k5_chartwriter: " << argv[1] << ": " << error << "\n";
            return 1;
        }
        bytes = chartwriter::BuildChart(plan);
    }
    if (!chartwriter::WriteFile(argv[2], bytes)) {
        std::cerr << "k5_chartwriter: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
