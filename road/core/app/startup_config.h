// The start-up configuration of the road program: "charts.ini", the chart
// directories under the data path, and the binding of the program to the
// chosen chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The folder of the chart directories (ending with "/" once read), the
// chart in use and the charts offered for selection.
extern std::string g_DataPath;
extern std::string g_CurrentChartName;
extern std::vector<std::string> g_ChartList;
extern uint8_t g_bMainScreenOpen;
extern uint8_t g_bModeChoice;

uint32_t load_startup_configuration();
void apply_chart_selection(int first);
uint32_t show_start_panel();
uint32_t set_gui_language(int16_t language);
// "/mnt/NAND/rvx/charts.ini" when it opens for reading, else
// "/mnt/SD/charts.ini"; a static buffer.
const char* get_charts_ini_path();
std::string get_data_path();
int list_available_charts();
std::vector<std::string> list_map_directories(const std::string& folder);
uint8_t read_chart_data_version(const std::string& chartName);
uint32_t startup_chart_list_key(int32_t index, int32_t key, int32_t* answer = nullptr);
uint32_t select_chart_from_list(int32_t index, int32_t key, uint8_t* outFlag);
void reload_current_chart();
