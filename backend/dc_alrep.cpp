// The key log of an acquisition run and its replay, and the replay mode file.
#include "backend/dc_simul.h"

#include "platform/cfapi.h"
#include "platform/neighbours.h"
#include "platform/sys_input.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kPwr = KEY_X;
// The text of a record must end before this column. The longest, "RELEASE RIGHT-DOWN 4294967295",
// takes 29 bytes, so it still fits.
constexpr int kTimeColumn = DC_LOG_LINE - 2;  // CR at byte 30, LF at 31
constexpr int kRepmodeBytes = 64;

struct KeyName {
    int32_t code;
    const char* name;
};
// Used in both directions, by the log and the replay. A name may hold no blank, because the reader
// splits a line at blanks, and no code may be 0, which codeOfName returns for an unknown name.
constexpr KeyName kKeyNames[] = {
    {KEY_U, "RIGHT-UP"}, {KEY_I, "RIGHT-DOWN"}, {KEY_ENTER, "ENTER"},  {KEY_X, "PWR"},     {KEY_V, "PAGE"},
    {KEY_N, "LEFT-UP"},  {KEY_M, "LEFT-DOWN"},  {KEY_KP7, "GOTO"},     {KEY_KP8, "UP"},    {KEY_KPMINUS, "ZOOM-"},
    {KEY_KP4, "LEFT"},   {KEY_KP6, "RIGHT"},    {KEY_KPPLUS, "ZOOM+"}, {KEY_KP2, "DOWN"},
};

int32_t codeOfName(const char* name)
{
    for (const KeyName& key : kKeyNames) {
        if (std::strcmp(key.name, name) == 0) {
            return key.code;
        }
    }
    return 0;
}

// The log writer, for the program's life.
struct LogWriter {
    bool started = false;
    bool stopped = false;
    int fd = -1;
    char block[DC_LOG_BLOCK];
    int slot = 0;
    bool pwrTiming = false;
    uint32_t pwrStart = 0;
};
LogWriter writer;

// The replay reader, for the program's life.
struct ReplayReader {
    bool started = false;
    bool ended = false;
    uint32_t offset = 0;  // of the next block in the file
    char block[DC_LOG_BLOCK];
    int length = 0;       // bytes of the block read
    int cursor = 0;
};
ReplayReader reader;

// Blanks pad a record up to its CR and fill the unused lines of a block written early.
void blankBlock() { std::memset(writer.block, ' ', sizeof writer.block); }

bool writeBlock()
{
    bool written = po_write(writer.fd, writer.block, DC_LOG_BLOCK) == DC_LOG_BLOCK;
    blankBlock();
    writer.slot = 0;
    return written;
}

void stopLogging()
{
    if (writer.slot > 0) {
        writeBlock();
    }
    pc_fsync(writer.fd);
    po_close(writer.fd);
    writer.fd = -1;
    writer.stopped = true;
}

// The next token of the block up to a blank or the line's end; *lineEnd at
// the line's end. False at the end of the block.
bool nextToken(std::string* token, bool* lineEnd)
{
    // A single blank ends a token, so two in a row give an empty token and still return true.
    // Characters past DC_TOKEN_CHARS are consumed but dropped.
    token->clear();
    *lineEnd = false;
    if (reader.cursor >= reader.length) {
        return false;
    }
    while (reader.cursor < reader.length) {
        char c = reader.block[reader.cursor++];
        if (c == '\n') {
            *lineEnd = true;
            break;
        }
        if (c == ' ') {
            break;
        }
        if (c != '\r' && token->size() < DC_TOKEN_CHARS) {
            token->push_back(c);
        }
    }
    return true;
}

void skipLine(bool lineEnd)
{
    std::string token;
    while (!lineEnd && nextToken(&token, &lineEnd)) {
    }
}

// The file is reopened for each block, and reader.offset carries the position between calls. It
// moves by the bytes really read, so a short last block counts with its true length.
bool loadBlock()
{
    int fd = po_open(DC_KEY_LOG, O_RDONLY, 0);
    if (fd < 0) {
        return false;
    }
    bool positioned = po_lseek(fd, static_cast<long>(reader.offset), SEEK_SET) == static_cast<long>(reader.offset);
    int got = positioned ? po_read(fd, reader.block, DC_LOG_BLOCK) : -1;
    po_close(fd);
    if (got <= 0) {
        return false;
    }
    reader.length = got;
    reader.cursor = 0;
    reader.offset += static_cast<uint32_t>(got);
    return true;
}

// The end is sticky and is reported with KTX_SUCCESS; the caller knows it by the default event,
// not by the status.
KtxStatus endOfLog(DcKeyEvent* key)
{
    reader.ended = true;
    *key = DcKeyEvent{};
    return KTX_SUCCESS;
}

bool digitsOnly(const std::string& text)
{
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

const char* dc_KeyName(int32_t pressCode)
{
    for (const KeyName& key : kKeyNames) {
        if (key.code == pressCode) {
            return key.name;
        }
    }
    return nullptr;
}

// Closes an open log without writing the lines still in the block, then resets both sides: the
// next key creates the file anew and the next replay starts at offset 0.
void dc_ResetKeyLog()
{
    if (writer.fd >= 0) {
        po_close(writer.fd);
    }
    writer = LogWriter{};
    reader = ReplayReader{};
}

KtxStatus dc_Write_Log_File(const DcKeyEvent* key)
{
    if (!writer.started) {
        writer.started = true;
        blankBlock();
        writer.fd = po_open(DC_KEY_LOG, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        writer.stopped = writer.fd < 0;
    }
    if (writer.stopped) {
        return KTX_SUCCESS;
    }
    const bool release = key->code >= KB_RELEASE_OFFSET;
    const int32_t press = release ? key->code - KB_RELEASE_OFFSET : key->code;
    const char* name = dc_KeyName(press);
    if (!name) {
        return KTX_SUCCESS;
    }
    // A first PWR press starts the clock; a further press more than DC_PWR_STOP_TICKS later ends
    // the log and is not recorded itself. A PWR release or another named key in between stops the
    // clock.
    if (press == kPwr && !release) {
        if (writer.pwrTiming && key->time - writer.pwrStart > DC_PWR_STOP_TICKS) {
            stopLogging();
            return KTX_SUCCESS;
        }
        if (!writer.pwrTiming) {
            writer.pwrTiming = true;
            writer.pwrStart = key->time;
        }
    } else {
        writer.pwrTiming = false;
    }
    char* line = writer.block + writer.slot * DC_LOG_LINE;
    char text[DC_LOG_LINE + 1];
    int length = std::snprintf(text, sizeof text, "%s %s %u", release ? "RELEASE" : "PRESS", name,
                               static_cast<unsigned>(key->time));
    // Copies no terminator, so the blanks behind the text stay up to the CR.
    std::memcpy(line, text, static_cast<size_t>(length < kTimeColumn ? length : kTimeColumn));
    line[kTimeColumn] = '\r';
    line[kTimeColumn + 1] = '\n';
    KtxStatus result = KTX_SUCCESS;
    if (++writer.slot == DC_LOG_LINES && !writeBlock()) {
        result = DC_FILE_NOT_OPENED;
    }
    pc_fsync(writer.fd);
    return result;
}

KtxStatus dc_Read_Replay_Key(DcKeyEvent* key)
{
    // A missing log gives its status on the first call alone; later calls get the end with
    // KTX_SUCCESS.
    if (!reader.started) {
        reader.started = true;
        KtxStatus present = dc_Check_File(DC_KEY_LOG);
        if (present != KTX_SUCCESS) {
            endOfLog(key);
            return present;
        }
    }
    if (reader.ended) {
        return endOfLog(key);
    }
    if (reader.cursor >= reader.length && !loadBlock()) {
        return endOfLog(key);
    }
    std::string kind;
    std::string name;
    std::string time;
    bool lineEnd = false;
    nextToken(&kind, &lineEnd);
    if (!lineEnd) {
        nextToken(&name, &lineEnd);
    }
    if (!lineEnd) {
        nextToken(&time, &lineEnd);
    }
    // After "RELEASE UP 1200" and one blank the cursor stands in the padding. The rest of the line
    // is consumed here so that the next call starts on a new record.
    skipLine(lineEnd);
    const int32_t code = codeOfName(name.c_str());
    const bool press = kind == "PRESS";
    // A line that does not parse ends the replay for good. The blank lines of a part-filled last
    // block give an empty kind and so end it here as well.
    if ((!press && kind != "RELEASE") || code == 0 || !digitsOnly(time)) {
        return endOfLog(key);
    }
    key->kind = press ? DC_PRESS : DC_RELEASE;
    key->code = press ? code : code + KB_RELEASE_OFFSET;
    key->time = static_cast<uint32_t>(std::strtoul(time.c_str(), nullptr, 10));
    return KTX_SUCCESS;
}

// "One-shot Scratch" gives {1, 0} and "Cyclic No-Scratch" gives {0, 1}. Unknown words count as 0,
// and both are 0 when the file cannot be opened.
KtxStatus dc_Read_Repmode_File(int32_t words[2])
{
    words[0] = words[1] = 0;
    KtxStatus present = dc_Check_File(DC_REPMODE_FILE);
    if (present != KTX_SUCCESS) {
        return present;
    }
    int fd = po_open(DC_REPMODE_FILE, O_RDONLY, 0);
    if (fd < 0) {
        return DC_FILE_NOT_OPENED;
    }
    char text[kRepmodeBytes + 1] = {};
    int got = po_read(fd, text, kRepmodeBytes);
    po_close(fd);
    std::string content(text, got > 0 ? static_cast<size_t>(got) : 0);
    size_t blank = content.find(' ');
    std::string first = content.substr(0, blank);
    std::string second = blank == std::string::npos ? "" : content.substr(blank + 1);
    second = second.substr(0, second.find_first_of(" \r\n"));
    words[0] = second == "Scratch" ? 1 : 0;
    words[1] = first == "Cyclic" ? 1 : 0;
    return KTX_SUCCESS;
}

// GOTO and PAGE, in either order, choose Scratch; other pairs choose No-Scratch. The first word is
// One-shot in both cases.
KtxStatus dc_Write_Repmode_File(int32_t key1, int32_t key2)
{
    const bool gotoAndPage = (key1 == KEY_KP7 && key2 == KEY_V) || (key1 == KEY_V && key2 == KEY_KP7);
    const char* text = gotoAndPage ? "One-shot Scratch" : "One-shot No-Scratch";
    // Must come first, as the open below has no O_CREAT.
    KtxStatus result = dc_Create_File(DC_REPMODE_FILE);
    if (result != KTX_SUCCESS) {
        return result;
    }
    int fd = po_open(DC_REPMODE_FILE, O_WRONLY | O_TRUNC, 0600);
    if (fd < 0) {
        return DC_FILE_NOT_OPENED;
    }
    int length = static_cast<int>(std::strlen(text));
    bool written = po_write(fd, text, static_cast<uint32_t>(length)) == length;
    // The close stands first in the condition so that it runs even after a failed write.
    return po_close(fd) == 0 && written ? KTX_SUCCESS : DC_FILE_NOT_OPENED;
}
