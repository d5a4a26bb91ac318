// A benchmark's sandbox: a fresh K5_ROOT folder, the front end started, and
// its database cleared to a fix on the settings page at the given receiver
// date and time, with the bitmap colours installed. Removed when it goes.
#pragma once

#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_init.h"

#include "chart/chart_frontend.h"
#include "tools/sandbox/sandbox.h"

#include <cstdlib>
#include <string>

namespace fe_bench {

class FixSandbox {
public:
    FixSandbox(const char* name, double gpsDate, double gpsTime)
    {
        std::string pattern = std::string("/tmp/k5-") + name + "-bench-XXXXXX";
        root_ = mkdtemp(pattern.data());
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        startUp();
        db_ = fe_GetFrontendDB();
        *db_ = FrontEndDBase{};
        db_->settings = KTXPage_ConstPageID;
        db_->fixStatus = FE_FIX_OK;
        db_->gpsDate = gpsDate;
        db_->gpsTime = gpsTime;
        fe_InstallBitmapColours();
    }
    ~FixSandbox() { sandbox_Remove(root_); }
    FixSandbox(const FixSandbox&) = delete;
    FixSandbox& operator=(const FixSandbox&) = delete;

    const std::string& root() const { return root_; }
    FrontEndDBase* db() const { return db_; }

private:
    std::string root_;
    FrontEndDBase* db_ = nullptr;
};

} // namespace fe_bench
