// The tile files that block loads read, held open: a few at a time, the
// least recently used closed first. Before each use a file's path is
// looked up again, so that a file removed is missing and a file replaced
// (another file, size or modification time) is opened anew.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

// How many tile files stay open for block loads.
constexpr int DAM_OPEN_BLOCK_FILES = 8;

struct DamBlockFile {
    FILE* file = nullptr;
    // Held while a read seeks and reads: loader threads share the file.
    std::mutex lock;
    ~DamBlockFile();
};

// The open file of the path (as the host resolves it), null when it cannot
// be opened.
std::shared_ptr<DamBlockFile> DamBlockFiles_Open(const std::string& path);
// Closes every file not in use (a dataset closed, the program ending).
void DamBlockFiles_CloseAll();
int DamBlockFiles_OpenCount();
