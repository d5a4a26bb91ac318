// The GPS reader thread, the GPS input mode and the GPS notices.
#include "road/core/gps_reader.h"

#include "platform/gps_source.h"
#include "platform/host.h"
#include "platform/sys_serial.h"
#include "road/core/app_threads.h"
#include "road/core/core_neighbours.h"
#include "road/core/gps_parser.h"
#include "road/core/thread_clock.h"
#include "road/core/trace_log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <string>

namespace {

std::mutex inputModeLock;
int16_t gpsInputMode = GPS_MODE_INTERNAL;

// The reader mode asks the reader to suspend itself after its current line;
// a suspended reader waits until set_gps_mode releases it.
std::mutex readerLock;
// Used with readerLock and readerSuspended; the flag carries the state, and the condition just
// wakes the reader to look at it again.
std::condition_variable readerReleased;
int16_t readerMode = GPS_MODE_INTERNAL;
bool readerSuspended = false;

// True while no notice is waiting. It starts as true so that the first notice can be posted.
std::atomic<bool> noticeAcknowledged{true};

std::mutex timeLock;
time_t lastSentenceTime = 0;

// Held from stamping a line until it has been parsed, so the gate and the parser's records change
// together.
std::mutex parseLock;

std::ifstream playback;

void setReaderMode(int16_t mode)
{
    std::lock_guard<std::mutex> lock(readerLock);
    readerMode = mode;
}

void setInputMode(int16_t mode)
{
    std::lock_guard<std::mutex> lock(inputModeLock);
    gpsInputMode = mode;
}

// Stamps the last sentence time; the time it held.
time_t stampSentenceTime(time_t now)
{
    std::lock_guard<std::mutex> lock(timeLock);
    const time_t previous = lastSentenceTime;
    lastSentenceTime = now;
    return previous;
}

int readPlayback(char* buffer, int size)
{
    // Waits before anything else, so that the reader loop does not spin when the file is not open
    // or has ended.
    thread_clock().Sleep(GPS_PLAYBACK_LINE_MS);
    if (!playback.is_open()) {
        return 0;
    }
    // At most size - 2 characters, so that the line end and the terminator
    // still fit.
    playback.getline(buffer, size - 1);
    // A last line without a line end sets the end flag but not the failure flag, so it is still
    // delivered.
    if (playback.fail()) {
        if (playback.eof() || playback.bad()) {
            return 0;
        }
        // A line too long for the buffer is dropped, and the file goes on.
        playback.clear();
        // The flags must be cleared first, because a failed stream would skip nothing.
        playback.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        buffer[0] = '\0';
        return 0;
    }
    // Puts back the line feed that getline removed, since the checksum test requires one after the
    // carriage return.
    std::strcat(buffer, "\n");
    return 1;
}

} // namespace

void init_gps_mode_locks()
{
    std::lock_guard<std::mutex> lock(readerLock);
    readerSuspended = false;
}

int read_gps_sentence(char* buffer, int size)
{
    if (g_bPlayLog) {
        return readPlayback(buffer, size);
    }
    int16_t modeBefore;
    {
        // The lock is released before the read, so set_gps_mode need not wait for a line to
        // arrive.
        std::lock_guard<std::mutex> lock(readerLock);
        modeBefore = readerMode;
    }
    uint32_t length = static_cast<uint32_t>(size - 1);
    sys_SD_Read(SD_GPS_PORT, buffer, &length, -1);
    buffer[std::min(length, static_cast<uint32_t>(size - 1))] = '\0';
    // The mode from before the read decides. A switch to the external receiver during a read lets
    // that line pass, and the reader suspends itself after the next one.
    if (modeBefore == GPS_MODE_EXTERNAL) {
        std::unique_lock<std::mutex> lock(readerLock);
        // Unless the mode went back to the built-in receiver meanwhile.
        if (readerMode == GPS_MODE_EXTERNAL) {
            readerSuspended = true;
            std::printf("Internal Gps Reader suspended \n");
            std::fflush(stdout);
            // Waiting gives up readerLock, which set_gps_mode needs for the release. The condition
            // is tested again after each wake-up, so a spurious one does not let the reader go on.
            readerReleased.wait(lock, [] { return !readerSuspended; });
            std::printf("Internal Gps Reader released \n");
            std::fflush(stdout);
        }
    }
    return 1;
}

uint32_t set_gps_mode(int16_t mode)
{
    std::printf("setting gps mode from setup %hd ...\n", mode);
    if (mode == GPS_MODE_INTERNAL) {
        // The mode changes before the release below, so a reader about to suspend itself sees the
        // built-in mode and carries on.
        setReaderMode(GPS_MODE_INTERNAL);
        setInputMode(GPS_MODE_INTERNAL);
        request_gps_source(1);
        const KtxStatus result = request_gps_source(0);
        // Only the second request counts. If it fails, a suspended reader stays suspended although
        // the mode is already the built-in one, and a later successful call releases it.
        if (result == KTX_SUCCESS) {
            // Only a suspended reader is released: a release kept for a
            // reader that runs would let its next suspension pass.
            std::lock_guard<std::mutex> lock(readerLock);
            if (readerSuspended) {
                readerSuspended = false;
                readerReleased.notify_all();
            }
        }
        return result;
    }
    if (mode == GPS_MODE_EXTERNAL) {
        setReaderMode(GPS_MODE_EXTERNAL);
        setInputMode(GPS_MODE_EXTERNAL);
        return request_gps_source(1);
    }
    return KTX_SUCCESS;
}

int post_gps_notice(int32_t code)
{
    // Testing and clearing in one step keeps two threads from both posting. A refused notice is
    // not queued; the waiting one leads the GUI thread to the newest stored records.
    if (!noticeAcknowledged.exchange(false)) {
        return 1;
    }
    set_gps_status_byte(1);
    post_app_message(APP_TYPE_GPS, code);
    return 0;
}

void acknowledge_gps_notice() { noticeAcknowledged = true; }

void get_last_sentence_time(time_t* time)
{
    std::lock_guard<std::mutex> lock(timeLock);
    *time = lastSentenceTime;
}

int close_gps_port() { return -1; }

void* gps_reader_thread(void*)
{
    std::printf("thread gpsreader %d\n", static_cast<int>(getpid()));
    reset_gps_state();
    noticeAcknowledged = true;
    {
        std::lock_guard<std::mutex> lock(readerLock);
        readerSuspended = false;
    }
    // Counts the thread's start as a sentence, so a first line within 10 seconds opens the gate.
    stampSentenceTime(thread_clock().Time());

    if (g_bPlayLog) {
        std::string folder;
        GetLogFolder("PLAYLOG", "Path", folder);
        playback.close();
        // Closing a stream that is not open sets its failure flag, which is removed here before
        // the file is opened.
        playback.clear();
        playback.open(host_Path((folder + "log.txt").c_str()));
        thread_clock().Sleep(GPS_PLAYBACK_START_MS);
    }

    char buffer[GPS_LINE_SIZE];
    // The flag is looked at between lines, so a reader that is waiting or suspended ends only
    // after read_gps_sentence returns.
    while (g_bRunFlag) {
        std::memset(buffer, 0, sizeof buffer);
        if (read_gps_sentence(buffer, sizeof buffer) != 1 || !nmea_checksum_ok(buffer)) {
            continue;
        }
        std::lock_guard<std::mutex> lock(parseLock);
        const time_t now = thread_clock().Time();
        const time_t previous = stampSentenceTime(now);
        // After a gap of 9 seconds the gate is opened; after 10 or more it keeps the value the
        // last GSA gave it.
        if (static_cast<double>(now - previous) < GPS_GATE_SECONDS) {
            set_acceptance_gate(1);
        }
        parse_gps_sentence(buffer);
    }
    playback.close();
    g_GpsLog.Close();
    return nullptr;
}
