// Small helpers for device attribute files (sysfs) and device paths.
#pragma once

#include <cstdio>

// Writes the text to the attribute file (resolved through the host layer).
// 0, or -1 when it cannot be opened or written.
int sysfs_WriteText(const char* path, const char* text);

// Reads the first line of the attribute file as a decimal number.
// 0, or -1 when it cannot be opened or holds no number.
int sysfs_ReadInt(const char* path, int* value);

// fopen through the host layer.
FILE* sysfs_Open(const char* path, const char* mode);
