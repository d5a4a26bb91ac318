// Device attribute files.
#include "platform/sysfs.h"

#include "platform/host.h"

FILE* sysfs_Open(const char* path, const char* mode) { return std::fopen(host_Path(path).c_str(), mode); }

int sysfs_WriteText(const char* path, const char* text)
{
    FILE* file = sysfs_Open(path, "w");
    if (!file) {
        return -1;
    }
    bool written = std::fputs(text, file) >= 0;
    // The buffered text may reach the driver only here, so a value it refuses can show up as a
    // failed close.
    bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : -1;
}

int sysfs_ReadInt(const char* path, int* value)
{
    FILE* file = sysfs_Open(path, "r");
    if (!file) {
        return -1;
    }
    // Without a number in the file *value keeps what the caller put there, which
    // sys_KB_GetInterval uses for its 0.
    int read = std::fscanf(file, "%d", value);
    std::fclose(file);
    return read == 1 ? 0 : -1;
}
