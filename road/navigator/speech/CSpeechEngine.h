// The voice prompt player. A prompt is three ordered lists of part names;
// each part is one wave file of the language's prompt folder, streamed to
// the sound device by the player thread (slot 11), so that a caller never
// waits for the sound. "SpeechEngine.ini" in the audio folder chooses wave
// prompts, PCM clips held in memory, or no sound. All state is shared by the
// process; an instance only sets it up and tears it down.
#pragma once

#include "road/navigator/speech/CPcmClipStore.h"

#include <semaphore.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CSpeechEngine {
public:
    // Play modes.
    static constexpr int32_t PLAY_PCM = 0;
    static constexpr int32_t PLAY_WAVE = 1;
    static constexpr int32_t PLAY_NONE = 2;

    // The sound defaults; opens nothing.
    CSpeechEngine();
    // Ends the player thread where it waits (a playback stops at its next
    // block), then closes the sound device.
    ~CSpeechEngine();
    CSpeechEngine(const CSpeechEngine&) = delete;
    CSpeechEngine& operator=(const CSpeechEngine&) = delete;

    // Reads the settings of the audio folder (ending in "/"), builds the
    // prompt paths and loads the clips; the first call (or the first after
    // the destructor) also opens the sound device and starts the player.
    void SPEECH_Initialise(std::string audioFolder);
    // Hands a request to the player without waiting: dropped while the
    // player plays (or the settings are being read).
    static void SPEECH_QueuePrompt(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                   const std::vector<std::string>& third);
    // Requests the start prompt "1000", once per run (the start panel's
    // PAGE key).
    static void SPEECH_PlayStartPrompt();

    // What the settings chose, for the views and the tests.
    static int32_t GetPlayMode();
    static std::string GetWavePath();
    static const CPcmClipStore& GetPcmClips();

private:
    static void SPEECH_FillPromptList(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                      const std::vector<std::string>& third);
    static void SPEECH_OpenDevice();
    static void* SPEECH_PlayerThread(void* argument);
    static void SPEECH_PlayWaveList();
    static void SPEECH_PlayPcmList();
    static void SPEECH_PlayWaveFile(const std::string& name);

    static int32_t m_sFragments;
    static int32_t m_sSoundFormat;
    static int32_t m_sFrequency;
    static int32_t nDSPChannels;
    static int32_t m_sFileFormat;
    static uint8_t m_sBitrate;
    static int16_t m_sPack;
    static bool m_bWaveEnable;
    static bool m_bPCMEnable;
    static std::string m_strAudioPath;
    static std::string m_strWavePath;
    static std::string m_strFormatPath;
    static std::string m_strFormatExt;
    static std::vector<std::string> m_vecPromptList;
    static std::mutex m_mtxSpeech;
    static sem_t m_semPlay;
    static bool m_bSemaphoreMade;
    static int32_t m_nPlayMode;
    static bool m_bStartPromptDone;
    static std::atomic<bool> m_bStopPlayer;
    static CPcmClipStore m_PcmClips;
};
