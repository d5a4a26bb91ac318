// The audio folder of the build: "SpeechEngine.ini" and the wave prompts of
// every language, made by k5_voiceprompts when the build runs.
#pragma once

const char* voiceprompts_AudioFolder();
