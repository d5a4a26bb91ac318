// Checks against outside tools: their numbers for some input lines, or the
// numbers recorded from them when the tool is not installed.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Runs an outside tool on the input lines when it is installed; the numbers
// of its output (the leading number of each word, so that "32n" gives 32;
// words without one are skipped), or an empty list when the tool is not
// there.
inline std::vector<double> runTool(const std::string& tool, const std::string& arguments, const std::string& input)
{
    if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0) {
        return {};
    }
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("k5_tool_" + std::to_string(getpid()) + "_" + tool + ".txt");
    std::ofstream(file) << input;
    std::vector<double> numbers;
    FILE* pipe = popen((tool + " " + arguments + " < " + file.string()).c_str(), "r");
    if (pipe != nullptr) {
        char word[128];
        while (std::fscanf(pipe, "%127s", word) == 1) {
            char* end = nullptr;
            const double value = std::strtod(word, &end);
            if (end != word) {
                numbers.push_back(value);
            }
        }
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return numbers;
}

// The outside tool's numbers for the input lines, or the recorded ones when
// the tool is not installed. An installed tool must still give the recorded
// numbers (to a relative 1e-9), so that the recording stays honest.
inline std::vector<double> outsideValues(const std::string& tool, const std::string& arguments,
                                         const std::string& input, const std::vector<double>& recorded)
{
    std::vector<double> numbers = runTool(tool, arguments, input);
    if (numbers.empty()) {
        return recorded;
    }
    EXPECT_EQ(numbers.size(), recorded.size()) << tool;
    if (numbers.size() != recorded.size()) {
        return recorded;
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_NEAR(numbers[i], recorded[i], 1e-9 * std::max(1.0, std::fabs(recorded[i]))) << tool << " value " << i;
    }
    return numbers;
}
