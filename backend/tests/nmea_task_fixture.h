// A sandbox with the GPS serial port, the task layer's objects the input
// and output tasks use and the two tasks started; the test turns their loops
// one cycle at a time.
#pragma once

#include "backend/nmea_page.h"
#include "backend/tests/nmea_task_objects.h"
#include "backend/txi_input.h"
#include "backend/txo_output.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_serial.h"
#include "tools/sandbox/sandbox_test.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class NmeaTasks : public SandboxTest {
protected:
    void SetUp() override
    {
        // A fatal code ends the process with status 0 through the halt
        // screen: a halt inside a test must fail it.
        static const bool guarded = std::atexit(FailIfRunning) == 0 && host_AtEndProcess(FailIfRunning) == 0;
        ASSERT_TRUE(guarded);
        SandboxTest::SetUp();
        ASSERT_GE(OpenSerialPort(), 0);
        ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
        // A second descriptor of the port's terminal side counts what waits to be read.
        terminal_ = open(Path("/dev/ttySAC1").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(terminal_, 0);
        ASSERT_EQ(CreateNmeaTaskObjects(), KTX_SUCCESS);
        running = true;
    }

    void TearDown() override
    {
        running = false;
        if (terminal_ >= 0) {
            close(terminal_);
        }
        sys_SD_Close(SD_GPS_PORT);
        SandboxTest::TearDown();
    }

    // Starts both tasks as their bodies do.
    void StartTasks()
    {
        txi_Start(&input_, TXI_ARGUMENT_GPS);
        txo_Start(&output_);
    }

    // Starts the tasks with the GPS on and carries one sentence through to
    // the back end's database.
    void StartWith(const std::string& sentence)
    {
        StartTasks();
        GpsOn();
        host_AdvanceClock(TXI_EVENT_INTERVAL + 1);
        Feed(sentence);
        Output(TakeEvents());
    }

    // Writes text to the port and lets the input task read every line it
    // brought (one read a line; a line of more than 120 bytes is one read).
    void Feed(const std::string& text)
    {
        ASSERT_EQ(write(serialMaster_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        txi_Cycle(&input_);
        while (Waiting() > 0) {
            txi_Cycle(&input_);
        }
    }

    // Feeds text line by line, as a receiver sends it.
    void FeedLines(const std::string& text)
    {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            end = end == std::string::npos ? text.size() : end + 1;
            Feed(text.substr(start, end - start));
            start = end;
        }
    }

    int Waiting() const
    {
        int count = 0;
        ioctl(terminal_, FIONREAD, &count);
        return count;
    }

    void GpsOn() { Set_Event(KTX_EV_GPS_SRC, GPS_SRC_ON); }

    // One turn of the output task with these NMEA_EV bits; the sensor-input
    // bit, which no record watches, wakes it without other effect.
    void Output(uint32_t events = NMEA_EV_SENSOR_INPUT)
    {
        Set_Event(KTX_EV_NMEA, events);
        txo_Cycle(&output_);
    }

    // Takes the NMEA_EV bits raised so far.
    uint32_t TakeEvents()
    {
        uint32_t flags = 0;
        Retrieve_Event(KTX_EV_NMEA, 0xFFFFFFFFu, &flags, 0);
        return flags;
    }

    std::vector<KtxAlarmMessage> Alarms()
    {
        std::vector<KtxAlarmMessage> alarms;
        KtxAlarmMessage message{};
        while (Receive_From_Queue(KTX_Q_ALARM, &message, 0) == KTX_SUCCESS) {
            alarms.push_back(message);
        }
        return alarms;
    }

    static NmeaDatabasePage& Page(int index) { return *nmea_PageData(index); }
    static NmeaDatabase& Input() { return Page(KTX_PAGE_NMEA_INPUT1).nmea; }
    static NmeaDatabase& Backend() { return Page(KTX_PAGE_NMEA_BKEND_DB).nmea; }

    TxiTask input_{};
    TxoTask output_{};
    int terminal_ = -1;

private:
    static inline std::atomic<bool> running{false};

    static void FailIfRunning()
    {
        if (running) {
            std::fprintf(stderr, "halted inside a test: %s\n", sandbox_ReadFile(host_Path("/dev/tty0")).c_str());
            std::_Exit(1);
        }
    }
};
