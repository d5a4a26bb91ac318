// Finding a site's pilot text: the directory names 20 files of about
// 300 KB, each holding 50 sections of the site (between "<!-- Harbour -->"
// and "<!-- END Harbour -->"): time per pag_InitPilotMenu, which loads
// every file and measures its sections.
#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/psg/psg.h"
#include "frontend/psg/psg_pilot.h"

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "marine/bp.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/pilotpages/pilotpages.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Book, a static built on the first run, lays out what pag_InitPilotMenu needs: a port-services
// file with one site, opened in slot kChart, and the pages its services lead to. directory() and
// page() make the two kinds of content, and kPort ties them, being both the site's name and the
// name of every section. The constructor reads the directory and selects the site through the
// global PortInfo. The benchmark then only repeats the call and reports counts from HtmlInfo.
constexpr int32_t kChart = 2;
constexpr int kFiles = 20;
constexpr int kSections = 50;
constexpr int kParagraphs = 10;
constexpr uint16_t kResort = 49;
const std::string kPort = "Harbour";

chartwriter::BluePagesPlan directory()
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Pilot"}}};
    plan.modes = {{1, 74, {{1, std::vector<uint8_t>(72, 0x5A)}}}};
    plan.storage = chartwriter::BpStorage::kChart;
    plan.items = {{0, 1, 0}};
    plan.itemData = {{BP_DATA_EXTERNAL_NAMES, 1}};
    chartwriter::BpSitePlan site;
    site.name = kPort;
    site.x = fe_bench::kXMin + 50000;
    site.y = fe_bench::kYMin + 50000;
    site.siteType = kResort;
    // Services and names grow in step, so the index in a service finds its page: service 7 carries
    // 7, and externalNames[7] is "/P7.htm". Book must write its files under these same names.
    for (int i = 0; i < kFiles; ++i) {
        site.services.push_back({1, i});
        plan.externalNames.push_back("/P" + std::to_string(i) + ".htm");
    }
    plan.sites = {site};
    return plan;
}

// A file of 50 sections of about 6 KB each.
std::string page()
{
    const std::string sentence = "Approach from the south on 010, leaving the green buoy to starboard; ";
    std::string paragraph;
    // Whole sentences are added until 580 is reached: at 69 characters each, nine of them make
    // 621. Ten such paragraphs give a section of about 6 KB, and 50 sections a file of about 300
    // KB.
    while (paragraph.size() < 580) {
        paragraph += sentence;
    }
    std::vector<pilotpages::Section> sections;
    for (int s = 0; s < kSections; ++s) {
        sections.push_back({kPort, std::vector<std::string>(kParagraphs, paragraph)});
    }
    return pilotpages::sectionedPage("Pilot", sections);
}

class Book {
public:
    // Files are written under root_, but the platform calls get paths without it. The sandbox and
    // K5_ROOT are therefore set up before the first file is opened.
    Book()
    {
        char pattern[] = "/tmp/k5-bench-pilot-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        fe_bench::startUp();
        cfa_Init();
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/PSG");
        const std::string chart = "/mnt/UPDATE/PSG/GUIDE.qx2";
        chartwriter::BluePagesLayout layout;
        chartwriter::WriteFile(root_ + chart,
                               chartwriter::BuildBluePagesFile(directory(), chartwriter::ChartPlan{}, &layout));
        // The slot takes two opens of the same file, one for each table, and the destructor closes
        // both.
        ChInfo[kChart] = po_open(chart.c_str(), O_RDONLY, 0);
        drch_cfFile[kChart] = po_open(chart.c_str(), O_RDONLY, 0);
        NumOfLoadedCharts = kChart;
        std::snprintf(ChartNames[kChart], sizeof ChartNames[kChart], "GUIDE");

        char guide[CFA_PATH_CHARS];
        cfa_GetPath(CFA_DIR_PILOT_BOOKS, guide);
        // Must come before the writes below, because an ofstream does not create missing
        // directories.
        std::filesystem::create_directories(root_ + guide);
        const std::string text = page();
        bytes_ = text.size();
        for (int i = 0; i < kFiles; ++i) {
            // The stream is a temporary, so each file is flushed and closed at the end of this
            // statement.
            std::ofstream(root_ + guide + "/P" + std::to_string(i) + ".htm", std::ios::binary) << text;
        }
        db_ = fe_GetFrontendDB();
        *db_ = FrontEndDBase{};
        // Set after the record is cleared, which would otherwise wipe it.
        db_->settings = KTXPage_ConstPageID;
        CACHE_Reset();
        fe_InitBluePages(db_, kChart);
        psg_InitHTMLToolkit();
        PortInfo = PsgPortInfo{};
        // Selects the directory's only site.
        PortInfo.code = 1;
    }
    ~Book()
    {
        // Both descriptors are closed and the slot marked closed before the sandbox with their
        // file is removed.
        po_close(ChInfo[kChart]);
        po_close(drch_cfFile[kChart]);
        ChInfo[kChart] = drch_cfFile[kChart] = CHA_CLOSED;
        sandbox_Remove(root_);
    }
    FrontEndDBase* db() const { return db_; }
    size_t bytes() const { return bytes_; }

private:
    std::string root_;
    FrontEndDBase* db_ = nullptr;
    size_t bytes_ = 0;
};

void BM_FindPilotText(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; the
    // static keeps the files from being built again.
    static Book book;
    KtxStatus result = KTX_SUCCESS;
    for (auto _ : state) {
        result = pag_InitPilotMenu(book.db());
    }
    state.counters["KB per file"] = static_cast<double>(book.bytes()) / 1024.0;
    state.counters["files"] = HtmlInfo.fileCount;
    // The files hold 20 * 50 = 1000 sections in all, the number to compare this count with.
    state.counters["sections kept"] = HtmlInfo.sectionCount;
    state.counters["ok"] = result == KTX_SUCCESS ? 1 : 0;
}
BENCHMARK(BM_FindPilotText)->Unit(benchmark::kMillisecond);

} // namespace
