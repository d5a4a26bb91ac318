// k5_simwindow ROOT [--scale 1-4]: the simulator window of a sandbox. It
// shows the frame buffer dev/fb scaled, redrawn when it changes, with the
// key map in a strip below; the PC keys of the map are held on the device
// while they are held in the window, through the sandbox's input-event
// writer; what the program plays on dev/dsp plays through SDL's audio when
// there is a device; F12 writes the window as a PNG into the current
// directory. `k5_sandbox run --window` starts it beside the program and
// stops the program when it closes.
#include "tools/sandbox/keys.h"
#include "tools/sandbox/sandbox.h"
#include "tools/simwindow/sound.h"
#include "tools/simwindow/strip.h"
#include "ui/screenshot.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = SANDBOX_SCREEN_WIDTH;
constexpr int kHeight = SANDBOX_SCREEN_HEIGHT;
constexpr size_t kFrameBytes = static_cast<size_t>(kWidth) * kHeight * 2;
// A look at the frame buffer 60 times a second.
constexpr Uint32 kFrameMs = 16;

// The device key codes of the PC keys.
std::map<SDL_Keycode, uint16_t> keyMap()
{
    std::map<SDL_Keycode, uint16_t> map;
    for (const SandboxPcKey& pc : SANDBOX_PC_KEYS) {
        const SDL_Keycode key = SDL_GetKeyFromName(pc.pcKey);
        for (const SandboxKey& device : SANDBOX_KEYS) {
            if (key != SDLK_UNKNOWN && std::strcmp(device.name, pc.deviceKey) == 0) {
                map[key] = device.code;
            }
        }
    }
    // "+" shares its key with "=" on most layouts; a keyboard with its own "+" key has it too.
    map[SDLK_PLUS] = map[SDLK_EQUALS];
    return map;
}

bool readFrame(const std::string& path, std::vector<uint8_t>* frame)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    frame->resize(kFrameBytes);
    const ssize_t n = pread(fd, frame->data(), kFrameBytes, 0);
    close(fd);
    return n == static_cast<ssize_t>(kFrameBytes);
}

// The sound device, opened at the rate of what plays; none where SDL has no
// audio device.
class Speaker {
public:
    explicit Speaker(bool audio) : audio_(audio) {}
    ~Speaker()
    {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
    }

    void Play(int rate, const std::vector<int16_t>& samples)
    {
        if (!audio_ || rate <= 0 || samples.empty()) {
            return;
        }
        if (rate != rate_) {
            if (device_ != 0) {
                SDL_CloseAudioDevice(device_);
            }
            SDL_AudioSpec want{};
            want.freq = rate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 1024;
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            rate_ = rate;
            if (device_ != 0) {
                SDL_PauseAudioDevice(device_, 0);
            }
        }
        if (device_ != 0) {
            SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
        }
    }

private:
    bool audio_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
};

class Window {
public:
    Window(const std::string& root, int scale) : root_(root), scale_(scale), writer_(root), keys_(keyMap()) {}
    ~Window()
    {
        for (SDL_Texture* texture : {screen_, strip_}) {
            if (texture) {
                SDL_DestroyTexture(texture);
            }
        }
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
    }

    bool Open()
    {
        const Rgb565Image strip = simwindow_Strip(SANDBOX_KEY_MAP, kWidth * scale_, scale_ > 1 ? scale_ / 2 : 1);
        stripHeight_ = strip.height;
        const std::string title = "K5 " + root_;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth * scale_,
                                   kHeight * scale_ + stripHeight_, 0);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer_) {
            return false;
        }
        screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        strip_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STATIC, strip.width,
                                   strip.height);
        if (!screen_ || !strip_) {
            return false;
        }
        SDL_UpdateTexture(strip_, nullptr, strip.pixels.data(), strip.width * 2);
        return true;
    }

    // Until the window is closed (or SIGINT or SIGTERM).
    void Run(SimSound* sound, bool audio)
    {
        Speaker speaker(audio);
        const std::string fb = (std::filesystem::path(root_) / "dev/fb").string();
        std::vector<uint8_t> shown, frame;
        std::vector<int16_t> samples;
        bool drawn = false;
        for (;;) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(kFrameMs))) {
                do {
                    if (event.type == SDL_QUIT) {
                        return;
                    }
                    Handle(event, &drawn);
                } while (SDL_PollEvent(&event));
            }
            if (readFrame(fb, &frame) && (!drawn || frame != shown)) {
                shown.swap(frame);
                SDL_UpdateTexture(screen_, nullptr, shown.data(), kWidth * 2);
                Draw();
                SDL_RenderPresent(renderer_);
                drawn = true;
            }
            samples.clear();
            sound->Read(&samples);
            speaker.Play(sound->Rate(), samples);
        }
    }

private:
    void Draw()
    {
        SDL_RenderClear(renderer_);
        const SDL_Rect screen = {0, 0, kWidth * scale_, kHeight * scale_};
        const SDL_Rect strip = {0, kHeight * scale_, kWidth * scale_, stripHeight_};
        SDL_RenderCopy(renderer_, screen_, nullptr, &screen);
        SDL_RenderCopy(renderer_, strip_, nullptr, &strip);
    }

    void Handle(const SDL_Event& event, bool* drawn)
    {
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A key let go outside the window is let go on the device.
                for (const auto& [key, code] : held_) {
                    writer_.Key(code, false);
                }
                held_.clear();
            }
            *drawn = false;  // exposed, resized: drawn again
            return;
        }
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
            return;
        }
        const SDL_Keycode key = event.key.keysym.sym;
        if (event.type == SDL_KEYDOWN && key == SDLK_F12 && event.key.repeat == 0) {
            Screenshot();
            return;
        }
        const auto found = keys_.find(key);
        // The PC's own repeats are left out: the sandbox sends the device's.
        if (found == keys_.end() || event.key.repeat != 0) {
            return;
        }
        const bool pressed = event.type == SDL_KEYDOWN;
        if (pressed) {
            held_[key] = found->second;
        } else {
            held_.erase(key);
        }
        writer_.Key(found->second, pressed);
    }

    // The window as it shows, read back from the renderer.
    void Screenshot()
    {
        Draw();
        Rgb565Image image;
        SDL_GetRendererOutputSize(renderer_, &image.width, &image.height);
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB565, image.pixels.data(),
                                               image.width * 2) == 0;
        SDL_RenderPresent(renderer_);
        char name[64];
        const time_t now = std::time(nullptr);
        tm local{};
        localtime_r(&now, &local);
        std::strftime(name, sizeof name, "k5_screen_%Y%m%d_%H%M%S.png", &local);
        std::string error;
        if (!read || !scr_WritePng(image, name, &error)) {
            std::fprintf(stderr, "k5_simwindow: no screenshot: %s\n", read ? error.c_str() : SDL_GetError());
            return;
        }
        std::fprintf(stderr, "k5_simwindow: %s\n", name);
    }

    std::string root_;
    int scale_;
    SandboxInputWriter writer_;
    std::map<SDL_Keycode, uint16_t> keys_;
    std::map<SDL_Keycode, uint16_t> held_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    SDL_Texture* strip_ = nullptr;
    int stripHeight_ = 0;
};

} // namespace

// The sanitized build's leak check: the system's display and sound libraries
// under SDL keep some of what they allocate to the end of the process.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv)
{
    int scale = 2;
    if (argc == 4 && std::strcmp(argv[2], "--scale") == 0 && argv[3][0] >= '1' && argv[3][0] <= '4' &&
        argv[3][1] == '\0') {
        scale = argv[3][0] - '0';
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: k5_simwindow ROOT [--scale 1-4]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "k5_simwindow: %s\n", SDL_GetError());
        return 1;
    }
    // Without an audio device the window stays silent.
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    int status = 0;
    {
        Window window(argv[1], scale);
        if (window.Open()) {
            const std::unique_ptr<SimSound> sound = simwindow_SandboxSound(argv[1]);
            window.Run(sound.get(), audio);
        } else {
            std::fprintf(stderr, "k5_simwindow: %s\n", SDL_GetError());
            status = 1;
        }
    }
    SDL_Quit();
    return status;
}
