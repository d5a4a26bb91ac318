// Requests, channels and hosts of the page loads.
#include "marine/html/ht_net.h"

#include <cstdlib>

namespace {

// Keeps the channels of the page loads in one hash table by socket, each bucket a list linked
// through next. HTChannel_new creates the table with the first channel, and HTChannel_deleteAll
// frees it together with the channels, their streams and their files. A host only points at its
// channel and must not use it after that. The input and output streams are made when first asked
// for and stay with the channel.
HtChannel** channelTable = nullptr;

// The sign is dropped because a negative remainder would index before the table.
int bucketOf(int socket) { return (socket < 0 ? -socket : socket) % HT_CHANNEL_BUCKETS; }

// The file struct itself is released with free, so it must come from malloc or calloc.
void closeFile(HtChannel* channel)
{
    if (channel->file != nullptr) {
        pb_fileclose(channel->file);
        std::free(channel->file);
        channel->file = nullptr;
    }
}

} // namespace

HtRequest* HTRequest_new() { return static_cast<HtRequest*>(std::calloc(1, sizeof(HtRequest))); }

void HTRequest_delete(HtRequest* request) { std::free(request); }

// Once HT_REQUEST_ERRORS are held, further ones are dropped, so the earliest stay.
void HTRequest_addSystemError(HtRequest* request, int severity, int number, const char* where)
{
    if (request != nullptr && request->errorCount < HT_REQUEST_ERRORS) {
        request->errors[request->errorCount++] = {severity, number, where};
    }
}

// On success the channel owns the file; when nullptr is returned, the file is still the caller's
// to close.
HtChannel* HTChannel_new(int socket, PilotFile* file, int active)
{
    if (channelTable == nullptr) {
        channelTable = static_cast<HtChannel**>(std::calloc(HT_CHANNEL_BUCKETS, sizeof(HtChannel*)));
        if (channelTable == nullptr) {
            return nullptr;
        }
    }
    auto* channel = static_cast<HtChannel*>(std::calloc(1, sizeof(HtChannel)));
    if (channel == nullptr) {
        return nullptr;
    }
    channel->socket = socket;
    channel->file = file;
    channel->active = active;
    HtChannel*& bucket = channelTable[bucketOf(socket)];
    channel->next = bucket;
    bucket = channel;
    return channel;
}

// The previous file is not closed here; HTANSIReader_read closes and frees it before passing
// nullptr.
void HTChannel_setFile(HtChannel* channel, PilotFile* file)
{
    if (channel != nullptr) {
        channel->file = file;
    }
}

int HTChannel_deleteAll()
{
    if (channelTable == nullptr) {
        return 1;
    }
    for (int b = 0; b < HT_CHANNEL_BUCKETS; ++b) {
        for (HtChannel* channel = channelTable[b]; channel != nullptr;) {
            HtChannel* next = channel->next;
            std::free(channel->input);
            channel->input = nullptr;
            std::free(channel->output);
            channel->output = nullptr;
            closeFile(channel);
            std::free(channel);
            channel = next;
        }
        channelTable[b] = nullptr;
    }
    std::free(channelTable);
    channelTable = nullptr;
    return 1;
}

void HTHost_setChannel(HtHost* host, HtChannel* channel)
{
    if (host != nullptr) {
        host->channel = channel;
    }
}

HtInputStream* HTHost_getInput(HtHost* host, HtNet* net)
{
    if (host == nullptr || host->channel == nullptr) {
        return nullptr;
    }
    HtChannel* channel = host->channel;
    if (channel->input == nullptr) {
        channel->input = static_cast<HtInputStream*>(std::calloc(1, sizeof(HtInputStream)));
        if (channel->input == nullptr) {
            return nullptr;
        }
        channel->input->channel = channel;
        channel->input->read = channel->input->data;
        channel->input->write = channel->input->data;
    }
    // Set on every call: an existing stream keeps its buffer and positions, and only its net
    // changes.
    channel->input->net = net;
    return channel->input;
}

HtOutputStream* HTHost_getOutput(HtHost* host, HtNet* /*net*/)
{
    if (host == nullptr || host->channel == nullptr) {
        return nullptr;
    }
    HtChannel* channel = host->channel;
    if (channel->output == nullptr) {
        channel->output = static_cast<HtOutputStream*>(std::calloc(1, sizeof(HtOutputStream)));
        if (channel->output != nullptr) {
            channel->output->channel = channel;
        }
    }
    return channel->output;
}
