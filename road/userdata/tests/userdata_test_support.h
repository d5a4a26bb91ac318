// GoogleTest fixture of the user-data tests: a fresh sandbox with a
// profile's folders on the card, the manager, the route-information store
// and the calls up afresh; FileSizeLimit stands for a full card,
// NoFreeDescriptor for a file that exists but cannot be opened.
#pragma once

#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/tests/userdata_calls.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "tools/sandbox/file_size_limit.h"
#include "tools/sandbox/sandbox_test.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Gives each test the same start: SetUp makes the folders, then renews the calls' record, the
// manager, the route store and the setup globals, which would otherwise carry over from the
// previous test. Tests name files by their device paths, and the helpers here take those same
// paths.
class UserDataTest : public SandboxTest {
protected:
    static constexpr const char* kProfile = "/mnt/SD/EuropeMap/";
    static constexpr const char* kUser = "/mnt/SD/EuropeMap/user";
    static constexpr const char* kRoutes = "/mnt/SD/EuropeMap/user/routes";
    static constexpr const char* kSetup = "/mnt/NAND/rvx/setup.dat";
    static constexpr const char* kMarkerFolder = "/mnt/SD/EuropeMap/user/markers";
    static constexpr const char* kMarkerList = "/mnt/SD/EuropeMap/user/markers/markers.mrk";
    static constexpr const char* kMarkerCount = "/mnt/SD/EuropeMap/user/markers/markers.ini";
    static constexpr const char* kAddressList = "/mnt/SD/EuropeMap/user/AddressList.adr";
    static constexpr const char* kCarRouteInfo = "/mnt/SD/EuropeMap/user/car_routeinfo.rte";
    static constexpr const char* kAvoidFolder = "/mnt/SD/EuropeMap/user/avoids";
    static constexpr const char* kAvoidsFile = "/mnt/SD/EuropeMap/user/avoids/Avoids.avd";

    void SetUp() override
    {
        SandboxTest::SetUp();
        // Parents are created as well, so kRoutes also yields kUser. The marker and avoid folders
        // are not among them; a test that writes there creates them first.
        for (const char* folder : {kRoutes, "/mnt/NAND/rvx"}) {
            std::filesystem::create_directories(Path(folder));
        }
        ud_ResetCalls();
        *GetUserDataManager() = CUserDataManager();
        *GetRouteInfoStore() = CRouteInfoStore();
        GetRouteInfoStore()->ClearRecord();
        g_SetupValues = SetupValues();
        g_SetupDisplay = SetupDisplay();
    }

    bool WriteBytes(const std::string& absolute, const roaduserfiles::Bytes& bytes) const
    {
        // Built from the iterator range, so zero bytes stay in the text instead of ending it.
        return Write(absolute, std::string(bytes.begin(), bytes.end()));
    }
    roaduserfiles::Bytes ReadBytes(const std::string& absolute) const
    {
        const std::string text = Read(absolute);
        return roaduserfiles::Bytes(text.begin(), text.end());
    }
    bool Exists(const std::string& absolute) const { return std::filesystem::exists(Path(absolute)); }
};

// No further file can be opened while it lives (EMFILE).
class NoFreeDescriptor {
public:
    NoFreeDescriptor()
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        // dup takes the lowest free number and close gives it back. With 0 to 2 in use, next is 3,
        // and a limit of 3 permits only 0 to 2, so the next open fails. Files already open keep
        // working, but closing one meanwhile frees a number again.
        const int next = dup(0);
        close(next);
        rlimit limit = saved_;
        // Only the soft limit drops; the unchanged hard limit lets the destructor raise it again.
        limit.rlim_cur = static_cast<rlim_t>(next);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &saved_); }
    // A copy's destructor would restore the limit while the original still lives.
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit saved_{};
};
