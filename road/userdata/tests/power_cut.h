// Power cuts for the user files' tests: a piece of work (one user
// operation) is cut at every step of the user-file writer and after every
// byte of its writes, keeping what reached the card, or also losing what
// was written since each file's last sync; then the files are compared
// with what they held between the writes of the work run whole (before
// the work, between two of its writes, after it). Each must hold one of
// those, whole: never a mix, never empty in place of one.
#pragma once

#include "road/userdata/UserFileWrite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace powercut {

// A file's bytes, none when it does not exist.
using Content = std::optional<std::string>;

inline Content ContentOf(const std::string& hostPath)
{
    if (!std::filesystem::is_regular_file(hostPath)) {
        return std::nullopt;
    }
    std::ifstream in(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The writer's hook: counts the steps, cuts at one of them (after some
// bytes of a write), and keeps which files hold writes not yet synced.
struct Cut {
    int at = -1;  // the step to cut at; -1: none
    size_t bytes = 0;
    int steps = 0;
    bool off = false;
    std::vector<std::pair<UserFileStep, size_t>> seen;
    std::set<std::string> unsynced;
    // Called before each write begins (its file created), when set.
    std::function<void()> betweenWrites;

    static size_t hook(UserFileStep step, const char* path, size_t length, void* context)
    {
        auto* cut = static_cast<Cut*>(context);
        if (cut->off) {
            return 0;
        }
        if (step == USERFILE_OPEN && cut->betweenWrites) {
            cut->betweenWrites();
        }
        cut->seen.emplace_back(step, length);
        const bool now = cut->steps++ == cut->at;
        const size_t reaching = now ? (step == USERFILE_WRITE ? cut->bytes : 0) : length;
        cut->note(step, path, reaching);
        cut->off = now;
        return reaching;
    }

    void note(UserFileStep step, const std::string& path, size_t reaching)
    {
        if ((step == USERFILE_OPEN && reaching > 0) || (step == USERFILE_WRITE && reaching > 0)) {
            unsynced.insert(path);
        } else if (step == USERFILE_SYNC && reaching > 0) {
            unsynced.erase(path);
        } else if (step == USERFILE_RENAME && reaching > 0) {
            // The file takes over the temporary file's state.
            const std::string temporary = userfile_TemporaryPath(path);
            if (unsynced.erase(temporary) > 0) {
                unsynced.insert(path);
            } else {
                unsynced.erase(path);
            }
        }
    }

    // Every file written since its last sync loses those writes: a file
    // made since then is empty on the card.
    void LoseUnsynced() const
    {
        for (const std::string& path : unsynced) {
            if (std::filesystem::exists(path)) {
                std::filesystem::resize_file(path, 0);
            }
        }
    }
};

class Hooked {
public:
    explicit Hooked(Cut* cut) : hooks_{Cut::hook, cut} { userfile_SetHooks(&hooks_); }
    ~Hooked() { userfile_SetHooks(nullptr); }
    Hooked(const Hooked&) = delete;
    Hooked& operator=(const Hooked&) = delete;

private:
    UserFileHooks hooks_;
};

struct Work {
    const char* name;
    // Lays out the files before the work and loads the stores from them.
    std::function<void()> prepare;
    // The user operation.
    std::function<void()> run;
};

// Runs the work once whole, then cut at every step and byte; the files of
// hostPaths must each hold a content they held between the writes of the
// whole run. The number of cuts made.
inline int Sweep(const Work& work, const std::vector<std::string>& hostPaths)
{
    auto snapshot = [&] {
        std::map<std::string, Content> files;
        for (const std::string& path : hostPaths) {
            files[path] = ContentOf(path);
        }
        return files;
    };
    std::map<std::string, std::set<Content>> whole;
    auto keep = [&] {
        for (const auto& [path, content] : snapshot()) {
            whole[path].insert(content);
        }
    };
    work.prepare();
    const std::map<std::string, Content> before = snapshot();
    Cut uncut;
    uncut.betweenWrites = keep;
    {
        Hooked hooked(&uncut);
        work.run();
    }
    keep();
    const std::map<std::string, Content> after = snapshot();
    EXPECT_NE(before, after) << work.name << ": the work changes no file";
    EXPECT_FALSE(uncut.seen.empty()) << work.name << ": the work writes nothing";
    int cuts = 0;
    for (int step = 0; step < static_cast<int>(uncut.seen.size()); ++step) {
        const auto [kind, length] = uncut.seen[static_cast<size_t>(step)];
        const size_t variants = kind == USERFILE_WRITE ? length : 1;
        for (size_t bytes = 0; bytes < variants; ++bytes) {
            for (bool lose : {false, true}) {
                work.prepare();
                Cut cut;
                cut.at = step;
                cut.bytes = bytes;
                {
                    Hooked hooked(&cut);
                    work.run();
                }
                if (lose) {
                    cut.LoseUnsynced();
                }
                ++cuts;
                for (const auto& [path, now] : snapshot()) {
                    EXPECT_EQ(whole.at(path).count(now), 1u)
                        << work.name << ": " << path << " after a cut at step " << step << " (kind " << kind
                        << "), byte " << bytes << (lose ? ", unsynced writes lost" : "") << ": "
                        << (now ? std::to_string(now->size()) + " bytes" : "missing");
                }
                if (::testing::Test::HasFailure()) {
                    return cuts;
                }
            }
        }
    }
    return cuts;
}

} // namespace powercut
