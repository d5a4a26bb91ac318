// What the router's benchmarks share: a folder of their own, the standard
// output silenced while the router prints its lines, the digest that
// compares a run's output with the one recorded before a speed-up, and the
// grid of streets the route benchmarks run on.
#pragma once

#include "tools/roadnet/roadnet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

// A fresh folder, removed with everything in it.
struct BenchDir {
    BenchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_router_bench_XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    std::string path;
};

// The router's lines go nowhere while it lives.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        saved_ = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

// FNV-1a over everything a benchmark produces, value by value.
class BenchDigest {
public:
    void Add(const void* bytes, size_t n)
    {
        const auto* p = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < n; ++i) {
            m_value = (m_value ^ p[i]) * 0x100000001b3ull;
        }
    }
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        Add(&value, sizeof value);
    }
    template <typename T>
    void Add(const std::vector<T>& values)
    {
        Add(values.size());
        for (const T& v : values) {
            Add(v);
        }
    }
    void Add(const char* text) { Add(text, std::strlen(text) + 1); }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ull;
};

// The route benchmarks' grid: 225 x 225 crossings 250 m apart (100,800
// links, 361 tiles of 3 km), with the road modes' class hierarchy (every
// 16th street class 0, every 4th class 1, the others class 2; road types
// 2, 5 and 8 at 30, 20 and 10 m/s) or every link of class 0.
constexpr int32_t BENCH_GRID_SIDE = 225;
constexpr int32_t BENCH_GRID_STEP = 250;

inline roadnet::Network bench_StreetGrid(bool hierarchy)
{
    roadnet::Network model;
    model.tileSize = 3000;
    const auto add = [&](roadnet::Point a, roadnet::Point b, int32_t street) {
        roadnet::Link l;
        l.shape = {a, b};
        l.linkClass = !hierarchy || street % 16 == 0 ? 0 : street % 4 == 0 ? 1 : 2;
        l.roadType = l.linkClass == 0 ? 2 : l.linkClass == 1 ? 5 : 8;
        model.links.push_back(l);
    };
    constexpr int32_t side = BENCH_GRID_SIDE;
    constexpr int32_t step = BENCH_GRID_STEP;
    for (int32_t j = 0; j < side; ++j) {
        for (int32_t i = 0; i + 1 < side; ++i) {
            add({i * step, j * step}, {(i + 1) * step, j * step}, j);
            add({j * step, i * step}, {j * step, (i + 1) * step}, j);
        }
    }
    model.speeds = {{2, 30}, {5, 20}, {8, 10}};
    return model;
}
