// The load of one page: its request, net, host, channel and streams, as
// the HTML library's local-file protocol uses them, bound to the pilot-book
// file layer. The records are the reader's own; only the four functions the
// system supplies keep the library's names and conventions.
#pragma once

#include "marine/html/psg_read.h"

#include <cstdint>

// Stream statuses.
constexpr int HT_OK = 0;
constexpr int HT_ERROR = -1;
constexpr int HT_CLOSED = 901;          // the input is closed
constexpr int HT_WOULD_BLOCK = -901;
constexpr int HT_PAUSE = -903;

constexpr int HT_INPUT_BLOCK = 512;
constexpr int HT_CHANNEL_BUCKETS = 67;
constexpr int HT_REQUEST_ERRORS = 8;
constexpr int HT_SEVERITY_FATAL = 1;

struct HtStream;
struct HtStreamClass {
    int (*putBlock)(HtStream* stream, const char* data, int length);
    int (*close)(HtStream* stream);
};
// A stream of bytes pushed to its target.
struct HtStream {
    const HtStreamClass* isa;
    void* target;
};

struct HtSystemError {
    int severity;
    int number;         // errno
    const char* where;
};

struct HtRequest {
    void* context;      // the document; handed to the callbacks
    void* parser;       // the parser of the running load
    HtSystemError errors[HT_REQUEST_ERRORS];
    int errorCount;
};

struct HtChannel;
struct HtNet;

// The file input stream of a channel.
struct HtInputStream {
    HtChannel* channel;
    HtNet* net;
    char data[HT_INPUT_BLOCK];
    char* read;         // behind the bytes read
    char* write;        // behind the bytes passed on
    int bytesRead;
};

// Pages are only read: the output stream writes nothing.
struct HtOutputStream {
    HtChannel* channel;
};

struct HtChannel {
    int socket;         // -1: a file
    PilotFile* file;
    int active;
    HtInputStream* input;
    HtOutputStream* output;
    HtChannel* next;    // in its bucket
};

struct HtHost {
    HtChannel* channel;
};

struct HtNet {
    HtRequest* request;
    HtHost* host;
    HtStream* readStream;   // where the input goes
};

HtRequest* HTRequest_new();
void HTRequest_delete(HtRequest* request);
void HTRequest_addSystemError(HtRequest* request, int severity, int number, const char* where);

HtChannel* HTChannel_new(int socket, PilotFile* file, int active);
void HTChannel_setFile(HtChannel* channel, PilotFile* file);
// Closes every channel's streams and files and frees the channel table;
// 1 (also when there is no table).
int HTChannel_deleteAll();
void HTHost_setChannel(HtHost* host, HtChannel* channel);
HtInputStream* HTHost_getInput(HtHost* host, HtNet* net);
HtOutputStream* HTHost_getOutput(HtHost* host, HtNet* net);

// Opens the path through the file layer onto a new channel of the net's
// host: 0, or -1 with a system error ("fopen") on the request.
int HTFileOpen(HtNet* net, const char* path);
// Closes the file of the net's host's channel: 0, or -1 when there is none.
int HTFileClose(HtNet* net);
// Pushes the file's next blocks of at most 512 bytes into the net's read
// stream: HT_CLOSED (the file closed) at its end, the stream's status when
// it is not HT_OK, -1 without a file.
int HTANSIReader_read(HtInputStream* input);
