// The file input stream: the page's bytes in blocks of at most 512 into the
// net's read stream.
#include "marine/html/ht_net.h"

#include <cstdlib>

// Pumps the channel's file block by block into the net's read stream until the stream answers
// something other than HT_OK or the file ends. A positive status counts the block as taken before
// it is returned. Without a channel or file the result is -1.
int HTANSIReader_read(HtInputStream* input)
{
    HtChannel* channel = input ? input->channel : nullptr;
    if (channel == nullptr || channel->file == nullptr) {
        return -1;
    }
    PilotFile* file = channel->file;
    for (;;) {
        uint32_t count = HT_INPUT_BLOCK;
        pb_readblock(reinterpret_cast<uint8_t*>(input->data), &count, file);
        if (count == 0 && file->end == 1) {
            pb_fileclose(file);
            std::free(file);
            // The file is already freed, so the channel must forget it or HTChannel_deleteAll
            // would free it again.
            HTChannel_setFile(channel, nullptr);
            return HT_CLOSED;
        }
        input->bytesRead = static_cast<int>(count);
        input->write = input->data;
        input->read = input->data + count;
        HtStream* target = input->net ? input->net->readStream : nullptr;
        const int status = target ? target->isa->putBlock(target, input->write, input->bytesRead) : HT_ERROR;
        if (status == HT_OK) {
            input->write = input->read;
            continue;
        }
        if (status > 0) {
            input->write = input->read;
        }
        return status;
    }
}
