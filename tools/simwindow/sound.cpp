// The sandbox's sound device read as it fills.
#include "tools/simwindow/sound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Follows two growing files of the sandbox by polling. Read takes the bytes added to dev/dsp since
// offset_ and hands on whole samples, holding a split one in carried_ for the next call, while
// Rate looks up the settings afresh at each call.
class SandboxSound final : public SimSound {
public:
    explicit SandboxSound(const std::string& root)
        : samples_((std::filesystem::path(root) / "dev/dsp").string()),
          settings_((std::filesystem::path(root) / "dev/dsp.settings").string())
    {
        struct stat status;
        // A device file that does not exist yet starts at 0, so its first bytes are heard once it
        // appears.
        offset_ = stat(samples_.c_str(), &status) == 0 ? status.st_size : 0;
    }

    int Rate() override
    {
        std::ifstream in(settings_);
        int rate = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            int format = 0, channels = 0, value = 0;
            // A line without three numbers is passed over and the rate before it stays in force.
            if (fields >> format >> channels >> value) {
                rate = value;
            }
        }
        return rate;
    }

    void Read(std::vector<int16_t>* samples) override
    {
        const int fd = open(samples_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        struct stat status;
        if (fstat(fd, &status) == 0 && status.st_size < offset_) {
            offset_ = 0;  // a new sandbox's empty device
        }
        char buffer[8192];
        // Reads until the end of the file or an error; offset_ moves only by what was really read.
        for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, offset_)) > 0;) {
            offset_ += n;
            carried_.append(buffer, static_cast<size_t>(n));
        }
        close(fd);
        // Five bytes give two samples and leave one byte; three more bytes then complete two
        // further samples.
        const size_t whole = carried_.size() / sizeof(int16_t);
        if (whole == 0) {
            return;
        }
        const size_t first = samples->size();
        samples->resize(first + whole);
        // Copied as bytes, in the machine's own byte order, behind what the caller's vector
        // already holds.
        std::memcpy(samples->data() + first, carried_.data(), whole * sizeof(int16_t));
        carried_.erase(0, whole * sizeof(int16_t));
    }

private:
    std::string samples_;
    std::string settings_;
    off_t offset_ = 0;
    std::string carried_;  // an odd byte
};

} // namespace

std::unique_ptr<SimSound> simwindow_SandboxSound(const std::string& root)
{
    return std::make_unique<SandboxSound>(root);
}
