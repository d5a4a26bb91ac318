// The local-file open and close of the page loads, on the pilot-book file layer.
#include "marine/html/ht_net.h"

#include <cerrno>
#include <cstdlib>

// Opens a page's file through the pilot-book layer and attaches it to the net's host as a channel
// with its input and output streams, and closes it again. The channel holds the allocated
// PilotFile once the open succeeds; a failed open frees it here.
int HTFileOpen(HtNet* net, const char* path)
{
    HtRequest* request = net ? net->request : nullptr;
    auto* file = static_cast<PilotFile*>(std::calloc(1, sizeof(PilotFile)));
    // Cleared so that a failure that sets no errno is not reported with an earlier call's number.
    errno = 0;
    if (net == nullptr || net->host == nullptr || file == nullptr || pb_fileopen(path, file) != 1) {
        HTRequest_addSystemError(request, HT_SEVERITY_FATAL, errno, "fopen");
        std::free(file);
        return -1;
    }
    HtChannel* channel = HTChannel_new(-1, file, 1);
    if (channel == nullptr) {
        pb_fileclose(file);
        std::free(file);
        HTRequest_addSystemError(request, HT_SEVERITY_FATAL, ENOMEM, "fopen");
        return -1;
    }
    HTHost_setChannel(net->host, channel);
    HTHost_getInput(net->host, net);
    HTHost_getOutput(net->host, net);
    return 0;
}

int HTFileClose(HtNet* net)
{
    if (net == nullptr || net->host == nullptr || net->host->channel == nullptr ||
        net->host->channel->file == nullptr) {
        return -1;
    }
    HtChannel* channel = net->host->channel;
    pb_fileclose(channel->file);
    std::free(channel->file);
    // A second close then finds no file and returns -1 instead of freeing it twice.
    HTChannel_setFile(channel, nullptr);
    return 0;
}
