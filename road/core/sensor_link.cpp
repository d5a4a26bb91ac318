// The sensor thread and the sensor readings.
#include "road/core/sensor_link.h"

#include "platform/host.h"
#include "platform/sys_serial.h"
#include "road/core/app_threads.h"

#include <sys/ipc.h>
#include <sys/msg.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Stays -1 until sensor_thread has created the queue; msgsnd on -1 fails at once.
std::atomic<int> sensorQueue{-1};

// Guards readings and compassHeading, which the sensor thread writes and other threads copy out.
std::mutex sensorLock;
SensorBlock readings{};
SENSOR_HEADING compassHeading{};

// The length of a sentence start such as "$HCHDM,".
constexpr int kHeadingSkip = 7;
constexpr int kSensorReadTimeoutMs = 1;
constexpr double kFullCircle = 360.0;

void writePort(const char* text) { sys_SD_Write(SENSOR_PORT, text, static_cast<uint32_t>(std::strlen(text))); }

// The start-up commands: the four sensor rates, then both log requests.
void sendStartCommands()
{
    static constexpr int32_t kRates[SB_FREQUENCIES][2] = {{0, 50}, {1, 0}, {2, 1000}, {3, 0}};
    char text[SB_SENTENCE_BUFFER];
    // A pair that cannot be encoded is left out and the remaining commands still go out.
    for (const auto& rate : kRates) {
        if (sb_EncodeHDF(text, rate[0], rate[1]) == KTX_SUCCESS) {
            writePort(text);
        }
    }
    for (int32_t mode : {0, 1}) {
        if (sb_EncodeMDR(text, mode) == KTX_SUCCESS) {
            writePort(text);
        }
    }
}

// The command of a queued message into a cleared buffer; an empty text for
// a kind without one, or one the library cannot encode.
void buildCommand(const SENSOR_MESSAGE& message, char* text)
{
    // A kind without a command keeps this success, and the caller's cleared buffer then serves as
    // the empty text.
    KtxStatus result = KTX_SUCCESS;
    switch (message.kind) {
    case SENSOR_SET_MODE: result = sb_EncodeHDA(text, message.value, 0); break;
    case SENSOR_LOG_REQUEST_0: result = sb_EncodeMDR(text, 0); break;
    case SENSOR_LOG_REQUEST_1: result = sb_EncodeMDR(text, 1); break;
    case SENSOR_CALIBRATION_1: result = sb_EncodeCOC(text, 0); break;
    case SENSOR_CALIBRATION_2: result = sb_EncodeCOC(text, 1); break;
    case SENSOR_CALIBRATION_END: result = sb_EncodeCOC(text, 2); break;
    default: break;  // the stored texts of kinds 5 and 6 are not known: nothing
    }
    // Emptying the text makes writePort send zero bytes instead of the remains of a failed
    // encoding.
    if (result != KTX_SUCCESS) {
        text[0] = '\0';
    }
}

// Decodes one line of the board and posts its notice.
void decodeLine(const char* line)
{
    int32_t number = SB_UNKNOWN_SENTENCE;
    const KtxStatus check = sb_MsgCheck(line, &number);
    // A failed check drops the line only when its number lies from SB_HPA to SB_PRA. A missing
    // checksum is tolerated, and a line of another number goes on to the switch, where the default
    // tries it as a heading.
    if (check != KTX_SUCCESS && check != SB_NO_CHECKSUM && number >= SB_HPA && number <= SB_PRA) {
        return;
    }
    KtxStatus result;
    int32_t code;
    {
        // The lock covers the decoding alone; the notice is posted after it is released, so a
        // thread woken by it can read the values.
        std::lock_guard<std::mutex> lock(sensorLock);
        switch (number) {
        case SB_HPA: result = sb_DecodeHPA(&readings, line); code = APP_CODE_SENSOR_HPA; break;
        case SB_BDA: result = sb_DecodeBDA(&readings, line); code = APP_CODE_SENSOR_BDA; break;
        case SB_BDL: result = sb_DecodeBDL(&readings, line); code = APP_CODE_SENSOR_BDL; break;
        case SB_PRA: result = sb_DecodePRA(&readings, line); code = APP_CODE_SENSOR_PRA; break;
        case SB_CIP: result = sb_DecodeCIP(&readings, line); code = APP_CODE_SENSOR_CIP; break;
        default:
            result = decode_heading_sentence(line, &compassHeading);
            code = APP_CODE_SENSOR_HEADING;
            break;
        }
    }
    if (result == KTX_SUCCESS) {
        post_app_message(APP_TYPE_SENSOR, code);
    }
}

} // namespace

int post_sensor_message(SENSOR_MESSAGE* message)
{
    message->type = 1;
    int result;
    // A send interrupted by a signal is repeated; other errors go back to the caller.
    do {
        result = msgsnd(sensorQueue, message, SENSOR_MESSAGE_BODY, 0);
    } while (result != 0 && errno == EINTR);
    return result;
}

KtxStatus get_sensor_reading(SensorBlock* reading, int kind)
{
    // Held through the copy, so a reading cannot mix fields of two sentences.
    std::lock_guard<std::mutex> lock(sensorLock);
    switch (kind) {
    case SENSOR_READING_HPA: return sb_CopyHPAFields(&readings, reading);
    case SENSOR_READING_BDA: return sb_CopyBDAFields(&readings, reading);
    case SENSOR_READING_PRA: return sb_CopyPRAFields(&readings, reading);
    case SENSOR_READING_BDL: return sb_CopyBDLFields(&readings, reading);
    case SENSOR_READING_CIP: return sb_CopyCIPFields(&readings, reading);
    default: return KTX_SUCCESS;
    }
}

void get_sensor_heading(SENSOR_HEADING* heading)
{
    std::lock_guard<std::mutex> lock(sensorLock);
    *heading = compassHeading;
}

KtxStatus init_sensor_readings(SensorBlock* block) { return sb_InitStruct(block); }

// The heading is cleared first, so a rejected sentence leaves it 0 and invalid.
// "$HCHDM,238.5,M*hh" gives the fields "238.5" and "M", the star ending the scan, and so the
// heading 238.5.
KtxStatus decode_heading_sentence(const char* sentence, SENSOR_HEADING* heading)
{
    *heading = SENSOR_HEADING{0.0f, 0};
    // strnlen looks at no more than seven characters; a shorter sentence is refused because the
    // scan below would start past its end.
    if (strnlen(sentence, kHeadingSkip) < static_cast<size_t>(kHeadingSkip)) {
        return NM_FIELD_ERROR;
    }
    SbFields fields = {};
    int field = 0;
    size_t length = 0;
    for (const char* c = sentence + kHeadingSkip; *c != '\0' && *c != '*' && *c != '\r'; ++c) {
        if (*c == ',') {
            // Stops before a field beyond the last slot would be written.
            if (++field == SB_FIELD_SLOTS) {
                break;
            }
            length = 0;
        } else if (length < SB_FIELD_SIZE - 1) {
            // Characters beyond the field size are dropped, and the last byte stays 0 from the
            // initialisation, so strtod and strcmp find an end.
            fields[field][length++] = *c;
        }
    }
    char* end = nullptr;
    const double value = std::strtod(fields[0], &end);
    // The whole field must be a number: "238.5" passes, "238.5x" and an empty field do not.
    const bool number = fields[0][0] != '\0' && *end == '\0';
    // The range is written as a negated test so that NaN, which strtod accepts as text, is refused
    // too.
    if (!number || std::strcmp(fields[1], "M") != 0 || !(value >= 0.0 && value < kFullCircle)) {
        return NM_FIELD_ERROR;
    }
    *heading = SENSOR_HEADING{static_cast<float>(value), 1};
    return KTX_SUCCESS;
}

void* sensor_thread(void*)
{
    const key_t key = host_IpcKey(SENSOR_QUEUE_KEY);
    const int earlier = msgget(key, 0);
    if (earlier >= 0) {
        // Removing a queue left by an earlier run discards its unread commands, so the board does
        // not get them now.
        msgctl(earlier, IPC_RMID, nullptr);
    }
    const int queue = msgget(key, IPC_CREAT | 0777);
    if (queue < 0) {
        std::printf("Failed creating sensor queue\n");
        return nullptr;
    }
    // Published once the queue exists; from here post_sensor_message can succeed.
    sensorQueue = queue;
    sendStartCommands();
    std::printf(" INSIDE SENSOR THREAD = %d \n", static_cast<int>(getpid()));
    {
        std::lock_guard<std::mutex> lock(sensorLock);
        init_sensor_readings(&readings);
    }

    while (g_bRunFlag) {
        // Cleared on every pass, because the test below takes an empty line, not the read's
        // result, to mean that nothing came.
        char line[SENSOR_LINE_SIZE] = {};
        // One byte short of the buffer, so that the line stays terminated.
        uint32_t length = SENSOR_LINE_SIZE - 1;
        sys_SD_Read(SENSOR_PORT, line, &length, kSensorReadTimeoutMs);
        if (line[0] != '\0') {
            decodeLine(line);
        }
        SENSOR_MESSAGE message{};
        // IPC_NOWAIT keeps an empty queue from holding up the next serial read; at most one
        // command is sent per pass.
        if (msgrcv(queue, &message, SENSOR_MESSAGE_BODY, 0, IPC_NOWAIT) >= 0) {
            char command[SENSOR_LINE_SIZE] = {};
            buildCommand(message, command);
            writePort(command);
        }
    }
    return nullptr;
}
