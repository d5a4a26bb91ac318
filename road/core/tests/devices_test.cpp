/*
 * Tests the device calls for backlight, panel, battery, keypad, serial port, frame buffer, halt
 * and semaphores. Most run against a sandbox: a test prepares a device's file, makes the call, and
 * compares the result code and what the file then holds. Where order or timing matters, a FIFO
 * replaces the file, so that the test can look at other files while the writer is at a known step.
 * The semaphore test uses the kernel's real semaphores, and the halt test runs in a child process.
 */
#include "road/core/devices.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// These are the paths as the device has them. Read and Write take them as they stand, while the
// tests' direct system and filesystem calls need Path around them to reach the sandbox's file.
constexpr const char* kMaxLevel = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/maxbacklightlevel";
constexpr const char* kLevelTable = "/sys/devices/platform/s3c2410-lcd/lcd-ctrl/backlightlevels";
constexpr const char* kBrightness = "/sys/class/backlight/nav-bl/brightness";
constexpr const char* kBacklightPower = "/sys/class/backlight/nav-bl/power";
constexpr const char* kPanel = "/sys/devices/platform/s3c2410-lcd/power/state";
constexpr const char* kKeyAttributes = "/sys/devices/platform/keyboard/keyattr";
constexpr const char* kReleaseTime = "/sys/devices/platform/keyboard/release";

class RoadDevices : public SandboxTest {
protected:
    // Battery, keypad and GPS port stay open across tests unless closed here, and a second open of
    // the battery or keypad fails. Results are ignored, since a test may not have opened all
    // three.
    void TearDown() override
    {
        sys_Battery_Close();
        sys_KB_Close();
        sys_SD_Close(SD_GPS_PORT);
        SandboxTest::TearDown();
    }
    // Replaces a file of the sandbox by a FIFO: a writer's open waits until
    // the test opens it for reading.
    void MakeFifo(const char* absolute)
    {
        // mkfifo fails if the name exists, so the file goes first. A failed assertion here leaves
        // only this helper; the test calling it goes on.
        unlink(Path(absolute).c_str());
        ASSERT_EQ(mkfifo(Path(absolute).c_str(), 0600), 0);
    }
    // Waits until something opens the FIFO for writing, runs atOpen and
    // returns what is written until the writer closes it.
    std::string ReadFifo(const char* absolute, const std::function<void()>& atOpen)
    {
        // Opening a FIFO for reading waits for a writer just as the writer waits for a reader, so
        // the writer has to run on another thread. The read loop ends when the writer closes its
        // end and read returns 0.
        int fd = open(Path(absolute).c_str(), O_RDONLY);
        atOpen();
        std::string text;
        char chunk[256];
        for (ssize_t got; fd >= 0 && (got = read(fd, chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<size_t>(got));
        }
        if (fd >= 0) {
            close(fd);
        }
        return text;
    }
};

// ---- Backlight ----

TEST_F(RoadDevices, BacklightLevelsSelectTheDefaultDriverValues)
{
    // The chosen value goes into entry 1 of the driver's table, and writing 1 to the brightness
    // then selects that entry. The driver's maximum limits the level, not the value: with a
    // maximum of 5, level 7 is treated as level 5 and gives 36, while level 4 stays below it and
    // gives 25. Levels past 9 give the value of level 9, also for the largest unsigned number.
    struct Case {
        const char* maximum;
        unsigned int level;
        const char* entry;
    } cases[] = {
        {"150\n", 3, "1, 15"},
        {"150\n", 0, "1, 0"},
        {"150\n", 9, "1, 150"},
        {"150\n", 10, "1, 150"},  // past the table: its brightest level
        {"150\n", 12, "1, 150"},
        {"150\n", 0xFFFFFFFFu, "1, 150"},
        {"5\n", 7, "1, 36"},  // limited by the driver's highest value
        {"5\n", 5, "1, 36"},
        {"5\n", 4, "1, 25"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write(kMaxLevel, c.maximum));
        // Starting from 0 shows that the 1 read below was written by this call.
        ASSERT_TRUE(Write(kBrightness, "0\n"));
        EXPECT_EQ(set_backlight_level(c.level), 0) << c.level;
        EXPECT_EQ(Read(kLevelTable), c.entry) << c.maximum << " " << c.level;
        EXPECT_EQ(Read(kBrightness), "1") << c.level;
    }

    int maximum = -1;
    ASSERT_TRUE(Write(kMaxLevel, "150\n"));
    EXPECT_EQ(sys_Get_Max_LCD_BacklightValue(&maximum), 0);
    EXPECT_EQ(maximum, 150);
    // Text that is not a number gives an error and leaves the caller's variable at the 150 read
    // before.
    ASSERT_TRUE(Write(kMaxLevel, "bright\n"));
    EXPECT_EQ(sys_Get_Max_LCD_BacklightValue(&maximum), SYS_ERR_BACKLIGHT);
    EXPECT_EQ(maximum, 150);

    // Without the highest value nothing is written.
    ASSERT_TRUE(Write(kLevelTable, ""));
    EXPECT_EQ(set_backlight_level(3), SYS_ERR_BACKLIGHT);
    EXPECT_EQ(Read(kLevelTable), "");
    ASSERT_TRUE(Write(kMaxLevel, "150\n"));
    // With the brightness file gone the call fails, but the table already holds "1, 15": the table
    // is written before the entry is selected.
    std::filesystem::remove_all(Path("/sys/class/backlight/nav-bl"));
    EXPECT_EQ(set_backlight_level(3), SYS_ERR_BACKLIGHT);
    EXPECT_EQ(Read(kLevelTable), "1, 15");
}

TEST_F(RoadDevices, TheLcdGoesOffAfterItsBacklightAndOnBeforeIt)
{
    // Off: the backlight is already off when the panel's state is written.
    ASSERT_TRUE(Write(kBacklightPower, "0\n"));
    MakeFifo(kPanel);
    int result = -1;
    // The call needs its own thread, because its open of the panel's FIFO waits until ReadFifo
    // opens the other end. In both files 1 means off and 0 means on, so a backlight already at 1
    // at that moment proves the order.
    std::thread off([&] { result = sys_LCD_On_Off(0); });
    std::string backlightAtPanel;
    const std::string panel = ReadFifo(kPanel, [&] { backlightAtPanel = Read(kBacklightPower); });
    off.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(panel, "1");
    EXPECT_EQ(backlightAtPanel, "1");

    // On: the panel first, 10 ms later the backlight.
    unlink(Path(kPanel).c_str());
    // The panel becomes a plain file again, set to off, and the FIFO moves to the backlight, which
    // is now the second step.
    ASSERT_TRUE(Write(kPanel, "1\n"));
    MakeFifo(kBacklightPower);
    result = -1;
    // Taken before the thread starts, so the thread's start can only lengthen the measured time
    // and a pause of 10 ms always passes the check.
    const auto start = Clock::now();
    std::thread on([&] { result = sys_LCD_On_Off(1); });
    std::string panelAtBacklight;
    Clock::time_point backlightWritten;
    const std::string backlight = ReadFifo(kBacklightPower, [&] {
        backlightWritten = Clock::now();
        panelAtBacklight = Read(kPanel);
    });
    on.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(backlight, "0");
    EXPECT_EQ(panelAtBacklight, "0");
    EXPECT_GE(backlightWritten - start, std::chrono::milliseconds(10));

    unlink(Path(kBacklightPower).c_str());
    ASSERT_TRUE(Write(kBacklightPower, "0\n"));
    std::filesystem::remove_all(Path("/sys/devices/platform/s3c2410-lcd/power"));
    EXPECT_EQ(sys_LCD_On_Off(0), SYS_ERR_LCD);
}

// ---- Battery ----

TEST_F(RoadDevices, BatteryLevelsAndStatuses)
{
    // 99 is not a level any row expects, so finding it afterwards shows that the call did not
    // touch the variable.
    int32_t level = 99;
    EXPECT_EQ(battery_get_level(&level), SYS_ERR_BATTERY_STATUS);
    EXPECT_EQ(level, 99);
    ASSERT_EQ(sys_Battery_Open(), 0);
    EXPECT_EQ(sys_Battery_Open(), SYS_ERR_BATTERY);

    // With status 2 the level follows from the voltage: 3300 gives 0, 3500 gives 1 and 3930 gives
    // 5. A negative status is stored as the level instead; -8 still counts as success, while -3 is
    // stored and reported as an error too.
    struct Case {
        const char* battery;  // status, voltage, audio
        int32_t level;
        int result;
    } cases[] = {
        {"2 3500 1", 1, 0},
        {"2 3300 1", 0, 0},
        {"2 3930 1", 5, 0},
        {"-8 3500 1", -8, 0},  // the device's own statuses pass through
        {"-3 3500 1", -3, SYS_ERR_BATTERY_STATUS},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write("/dev/battery", c.battery));
        level = 99;
        EXPECT_EQ(battery_get_level(&level), c.result) << c.battery;
        EXPECT_EQ(level, c.level) << c.battery;
    }
    // A device that cannot answer leaves the level as it was.
    ASSERT_TRUE(Write("/dev/battery", "garbled"));
    level = 99;
    EXPECT_EQ(battery_get_level(&level), SYS_ERR_BATTERY_STATUS);
    EXPECT_EQ(level, 99);
}

TEST_F(RoadDevices, TheSandboxHasASoundDeviceConnected)
{
    int32_t connected = -1;
    EXPECT_NE(sys_Get_AudioDevice_Connected(&connected), 0);  // the battery device is not open
    ASSERT_EQ(sys_Battery_Open(), 0);
    EXPECT_EQ(sys_Get_AudioDevice_Connected(&connected), 0);
    EXPECT_EQ(connected, 1);
}

// ---- Keypad ----

input_event Event(uint16_t type, uint16_t code, int32_t value)
{
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

// Writes the events into the keypad's FIFO at once, as the device sends them.
bool SendToKeypad(const std::string& fifo, const std::vector<input_event>& events)
{
    // Opened this way, a FIFO without a reader fails at once instead of waiting, so the keypad
    // must be open before events are sent. The events stay in the FIFO after this end is closed,
    // as long as the reader keeps its own end open.
    int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    const ssize_t size = static_cast<ssize_t>(events.size() * sizeof(input_event));
    const bool sent = fd >= 0 && write(fd, events.data(), static_cast<size_t>(size)) == size;
    if (fd >= 0) {
        close(fd);
    }
    return sent;
}

TEST_F(RoadDevices, TheKeyTableHoldsTheKeysTheKeypadReports)
{
    // The table starts full of sevens, so the zeros expected next show that even the failing call
    // clears it.
    std::vector<int> table(KB_AVAILABLE_KEYS, 7);
    EXPECT_EQ(sys_KB_GetAvailKeys(table.data()), SYS_ERR_KEYPAD);
    EXPECT_EQ(table, std::vector<int>(KB_AVAILABLE_KEYS, 0));

    ASSERT_EQ(sys_KB_Open(), 0);
    EXPECT_EQ(sys_KB_Open(), SYS_ERR_KEYPAD);
    ASSERT_EQ(sys_KB_GetAvailKeys(table.data()), 0);
    std::vector<int> expected(KB_AVAILABLE_KEYS, 0);
    // The table is indexed by key code: a key the keypad has holds its own code, and the other
    // entries hold 0.
    for (uint8_t key : KB_KEYPAD_KEYS) {
        expected[key] = key;
    }
    EXPECT_EQ(table, expected);
}

TEST_F(RoadDevices, SingleKeyRepeatSetUp)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    // The line written is "key,delay,interval". If delay and interval are both above 0, the delay
    // is raised to the release time and the interval to 30: 100 and 10 with a release time of 200
    // become 200 and 30. Without a release-time file 200 is used and a message is printed. A key
    // that is not on the keypad is refused before anything is written.
    struct Case {
        int key;
        unsigned int delay;
        unsigned int interval;
        const char* release;  // null: no release-time file
        int result;
        const char* written;
        const char* printed;
    } cases[] = {
        {KEY_ENTER, 100, 10, "200\n", 0, "28,200,30", ""},
        {KEY_ENTER, 0, 0, "200\n", 0, "28,0,0", ""},
        {KEY_ENTER, 100, 0, "200\n", 0, "28,100,0", ""},  // one of them 0: both as given
        {KEY_KP8, 300, 60, "200\n", 0, "72,300,60", ""},
        {KEY_KP8, 300, 29, "350\n", 0, "72,350,30", ""},
        {KEY_KP8, 100, 10, nullptr, 0, "72,200,30",
         "ReadReleaseTime open(/sys/devices/platform/keyboard/release) error\n"},
        {KEY_A, 300, 60, "200\n", SYS_ERR_KEYPAD, "", ""},  // not on the keypad
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the refused key's row cannot pass or fail on the line of the
        // row before.
        ASSERT_TRUE(Write(kKeyAttributes, ""));
        if (c.release) {
            ASSERT_TRUE(Write(kReleaseTime, c.release));
        } else {
            unlink(Path(kReleaseTime).c_str());
        }
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(sys_KB_SingleKeySetup(c.key, c.delay, c.interval), c.result) << c.written;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed) << c.written;
        EXPECT_EQ(Read(kKeyAttributes), c.written);
    }
    std::filesystem::remove(Path(kKeyAttributes));
    // A directory in the file's place makes opening it for writing fail, so the key is valid but
    // its setting cannot be stored.
    std::filesystem::create_directory(Path(kKeyAttributes));
    EXPECT_EQ(sys_KB_SingleKeySetup(KEY_ENTER, 0, 0), SYS_ERR_KEYPAD);
}

TEST_F(RoadDevices, TheKeymapGivesEveryListedKeyTheSameRepeat)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    // Each key's line is written and closed on its own: the FIFO keeps them all.
    MakeFifo(kKeyAttributes);
    // A non-blocking open for reading succeeds without a writer, and from then on the keypad
    // code's opens find a reader and do not wait. This end stays open for the whole test, so the
    // lines survive each close by the writer.
    int reader = open(Path(kKeyAttributes).c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto written = [&] {
        std::string text;
        char chunk[512];
        // The loop ends when the FIFO is empty, whether read reports the end or that nothing is
        // ready. The calls run on this thread, so their lines are complete by then.
        for (ssize_t got; (got = read(reader, chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<size_t>(got));
        }
        return text;
    };
    // The call takes the interval before the delay, but the line has the delay first: 60 and 300
    // give "78,300,60". The lines have no separator, so "78,0,028,0,0" is "78,0,0" followed by
    // "28,0,0". The key list ends at -1, and a list holding only that writes nothing and still
    // succeeds.
    struct Case {
        unsigned int interval;
        unsigned int delay;
        std::vector<int> keys;
        const char* lines;
    } cases[] = {
        // The start-up: no repeat, then the repeating keys.
        {0, 0, {KEY_KPPLUS, KEY_ENTER, -1}, "78,0,028,0,0"},
        {60, 300, {KEY_KPPLUS, KEY_KPMINUS, KEY_KP6, -1}, "78,300,6074,300,6077,300,60"},
        // A key the keypad lacks is passed over.
        {240, 300, {KEY_KP8, KEY_A, KEY_KP2, -1}, "72,300,24080,300,240"},
        {60, 300, {-1}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keypad_set_keymap(c.interval, c.delay, c.keys.data()), 0) << c.lines;
        EXPECT_EQ(written(), c.lines);
    }
    close(reader);
}

TEST_F(RoadDevices, KeyEventsSkipTheSynchronisation)
{
    KbKeyRecord key{};
    EXPECT_EQ(sys_KB_Read_Char(&key, 0), SYS_ERR_KEYPAD);
    ASSERT_EQ(sys_KB_Open(), 0);
    // A press, an automatic repeat and a release, each followed by a synchronisation.
    const input_event sync = Event(EV_SYN, SYN_REPORT, 0);
    ASSERT_TRUE(SendToKeypad(Path("/dev/keypad"), {Event(EV_KEY, KEY_ENTER, 1), sync, Event(EV_KEY, KEY_ENTER, 2),
                                                   sync, Event(EV_KEY, KEY_ENTER, 0), sync}));
    // The event values 1 for a press and 2 for a repeat both count as not released; only 0 gives
    // released 1. Each read must step over the synchronisation left by the key before it.
    for (int32_t released : {0, 0, 1}) {
        // Reset before each read, so that a record left from the last key cannot satisfy the
        // checks.
        key = KbKeyRecord{0, -1};
        ASSERT_EQ(sys_KB_Read_Char(&key, 1000), 0);
        EXPECT_EQ(key.code, KEY_ENTER);
        EXPECT_EQ(key.released, released);
    }
    const auto start = Clock::now();
    // Only the last synchronisation is left, and it must not end the wait: the call runs to its
    // time-out as if nothing had arrived.
    EXPECT_EQ(sys_KB_Read_Char(&key, 50), SYS_ERR_TIMEOUT);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(45));
}

// ---- Serial ports ----

TEST_F(RoadDevices, SerialPortsAndTheirSpeeds)
{
    EXPECT_EQ(sys_SD_Open(3, SD_GPS_PARAMETERS), SYS_ERR_SERIAL);
    EXPECT_EQ(sys_SD_Write(2, "x", 1), SYS_ERR_SERIAL);
    // Goes in as the size of the buffer and comes back as the number of bytes received, so it has
    // to be set before each read.
    uint32_t length = 4;
    char buffer[4];
    EXPECT_EQ(sys_SD_Read(2, buffer, &length, 0), SYS_ERR_SERIAL);

    const int other = OpenSerialPort();
    ASSERT_GE(other, 0);
    SdSerialParameters parameters = SD_GPS_PARAMETERS;
    // A request for 2400 baud leaves the terminal at 4800, as the check below shows.
    parameters.baud = 2400;
    ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, parameters), 0);
    // Speed settings belong to the terminal and not to a descriptor, so a second open can read
    // what the port's open has set. O_NOCTTY keeps the terminal from becoming the test's
    // controlling one.
    int terminal = open(Path("/dev/ttySAC1").c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(terminal, &settings), 0);
    close(terminal);
    EXPECT_EQ(cfgetospeed(&settings), speed_t(B4800));

    // The 13 bytes include the carriage return and line feed, which must reach the other end
    // unchanged. The zeroed 32-byte array leaves the received text terminated for the string
    // comparison.
    EXPECT_EQ(sys_SD_Write(SD_GPS_PORT, "$PSRF100*00\r\n", 13), 0);
    char received[32] = {};
    EXPECT_EQ(read(other, received, sizeof received), 13);
    EXPECT_STREQ(received, "$PSRF100*00\r\n");
}

TEST_F(RoadDevices, SerialReadsEndAtTheTerminatorTheTimeOutOrAFullBuffer)
{
    const int other = OpenSerialPort();
    ASSERT_GE(other, 0);
    ASSERT_EQ(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS), 0);
    // The terminator is stored and counted: 39 letters and a line feed give 40. A time-out still
    // hands over what came, as with the 10 bytes that lack a semicolon. Without a terminator
    // within 85 bytes the read stops as full and the rest stays behind. With the terminator off,
    // the 16-byte buffer fills before the line feed is reached.
    struct Case {
        uint8_t terminatorOn;
        char terminator;
        uint32_t size;
        std::string sent;
        int result;
        uint32_t length;
    } cases[] = {
        {1, '\n', 85, "", SYS_ERR_SERIAL_TIMEOUT, 0},
        {1, '\n', 85, std::string(39, 'A') + "\n", 0, 40},
        // The terminal ends the line at its line feed; the port waits for its terminator.
        {1, ';', 85, "123456789\n", SYS_ERR_SERIAL_TIMEOUT, 10},
        {1, '\n', 85, std::string(100, 'B') + "\n", SYS_ERR_SERIAL_FULL, 85},
        {0, '\n', 16, "0123456789ABCDEF\nGHIJ", SYS_ERR_SERIAL_FULL, 16},
    };
    for (const Case& c : cases) {
        SdSerialParameters parameters = SD_GPS_PARAMETERS;
        parameters.endOfLineEnabled = c.terminatorOn;
        parameters.endOfLine = c.terminator;
        ASSERT_EQ(sys_Set_SD_Serial_Parameters(SD_GPS_PORT, parameters), 0);  // empties the port too
        ASSERT_EQ(write(other, c.sent.data(), c.sent.size()), static_cast<ssize_t>(c.sent.size()));
        std::vector<char> buffer(c.size + 1, '\0');
        // Reset for each row, because the last read replaced it with its own count.
        uint32_t length = c.size;
        EXPECT_EQ(sys_SD_Read(SD_GPS_PORT, buffer.data(), &length, 200), c.result) << c.sent;
        EXPECT_EQ(length, c.length) << c.sent;
        EXPECT_EQ(std::string(buffer.data(), length), c.sent.substr(0, c.length));
    }
}

// ---- Frame buffer, halt and semaphores ----

TEST_F(RoadDevices, AFullScreenCopy)
{
    ASSERT_EQ(Smartcpy_Init(), 0);
    std::vector<uint16_t> screen(240 * 320);
    for (size_t i = 0; i < screen.size(); ++i) {
        // The values step by 37 modulo 65536 and repeat only after 65536 pixels, so a row that is
        // shifted, swapped or left out changes the comparison.
        screen[i] = static_cast<uint16_t>(i * 37 + 5);
    }
    // The corners are inclusive, so 239 and 319 cover all 240 by 320 pixels. 480 is the length in
    // bytes of a row of 240 pixels at 2 bytes each.
    SmartcpyRequest request{0, 0, 239, 319, 480, screen.data(), 0, 0};
    EXPECT_EQ(_Smartcpy_Copy(&request), 0);
    EXPECT_EQ(Read("/dev/fb"), std::string(reinterpret_cast<const char*>(screen.data()), screen.size() * 2));
}

TEST(RoadPower, HaltEndsTheProgramWithoutTouchingTheHost)
{
    // The call runs in a child process, so ending the program does not end the tests. The text is
    // matched against the child's error output.
    EXPECT_EXIT(system_halt(), ::testing::ExitedWithCode(0), "the device would halt");
}

TEST(RoadSemaphores, LocksAreUndoneWhenTheProcessEnds)
{
    int set = semget(IPC_PRIVATE, 1, IPC_CREAT | 0600);
    ASSERT_GE(set, 0);
    // The semaphore holds 1 when free and 0 when locked.
    ASSERT_EQ(semctl(set, 0, SETVAL, 1), 0);
    EXPECT_EQ(sem_lock(set), 0);
    EXPECT_EQ(semctl(set, 0, GETVAL), 0);
    EXPECT_EQ(sem_unlock(set), 0);
    EXPECT_EQ(semctl(set, 0, GETVAL), 1);

    // A process that ends holding the lock gives it back.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves without unlocking, and _exit skips the cleanup of the test state it
        // copied from its parent. The kernel takes back the lock's change when the process ends,
        // so the parent finds 1 again after waiting for it.
        _exit(sem_lock(set) == 0 && semctl(set, 0, GETVAL) == 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(semctl(set, 0, GETVAL), 1);

    // A semaphore set outlives the processes that use it, so it has to be removed by hand.
    // Afterwards both calls return -1 for the missing set instead of waiting.
    semctl(set, 0, IPC_RMID);
    EXPECT_EQ(sem_lock(set), -1);
    EXPECT_EQ(sem_unlock(set), -1);
}

} // namespace
