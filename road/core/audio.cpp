// The sound devices: the OSS digital audio device and its mixer.
#include "road/core/devices.h"

#include "platform/host.h"

#include <fcntl.h>
#include <linux/soundcard.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr const char* kSoundDevice = "/dev/dsp";
constexpr const char* kMixer = "/dev/mixer";

// The mixer's write request of the alternate PCM channel.
constexpr unsigned long kAltPcmWrite = MIXER_WRITE(SOUND_MIXER_ALTPCM);
static_assert(kAltPcmWrite == 0xC0044D0Au, "the request the sound driver knows");

int soundDevice = -1;
int mixer = -1;

// Asks the sound device to take the value: true when the call succeeds,
// with what the driver took in the value.
bool ask(unsigned long request, int& value) { return host_Ioctl(soundDevice, request, &value) >= 0; }

} // namespace

int audio_open()
{
    if (soundDevice >= 0 || mixer >= 0) {
        return SYS_ERR_AUDIO;
    }
    soundDevice = host_Open(kSoundDevice, O_WRONLY);
    if (soundDevice < 0) {
        return SYS_ERR_AUDIO;
    }
    mixer = host_Open(kMixer, O_WRONLY);
    return mixer < 0 ? SYS_ERR_AUDIO : 0;
}

int audio_set_format(int channels, int format, int rate)
{
    if (soundDevice < 0 || mixer < 0) {
        return SYS_ERR_AUDIO;
    }
    int taken = format;
    if (!ask(SNDCTL_DSP_SETFMT, taken) || taken != format) {
        return SYS_ERR_AUDIO;
    }
    taken = channels;
    if (!ask(SNDCTL_DSP_CHANNELS, taken) || taken != channels) {
        return SYS_ERR_AUDIO;
    }
    taken = rate;
    return ask(SNDCTL_DSP_SPEED, taken) ? 0 : SYS_ERR_AUDIO;
}

int audio_write(const void* data, int length)
{
    if (soundDevice < 0) {
        return SYS_ERR_AUDIO_WRITE;
    }
    if (length <= 0) {
        return 0;
    }
    if (!data) {
        return SYS_ERR_AUDIO_WRITE;
    }
    const auto* bytes = static_cast<const char*>(data);
    for (int done = 0; done < length;) {
        const int piece = std::min(length - done, AUDIO_PIECE_BYTES);
        if (write(soundDevice, bytes + done, static_cast<size_t>(piece)) != piece) {
            return SYS_ERR_AUDIO_WRITE;
        }
        done += piece;
    }
    return 0;
}

int audio_set_volume(unsigned int volume)
{
    // The left channel's level in the low byte, the right channel's byte 0.
    int level = static_cast<int>(std::min(volume, AUDIO_LOUDEST));
    if (mixer < 0 || host_Ioctl(mixer, kAltPcmWrite, &level) < 0) {
        return SYS_ERR_AUDIO_VOLUME;
    }
    return 0;
}

int audio_close()
{
    if (soundDevice < 0 || mixer < 0) {
        return SYS_ERR_AUDIO;
    }
    if (close(soundDevice) != 0) {
        return SYS_ERR_AUDIO;
    }
    soundDevice = -1;
    if (close(mixer) != 0) {
        return SYS_ERR_AUDIO;
    }
    mixer = -1;
    return 0;
}
