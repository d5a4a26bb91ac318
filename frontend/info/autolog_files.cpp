// The daily-log record stored as and recalled from the log files of the
// card: LOG/NAME.dat, the 220 record bytes and the trailer byte.
#include "frontend/info/autolog.h"

#include "frontend/core/fe_settings.h"

#include "backend/bkm.h"
#include "chart/cfa.h"
#include "platform/cfapi.h"

#include <fcntl.h>

#include <cstring>
#include <string>

namespace {

constexpr size_t kNameChars = 11;
constexpr int kFileMode = 0666;

// The log directory and, with a name, the file in it.
std::string logPath(const char* name)
{
    // Zeroed, so the path is an empty string if nothing is written to it.
    char directory[CFA_PATH_CHARS] = {};
    cfa_GetPath(CFA_DIR_LOGS, directory);
    if (name == nullptr) {
        return directory;
    }
    // A name that fills all 11 characters needs no terminator, and a longer one is cut, so names
    // that agree in their first 11 characters share a file.
    return std::string(directory) + "/" + std::string(name, strnlen(name, kNameChars)) + ".dat";
}

} // namespace

KtxStatus AutoLog_WriteLogData(FrontEndDBase* db, const char* name)
{
    const std::string directory = logPath(nullptr);
    if (!pc_isdir(directory.c_str())) {
        const KtxStatus made = bkm_CreateDir(directory.c_str());
        // Only the top four bits are compared, so a status that differs from KTX_SUCCESS further
        // down still counts as success.
        if ((made >> 28) != (KTX_SUCCESS >> 28)) {
            return made;
        }
    }
    const std::string path = logPath(name);
    // A result of 220 is refused and 221 accepted, which is the record plus its trailer.
    if (pc_free(PC_CARD_ROOT) <= DLOG_SIZE) {
        return AL_CARD_FULL;
    }
    const int fd = po_open(path.c_str(), O_WRONLY | O_CREAT, kFileMode);
    if (fd < 0) {
        return AL_FILE_FAILED;
    }
    if (po_lseek(fd, 0, SEEK_SET) != 0) {
        po_close(fd);
        return AL_FILE_FAILED;
    }
    const uint8_t trailer = DLOG_TRAILER;
    // The trailer is written only after all 220 record bytes, and a short write of either is
    // reported as a full card.
    const bool whole = po_write(fd, db->settings + PC_DAILY_LOG, DLOG_SIZE) == static_cast<int>(DLOG_SIZE) &&
                       po_write(fd, &trailer, 1) == 1;
    po_close(fd);
    return whole ? KTX_SUCCESS : AL_CARD_FULL;
}

KtxStatus AutoLog_ReadLogData(FrontEndDBase* db, const char* name)
{
    const std::string path = logPath(name);
    const int fd = po_open(path.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        return AL_FILE_FAILED;
    }
    // Read into a local buffer first, so a missing or short file leaves the current record
    // untouched.
    uint8_t record[DLOG_SIZE] = {};
    size_t got = 0;
    // One read may return fewer bytes than asked, so reading goes on until the record is full, the
    // file ends or an error comes.
    while (got < DLOG_SIZE) {
        const int n = po_read(fd, record + got, static_cast<uint32_t>(DLOG_SIZE - got));
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    const int16_t closed = po_close(fd);
    if ((closed & 0x8000) != 0 || got != DLOG_SIZE) {
        return AL_FILE_FAILED;
    }
    std::memcpy(db->settings + PC_DAILY_LOG, record, DLOG_SIZE);
    return KTX_SUCCESS;
}
