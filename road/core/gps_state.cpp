// The GPS state records behind their copy functions.
#include "road/core/gps_state.h"

#include <atomic>
#include <bit>
#include <mutex>

namespace {

// Each record has its own lock and is copied whole, so its fields belong together. Two records
// fetched one after the other may come from different fixes.
std::mutex signalLock;
GPSSIGNAL currentSignal{};
std::mutex satellitesLock;
GPSSATELLITE currentSatellites{};
std::mutex motionLock;
GPSMOTION currentMotion{};
// Starts as 1, so GSV sentences are parsed before any notice has set it.
std::atomic<uint8_t> satelliteFlag{1};

} // namespace

void get_gps_signal(GPSSIGNAL* signal)
{
    std::lock_guard<std::mutex> lock(signalLock);
    *signal = currentSignal;
}

void set_gps_signal(const GPSSIGNAL* signal)
{
    std::lock_guard<std::mutex> lock(signalLock);
    currentSignal = *signal;
}

// Changes the one field in place; fetching and storing the whole record could overwrite a newer
// signal.
void set_gps_altitude(int32_t altitude)
{
    std::lock_guard<std::mutex> lock(signalLock);
    currentSignal.altitude = altitude;
}

void set_gps_variation(float variation, int32_t valid, char direction)
{
    // One lock covers the three values, so no reader sees a variation with another one's
    // direction.
    std::lock_guard<std::mutex> lock(signalLock);
    currentSignal.variation = variation;
    currentSignal.variationValid = valid;
    currentSignal.variationDirection = direction;
}

void get_gps_satellites(GPSSATELLITE* satellites)
{
    std::lock_guard<std::mutex> lock(satellitesLock);
    *satellites = currentSatellites;
}

void set_gps_satellites(const GPSSATELLITE* satellites)
{
    std::lock_guard<std::mutex> lock(satellitesLock);
    currentSatellites = *satellites;
}

void get_gps_motion(GPSMOTION* motion)
{
    std::lock_guard<std::mutex> lock(motionLock);
    *motion = currentMotion;
}

void set_gps_motion(const GPSMOTION* motion)
{
    std::lock_guard<std::mutex> lock(motionLock);
    currentMotion = *motion;
}

uint8_t get_gps_status_byte() { return satelliteFlag; }

void set_gps_status_byte(uint8_t flag) { satelliteFlag = flag; }

// The integer field holds the bits of a float, not a number: 1.0 km/h is stored as 1065353216.
// Read and write it through these two functions.
float motion_speed(const GPSMOTION& motion) { return std::bit_cast<float>(motion.speed); }

void set_motion_speed(GPSMOTION& motion, float kmh) { motion.speed = std::bit_cast<int32_t>(kmh); }
