// The GPS port as the input task reads it: the lines of the input written
// to the sandbox's serial port (a pseudo-terminal in line mode) and read,
// checked, decoded and timed out by the input task's own cycle, with a
// second of the task clock between lines; the output task then carries the
// data on. An empty line stands for 15 seconds of silence.
#include "backend/nmea_page.h"
#include "backend/tests/nmea_task_objects.h"
#include "backend/txi_input.h"
#include "backend/txo_output.h"
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/sys_serial.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Longer than a read of the task (120 bytes), far shorter than the line
// buffer of the terminal.
constexpr size_t kLongestLine = 200;
constexpr uint32_t kTicksPerLine = 100;

struct Port {
    int master = -1;    // the receiver's side
    int terminal = -1;  // a second descriptor of the task's side, to count what waits
};

// The task layer's objects the two tasks use, once for the process.
Port& port()
{
    static Port opened = [] {
        // The tasks report their start on stdout; the fuzzer's own output
        // goes to stderr.
        fuzz_Require(std::freopen("/dev/null", "w", stdout) != nullptr, "stdout cannot be silenced");
        const std::string& root = fuzz_Sandbox();
        Port p;
        p.master = sandbox_OpenSerialPort(root);
        fuzz_Require(p.master >= 0 && fcntl(p.master, F_SETFL, fcntl(p.master, F_GETFL) | O_NONBLOCK) == 0,
                     "no pseudo-terminal for the serial port");
        fuzz_Require(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS) == 0, "the serial port does not open");
        p.terminal = open(host_Path("/dev/ttySAC1").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        fuzz_Require(p.terminal >= 0, "the serial port cannot be watched");
        fuzz_Require(CreateNmeaTaskObjects() == KTX_SUCCESS, "the tasks' objects cannot be created");
        return p;
    }();
    return opened;
}

int waiting(const Port& p)
{
    int count = 0;
    ioctl(p.terminal, FIONREAD, &count);
    return count;
}

// Writes the line to the receiver's side. A write the terminal takes only
// in part (a signal, or its buffer full) goes on once the task has read.
void send(const Port& p, const std::string& line, TxiTask* input)
{
    FuzzSteps steps("the serial port takes no more", 1000);
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = write(p.master, line.data() + sent, line.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            std::fprintf(stderr, "fuzz: serial port write: %s\n", std::strerror(errno));
        }
        steps();
        txi_Cycle(input);
    }
}

uint32_t takeEvents()
{
    uint32_t flags = 0;
    Retrieve_Event(KTX_EV_NMEA, 0xFFFFFFFFu, &flags, 0);
    return flags;
}

void drainAlarms()
{
    KtxAlarmMessage message{};
    while (Receive_From_Queue(KTX_Q_ALARM, &message, 0) == KTX_SUCCESS) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Port& p = port();
    FuzzInput guard;
    TxiTask input{};
    TxoTask output{};
    // Both tasks start afresh; their start-up semaphores are taken back.
    txi_Start(&input, TXI_ARGUMENT_GPS);
    txo_Start(&output);
    Obtain_Semaphore(KTX_SEM_EI1_INT, 0);
    Obtain_Semaphore(KTX_SEM_EO_INIT, 0);
    Set_Event(KTX_EV_GPS_SRC, GPS_SRC_ON);
    for (const std::string& line : fuzz_Lines(data, size, kLongestLine)) {
        if (line == "\n") {
            host_AdvanceClock(TXI_TIMEOUT);
        }
        send(p, line, &input);
        do {
            txi_Cycle(&input);
        } while (waiting(p) > 0);
        host_AdvanceClock(kTicksPerLine);
        Set_Event(KTX_EV_NMEA, takeEvents() | NMEA_EV_SENSOR_INPUT);
        txo_Cycle(&output);
        drainAlarms();
    }
    Reset_Events(KTX_EV_GPS_SRC);
    return 0;
}
