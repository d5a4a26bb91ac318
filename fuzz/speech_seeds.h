// Seeds of the speech_prompts target (fuzz/speech_prompts_fuzz.cpp): the
// voice prompt tool's settings in each play mode and damaged, each with a
// wave prompt of the tool's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using SpeechSeedSink = std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>;

void speechPromptSeeds(const SpeechSeedSink& add);
