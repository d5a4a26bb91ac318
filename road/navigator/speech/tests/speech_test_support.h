// What the voice prompt player's tests share: the language code the test
// voice folder check answers.
#pragma once

#include <string>

extern std::string speech_TestLanguageCode;
