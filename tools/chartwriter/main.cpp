// k5_chartwriter DESCRIPTION OUTPUT: writes the chart file that a chart
// description gives (see chartwriter.h for the lines it takes).
#include "tools/chartwriter/chartwriter.h"

#include <fstream>
#include <iostream>
#include <sstream>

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
    chartwriter::ChartPlan plan;
    std::string error;
    if (!chartwriter::ParseChartPlan(text.str(), &plan, &error)) {
        std::cerr << "k5_chartwriter: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (!chartwriter::WriteFile(argv[2], chartwriter::BuildChart(plan))) {
        std::cerr << "k5_chartwriter: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
