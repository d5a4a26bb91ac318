// The prompt parts spoken by espeak-ng into the card's wave files.
#include "tools/voiceprompts/voiceprompts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

// POSIX leaves this declaration to the program. The child gets the caller's environment through
// it.
extern char** environ;

namespace {

constexpr const char* kSpeaker = "espeak-ng";

// Latin-1 codes equal the first 256 Unicode code points, so one or two bytes per character are
// enough.
std::string utf8Of(const std::string& latin1)
{
    std::string out;
    for (char c : latin1) {
        // A plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // count as ASCII.
        const auto code = static_cast<uint8_t>(c);
        if (code < 0x80) {
            out.push_back(c);
        } else {
            // For example 0xE4 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x24 = 0xA4.
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// What the speaker writes on its standard output for the text on its
// standard input (no shell: the text never reaches a command line).
std::string run(const std::string& voice, const std::string& text, std::string* output)
{
    int in[2];
    int out[2];
    if (pipe(in) != 0) {
        return std::string("pipe: ") + std::strerror(errno);
    }
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return std::string("pipe: ") + std::strerror(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child drops the original descriptors after duplicating two of them. If it kept in[1], it
    // would hold its own input open and never see the end of it.
    for (int fd : {in[0], in[1], out[0], out[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::string voiceName = voice;
    char* argv[] = {const_cast<char*>(kSpeaker), const_cast<char*>("-b"), const_cast<char*>("1"),
                    const_cast<char*>("-v"), voiceName.data(), const_cast<char*>("--stdout"), nullptr};
    pid_t child = 0;
    // The error number is the return value here, not errno.
    const int spawned = posix_spawnp(&child, kSpeaker, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up the child's ends: with out[1] still open, the read loop below
    // would never get its 0.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        return std::string(kSpeaker) + ": " + std::strerror(spawned) + " (scripts/setup installs it)";
    }
    const std::string spoken = utf8Of(text) + "\n";
    // A short write is only remembered, so that the child is still read out and waited for before
    // the failure is reported.
    const bool sent = write(in[1], spoken.data(), spoken.size()) == static_cast<ssize_t>(spoken.size());
    // Ends the speaker's input.
    close(in[1]);
    output->clear();
    char block[65536];
    for (ssize_t got; (got = read(out[0], block, sizeof block)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        output->append(block, static_cast<size_t>(got));
    }
    close(out[0]);
    int status = 0;
    // Collects the child on the failure paths after the spawn too, so no zombie remains. A signal
    // only repeats the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::string(kSpeaker) + " -v " + voice + " failed on \"" + text + "\"";
    }
    return "";
}

} // namespace

// Returns an empty string on success and a message otherwise; *wave is assigned only on success.
std::string voiceprompts_Speak(const std::string& voice, const std::string& latin1Text, int32_t rate,
                               std::string* wave)
{
    std::string output;
    const std::string failure = run(voice, latin1Text, &output);
    if (!failure.empty()) {
        return failure;
    }
    std::vector<int16_t> samples;
    int32_t spokenRate = 0;
    if (!voiceprompts_ReadWave(output, &samples, &spokenRate)) {
        return std::string(kSpeaker) + " gave no 16-bit wave for \"" + latin1Text + "\"";
    }
    // Trimming comes first and uses the speaker's own rate, as its margin is a time converted to
    // samples.
    samples = voiceprompts_Resample(voiceprompts_Trim(samples, spokenRate), spokenRate, rate);
    *wave = voiceprompts_Wave(samples, rate);
    return "";
}

std::string voiceprompts_WriteLanguage(const std::string& folder, const VoiceLanguage& language, int32_t rate)
{
    namespace fs = std::filesystem;
    const std::vector<VoiceLanguage>& languages = voiceprompts_Languages();
    size_t index = 0;
    // The position found selects the column in each part's texts, so the language is looked up by
    // code instead of trusting the caller's order.
    while (index < languages.size() && std::strcmp(languages[index].code, language.code) != 0) {
        ++index;
    }
    if (index == languages.size()) {
        return std::string("no language ") + language.code;
    }
    const fs::path waves = fs::path(folder) / language.code / "wave";
    std::error_code error;
    fs::create_directories(waves, error);
    if (error) {
        return "cannot create " + waves.string() + ": " + error.message();
    }
    // The first failure ends the run; waves renamed before it stay in the folder.
    for (const VoicePart& part : voiceprompts_Parts()) {
        std::string wave;
        const std::string failure = voiceprompts_Speak(language.voice, part.texts[index], rate, &wave);
        if (!failure.empty()) {
            return failure;
        }
        const fs::path file = waves / (part.id + ".wav");
        // A file named ".wav" thus appears only once it is complete. The block below closes the
        // stream before the rename.
        const fs::path temporary = waves / (part.id + ".wav.tmp");
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << wave;
            out.flush();
            if (!out) {
                return "cannot write " + temporary.string();
            }
        }
        fs::rename(temporary, file, error);
        if (error) {
            return "cannot write " + file.string() + ": " + error.message();
        }
    }
    return "";
}
