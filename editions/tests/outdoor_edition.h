// The outdoor edition a test binary links (K5_EDITION_HIKE 0 for ski, 1 for
// hiking): each case of a shared table holds both editions' results and the
// binary checks its own.
#pragma once

#include <string>

constexpr bool kHiking = K5_EDITION_HIKE == 1;

template <class T>
constexpr T Edition(T ski, T hike)
{
    return kHiking ? hike : ski;
}

inline std::string EditionName() { return kHiking ? "hike" : "ski"; }
inline std::string EditionReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }
