/*
 * Plays spoken prompts on a thread of its own, fed through a one-request mailbox: the prompt list,
 * guarded by a mutex and announced by a semaphore. SPEECH_Initialise reads the settings, builds
 * the paths, opens the device and starts the player. After that SPEECH_QueuePrompt fills the list
 * and posts, and the player wakes, plays the parts in order and empties the list. The player keeps
 * the mutex for the whole playback, and the queueing side only tries it, so a request made
 * meanwhile is dropped instead of delaying its caller.
 */
#include "road/navigator/speech/CSpeechEngine.h"

#include "platform/host.h"
#include "platform/sys_devices.h"
#include "road/core/CIniFile.h"
#include "road/core/app/startup_config.h"
#include "road/core/app_threads.h"
#include "road/core/devices.h"
#include "road/gui/wm_windows.h"

#include <pthread.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSettingsFile = "SpeechEngine.ini";
constexpr int32_t kLanguageCodeSize = 24;
constexpr unsigned int kPromptVolume = 100;
constexpr size_t kWaveBlockBytes = 512;
constexpr int32_t kOneChannel = 1;
constexpr int32_t kSigned16LittleEndian = 16;
constexpr int32_t kAudioPresent = 1;

// A settings value as a decimal number: 0 when missing or no number.
long readNumber(const CIniFile& ini, const char* section, const char* key)
{
    std::string value;
    ini.GetValue(section, key, &value);
    return std::strtol(value.c_str(), nullptr, 10);
}

// A part name names a file of the prompt folder only: no folder, no hidden
// file.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

void printLine(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

} // namespace

int32_t CSpeechEngine::m_sFragments = 0;
int32_t CSpeechEngine::m_sSoundFormat = 0;
int32_t CSpeechEngine::m_sFrequency = 0;
int32_t CSpeechEngine::nDSPChannels = 0;
int32_t CSpeechEngine::m_sFileFormat = 0;
uint8_t CSpeechEngine::m_sBitrate = 0;
int16_t CSpeechEngine::m_sPack = 0;
bool CSpeechEngine::m_bWaveEnable = false;
bool CSpeechEngine::m_bPCMEnable = false;
std::string CSpeechEngine::m_strAudioPath;
std::string CSpeechEngine::m_strWavePath;
std::string CSpeechEngine::m_strFormatPath;
std::string CSpeechEngine::m_strFormatExt;
std::vector<std::string> CSpeechEngine::m_vecPromptList;
// Guards the prompt list, and is held during set-up and during playback.
std::mutex CSpeechEngine::m_mtxSpeech;
sem_t CSpeechEngine::m_semPlay;
// Tells whether m_semPlay has been initialised; posting to or destroying a semaphore that was not
// is undefined.
bool CSpeechEngine::m_bSemaphoreMade = false;
int32_t CSpeechEngine::m_nPlayMode = CSpeechEngine::PLAY_NONE;
bool CSpeechEngine::m_bStartPromptDone = false;
// Atomic because the destructor sets it without the mutex, which the player may be holding for a
// playback that this flag is meant to cut short.
std::atomic<bool> CSpeechEngine::m_bStopPlayer{false};
CPcmClipStore CSpeechEngine::m_PcmClips;

// These members are static, so constructing another instance resets them for the whole process.
// SPEECH_Initialise then replaces most of them from the settings.
CSpeechEngine::CSpeechEngine()
{
    m_sFragments = 0x00080010;
    m_sSoundFormat = kSigned16LittleEndian;
    m_sFrequency = 48000;
    m_sFileFormat = 2;
    m_sPack = 1;
    m_bWaveEnable = false;
    m_bPCMEnable = false;
}

CSpeechEngine::~CSpeechEngine()
{
    // The player ends where it waits, woken by a post: a playback stops at
    // its next block, closes its file and gives the lock back first.
    m_bStopPlayer = true;
    // The flag has to be set before this post: the player tests it right after waking, and would
    // otherwise go back to waiting.
    if (!thread_slot_empty(SLOT_VOICE_PLAYER)) {
        sem_post(&m_semPlay);
    }
    cancel_thread_in_slot(SLOT_VOICE_PLAYER);
    audio_close();
}

// Takes the mutex with a blocking lock, so a call made during a playback waits until that has
// finished. The folder must end in "/", since file and folder names are appended to it directly.
void CSpeechEngine::SPEECH_Initialise(std::string audioFolder)
{
    std::lock_guard<std::mutex> lock(m_mtxSpeech);
    m_strAudioPath = audioFolder;
    const std::string settingsFile = m_strAudioPath + kSettingsFile;

    char code[kLanguageCodeSize] = {};
    wm_LanguageCheckVoice(m_strAudioPath, code, kLanguageCodeSize);
    // Guarantees an end within the buffer, because the next line reads it as a C string.
    code[kLanguageCodeSize - 1] = '\0';
    const std::string languageFolder = std::string(code) + "/";

    const CIniFile settings(settingsFile);
    m_bWaveEnable = readNumber(settings, "VOICE", "WaveEnable") != 0;
    if (m_bWaveEnable) {
        const CIniFile charts(get_charts_ini_path());
        std::string armPath;
        charts.GetValue("AUDIO", "armPath", &armPath);
        // The folder's spelling depends on whether armPath equals the audio folder exactly. With
        // audio folder "/snd/", code "EN" and a different armPath, the result is "/snd/EN/WAVE/".
        m_strWavePath = m_strAudioPath + languageFolder + (armPath == m_strAudioPath ? "wave/" : "WAVE/");
        std::printf(" m_strWavePath  : %s \n ", m_strWavePath.c_str());
        std::fflush(stdout);
    }
    m_bPCMEnable = readNumber(settings, "VOICE", "PCMEnable") != 0;
    if (m_bPCMEnable) {
        m_PcmClips.Load(m_strAudioPath + languageFolder + "PCM/");
    }
    m_sFileFormat = static_cast<int32_t>(readNumber(settings, "SETTINGS", "FileFormat"));
    // A missing FileFormat reads as 0 and so selects the first case, not the constructor's 2. A
    // number outside 0 to 2 leaves path and extension as they were.
    switch (m_sFileFormat) {
    case 0:
        m_strFormatPath = "/MULAW/";
        m_strFormatExt = ".mulaw";
        break;
    case 1:
        m_strFormatPath = "/ALAW/";
        m_strFormatExt = ".alaw";
        break;
    case 2:
        m_strFormatPath = "/PCM/";
        m_strFormatExt = ".pcm";
        break;
    default:
        break;
    }
    readNumber(settings, "SETTINGS", "SoundFormat");
    m_sSoundFormat = kSigned16LittleEndian;
    m_sBitrate = static_cast<uint8_t>(readNumber(settings, "SETTINGS", "Bitrate"));
    m_sFrequency = static_cast<int32_t>(readNumber(settings, "SETTINGS", "Frequency"));
    m_sPack = static_cast<int16_t>(readNumber(settings, "SETTINGS", "Pack"));
    nDSPChannels = static_cast<int32_t>(readNumber(settings, "SETTINGS", "Channels"));

    // The device, the semaphore, the play mode and the thread are set up
    // while no player runs; a later call only refreshes paths and clips.
    if (!thread_slot_empty(SLOT_VOICE_PLAYER)) {
        return;
    }
    // Must follow the reading of the settings, as it uses the enable switches and the frequency
    // read above.
    SPEECH_OpenDevice();
    if (audio_set_volume(kPromptVolume) != 0) {
        std::perror("Error setting volume\n");
    }
    m_vecPromptList.clear();
    // No player is waiting here, since its slot is empty, so the old semaphore can be destroyed.
    // Making it anew also discards posts left over from an earlier player.
    if (m_bSemaphoreMade) {
        sem_destroy(&m_semPlay);
    }
    sem_init(&m_semPlay, 0, 0);
    m_bSemaphoreMade = true;
    // PCM wins when both switches are on. With both off no thread is started, so the slot stays
    // empty and the next call goes through this set-up again.
    m_nPlayMode = m_bPCMEnable ? PLAY_PCM : m_bWaveEnable ? PLAY_WAVE : PLAY_NONE;
    if (m_bPCMEnable || m_bWaveEnable) {
        // A destructor leaves the flag true; a new player would then end at its first wake-up.
        m_bStopPlayer = false;
        const int failure = create_thread_in_slot(SLOT_VOICE_PLAYER, PRIORITY_OTHER, SPEECH_PlayerThread, nullptr);
        // The error comes back as a return value, so it is copied to errno for perror to report.
        if (failure != 0) {
            // Without a player the program goes on without sound.
            errno = failure;
            std::perror("Error creating audio player thread\n");
            m_nPlayMode = PLAY_NONE;
        }
    }
}

void CSpeechEngine::SPEECH_QueuePrompt(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                       const std::vector<std::string>& third)
{
    std::unique_lock<std::mutex> lock(m_mtxSpeech, std::try_to_lock);
    if (!lock.owns_lock()) {
        return;
    }
    // Replaces a request the player has not yet picked up. Two quick calls leave one list and two
    // posts: the first wake-up plays the newer list, the second finds it empty and does nothing.
    SPEECH_FillPromptList(first, second, third);
    // Posted under the lock, so that a first set-up never re-makes the
    // semaphore under a post.
    if (m_bSemaphoreMade) {
        sem_post(&m_semPlay);
    }
}

void CSpeechEngine::SPEECH_PlayStartPrompt()
{
    // The flag is static, so it holds across instances.
    if (!m_bStartPromptDone) {
        SPEECH_QueuePrompt({"1000"}, {}, {});
        m_bStartPromptDone = true;
    }
}

int32_t CSpeechEngine::GetPlayMode() { return m_nPlayMode; }
std::string CSpeechEngine::GetWavePath() { return m_strWavePath; }
// Gives out the shared store itself, not a copy; its clips are replaced when SPEECH_Initialise
// loads PCM again.
const CPcmClipStore& CSpeechEngine::GetPcmClips() { return m_PcmClips; }

// The caller must hold m_mtxSpeech. The list is cleared before the device is queried, so a failed
// query or an absent device leaves it empty and the old request is not played again.
void CSpeechEngine::SPEECH_FillPromptList(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                          const std::vector<std::string>& third)
{
    m_vecPromptList.clear();
    int32_t present = 0;
    if (sys_Get_AudioDevice_Connected(&present) != 0) {
        printLine("------------System error-------------");
        return;
    }
    if (present == 0) {
        printLine("-------------Audio Device not connected----------------");
        return;
    }
    // The three lists are joined in playing order: {"a","b"}, {} and {"c"} become a, b, c.
    for (const std::vector<std::string>* list : {&first, &second, &third}) {
        m_vecPromptList.insert(m_vecPromptList.end(), list->begin(), list->end());
    }
}

// Failures are only logged, and the set-up goes on. The device is set to one channel whatever
// nDSPChannels holds.
void CSpeechEngine::SPEECH_OpenDevice()
{
    std::printf("---------m_sFragments %d  nDSPChannels %d  m_sSoundFormat %d  m_sFrequency %d--------\n\r",
                m_sFragments, nDSPChannels, m_sSoundFormat, m_sFrequency);
    std::fflush(stdout);
    if (!m_bPCMEnable && !m_bWaveEnable) {
        return;
    }
    if (audio_open() != 0) {
        std::perror("failed opening");
        return;
    }
    if (audio_set_format(kOneChannel, m_sSoundFormat, m_sFrequency) != 0) {
        std::perror("failed Initalize");
    }
}

void* CSpeechEngine::SPEECH_PlayerThread(void*)
{
    // Never cancelled: it ends on the stop flag once woken, never with the
    // lock or a file held.
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
    for (;;) {
        // sem_wait can return early when a signal interrupts it. No request was taken then, so the
        // loop waits again.
        if (sem_wait(&m_semPlay) != 0) {
            continue;
        }
        if (m_bStopPlayer) {
            break;
        }
        // Held until the list has been played and cleared, so the list cannot change while the
        // play methods iterate over it.
        std::lock_guard<std::mutex> lock(m_mtxSpeech);
        int32_t present = 0;
        // The device is queried again because it may have been disconnected since the request was
        // queued.
        if (sys_Get_AudioDevice_Connected(&present) == 0 && present == kAudioPresent && !m_vecPromptList.empty()) {
            if (m_nPlayMode == PLAY_PCM) {
                SPEECH_PlayPcmList();
            } else if (m_nPlayMode == PLAY_WAVE) {
                SPEECH_PlayWaveList();
            }
            // Each request is played once, however often the semaphore
            // was posted before the player woke.
            m_vecPromptList.clear();
        }
    }
    return nullptr;
}

void CSpeechEngine::SPEECH_PlayWaveList()
{
    for (const std::string& name : m_vecPromptList) {
        if (m_bStopPlayer) {
            return;
        }
        SPEECH_PlayWaveFile(name);
    }
}

void CSpeechEngine::SPEECH_PlayWaveFile(const std::string& name)
{
    const std::string file = m_strWavePath + name + ".wav";
    // The name is checked before anything is opened, so a rejected name ends in the same "not
    // found" message as a missing file.
    FILE* in = isPlainName(name) ? std::fopen(host_Path(file.c_str()).c_str(), "rb") : nullptr;
    if (in == nullptr) {
        std::printf("wave file %s not found\n", file.c_str());
        std::fflush(stdout);
        return;
    }
    unsigned char block[kWaveBlockBytes] = {};
    while (!m_bStopPlayer) {
        const size_t read = std::fread(block, 1, sizeof block, in);
        // Only the bytes actually read are written. A file of 1300 bytes goes out as 512, 512 and
        // 276, and the next read returns 0 and ends the loop. A failed write ends this part only;
        // the list goes on with the next.
        if (read == 0 || audio_write(block, static_cast<int>(read)) != 0) {
            break;
        }
        std::memset(block, 0, sizeof block);
    }
    // Reached however the loop ends, including by the stop flag, so the file is closed before the
    // player gives up the mutex.
    std::fclose(in);
}

// PCM prompts are held in the clip store; they are not played.
void CSpeechEngine::SPEECH_PlayPcmList() {}
