/*
 * Checks the prompt tables, the wave functions and the finished audio folder against each other.
 * The first two tests need only the tables: each id that the program places must have a text in
 * each language, and the instruction texts must mirror the parts. The next two feed small
 * hand-made samples to the wave reader, the trimming and the resampling. The last one reads the
 * folder that the build has filled and speaks one prompt again, so it needs that folder and an
 * installed speaker.
 */
#include "tools/inifiles/inifiles.h"
#include "tools/voiceprompts/voice_audio_folder.h"
#include "tools/voiceprompts/voiceprompts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, which then fails the comparison or the wave
// reader at the caller.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text ids the program places: the direction, location, road-change,
// lane, unit and number-word ids of the turn instructions, the combined and
// static texts' ids, the guidance view's fixed prompts and the start
// prompt, with every id of the sandbox's phrase templates.
std::set<std::string> idsPlaced()
{
    std::set<std::string> ids = {"1000", "1008", "1009", "1010", "1024", "1046", "1047", "1048", "1049", "1050",
                                 "1051", "1052", "1053", "1055", "1056", "1057", "1058", "1059", "1060", "1061",
                                 "1087", "1088", "1089", "1090", "1092", "1095", "1097", "1098", "1103", "1104",
                                 "1105", "1107", "1067", "1068"};
    // Left lanes and right lanes together, as their ranges adjoin at 1077 and 1078.
    for (int id = 1069; id <= 1086; ++id) {
        ids.insert(std::to_string(id));
    }
    for (int id = 1999; id <= 2043; ++id) {
        ids.insert(std::to_string(id));
    }
    for (const IniSection& section : inifiles_ConfigureSettings()) {
        for (const IniKey& key : section.keys) {
            std::istringstream tokens(key.value);
            for (std::string token; tokens >> token;) {
                // Numbers in the two named sections are not taken as text ids. Elsewhere a token
                // that starts with a digit counts as one, and other tokens are skipped. The cast
                // matters because isdigit is undefined for negative values.
                if (section.name != "InstructionDistances" && section.name != "CombinedAction" &&
                    std::isdigit(static_cast<unsigned char>(token[0]))) {
                    ids.insert(token);
                }
            }
        }
    }
    return ids;
}

TEST(VoicePrompts, EveryIdPlacedHasATextInEveryLanguage)
{
    std::set<std::string> covered;
    for (const VoicePart& part : voiceprompts_Parts()) {
        // insert reports false in second when the id was there already, which catches overlapping
        // ranges.
        EXPECT_TRUE(covered.insert(part.id).second) << "twice: " << part.id;
        // Stops the test at a wrong count, since the texts are indexed by language elsewhere.
        ASSERT_EQ(part.texts.size(), voiceprompts_Languages().size()) << part.id;
        for (const std::string& text : part.texts) {
            EXPECT_FALSE(text.empty()) << part.id;
            EXPECT_LT(text.size(), 256u) << part.id;
            // A line break would split the key's line in the ini file.
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << part.id;
        }
    }
    // Works in one direction only: a part that no one places does not fail.
    for (const std::string& id : idsPlaced()) {
        EXPECT_EQ(covered.count(id), 1u) << "no text for " << id;
    }
    // The number words are spoken numbers: 1 is 2000, 25 is 2020, 900 is 2043.
    for (const auto& [id, number] : {std::pair{"1999", "0"}, {"2000", "1"}, {"2020", "25"}, {"2043", "900"}}) {
        const auto part = std::find_if(voiceprompts_Parts().begin(), voiceprompts_Parts().end(),
                                       [&](const VoicePart& p) { return p.id == id; });
        // Must stop here, as the next line dereferences the iterator.
        ASSERT_NE(part, voiceprompts_Parts().end());
        EXPECT_EQ(part->texts[0], number);
    }
}

TEST(VoicePrompts, InstructionTextsHoldASectionPerLanguage)
{
    const std::vector<IniSection> sections = voiceprompts_InstructionTexts();
    ASSERT_EQ(sections.size(), 10u);
    const char* const codes[] = {"En", "It", "Fr", "De", "Es", "Dk", "Nl", "Su", "Sv", "No"};
    // The section order is checked too, since it follows the column order of the texts.
    for (size_t k = 0; k < sections.size(); ++k) {
        EXPECT_EQ(sections[k].name, codes[k]);
        EXPECT_EQ(sections[k].keys.size(), voiceprompts_Parts().size());
    }
    EXPECT_EQ(sections[0].keys[0].key, "1000");
    // Latin-1, as the program's fonts: "ä" is one byte.
    const auto german = std::find_if(sections[3].keys.begin(), sections[3].keys.end(),
                                     [](const IniKey& key) { return key.key == "1099"; });
    ASSERT_NE(german, sections[3].keys.end());
    EXPECT_EQ(german->value, "an der Einm\374ndung");
}

TEST(VoicePrompts, WaveReadsBackAndDamagedHeadsAreRefused)
{
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    const std::string wave = voiceprompts_Wave(samples, 16000);
    // A head of 44 bytes and two bytes per sample: 44 + 12 = 56 here. The offsets patched below
    // rely on this layout.
    ASSERT_EQ(wave.size(), 44u + 2 * samples.size());
    std::vector<int16_t> read;
    int32_t rate = 0;
    ASSERT_TRUE(voiceprompts_ReadWave(wave, &read, &rate));
    EXPECT_EQ(read, samples);
    EXPECT_EQ(rate, 16000);

    // A stream's head (data length unknown) reads to the end of the file;
    // a chunk before the format is skipped.
    std::string stream = wave;
    // Offset 40 holds the length of the data chunk; four 0xFF bytes make it the largest value.
    stream.replace(40, 4, std::string(4, '\xFF'));
    ASSERT_TRUE(voiceprompts_ReadWave(stream, &read, &rate));
    EXPECT_EQ(read, samples);
    // The chunk goes in after the 12 bytes of the RIFF head. Its length is 3, and the zero after
    // "abc" is the pad byte to an even size. The explicit 8 keeps the zeros inside the string.
    std::string listed = wave.substr(0, 12) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + wave.substr(12);
    ASSERT_TRUE(voiceprompts_ReadWave(listed, &read, &rate));
    EXPECT_EQ(read, samples);

    std::string eightBit = wave;
    // The low byte of the bits per sample, 16 before.
    eightBit[34] = 8;
    std::string compressed = wave;
    // The low byte of the format tag, where 1 stands for PCM.
    compressed[20] = 2;
    // Claims 65535 bytes, far more than the file has.
    std::string longChunk = wave.substr(0, 12) + "LIST" + std::string("\xFF\xFF\0\0", 4) + wave.substr(12);
    // The cuts fall inside the RIFF head (11), inside the format chunk (30) and right after it,
    // before any data chunk (36).
    for (const std::string& damaged : {wave.substr(0, 11), wave.substr(0, 30), std::string("RIFX") + wave.substr(4),
                                       eightBit, compressed, longChunk, wave.substr(0, 36)}) {
        EXPECT_FALSE(voiceprompts_ReadWave(damaged, &read, &rate));
    }
}

TEST(VoicePrompts, TrimKeepsTheSoundAndAMarginAndResampleKeepsTheLength)
{
    std::vector<int16_t> samples(1000, 0);
    // The sound runs from 500 to 600, both included, which makes the 101 samples expected below.
    // The first loud sample then lands at index 20, behind the margin.
    samples[500] = 5000;
    samples[600] = -5000;
    const std::vector<int16_t> trimmed = voiceprompts_Trim(samples, 1000);  // margin 20 samples
    ASSERT_EQ(trimmed.size(), 20u + 101u + 20u);
    EXPECT_EQ(trimmed[20], 5000);
    // A constant level of 10 counts as silence, and nothing but silence gives an empty result.
    EXPECT_TRUE(voiceprompts_Trim(std::vector<int16_t>(100, 10), 1000).empty());

    const std::vector<int16_t> ramp = {0, 100, 200, 300};
    // Doubling the rate puts the midpoint between neighbours, such as 50 between 0 and 100. The
    // last sample has no successor and is repeated, so 4 samples become exactly 8.
    EXPECT_EQ(voiceprompts_Resample(ramp, 1, 2), (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
    EXPECT_EQ(voiceprompts_Resample(ramp, 2, 2), ramp);
}

// The build's audio folder: the settings and, for every part in every
// language, a 16-bit mono wave at the rate that the settings give, the
// same bytes as the part spoken again.
TEST(VoicePrompts, AudioFolderHoldsEveryPartInEveryLanguage)
{
    const std::filesystem::path folder = voiceprompts_AudioFolder();
    EXPECT_EQ(readFile(folder / "SpeechEngine.ini"), inifiles_Text(voiceprompts_SpeechSettings()));
    const std::vector<VoiceLanguage>& languages = voiceprompts_Languages();
    for (size_t language = 0; language < languages.size(); ++language) {
        for (const VoicePart& part : voiceprompts_Parts()) {
            const std::string wave = readFile(folder / languages[language].code / "wave" / (part.id + ".wav"));
            std::vector<int16_t> samples;
            int32_t rate = 0;
            ASSERT_TRUE(voiceprompts_ReadWave(wave, &samples, &rate)) << languages[language].code << " " << part.id;
            EXPECT_EQ(rate, VOICE_RATE);
            // The low byte of the channel count in the head.
            EXPECT_EQ(wave[22], 1) << "mono";
            // More than a tenth of a second, so a prompt trimmed to nothing or almost nothing
            // fails.
            EXPECT_GT(samples.size(), static_cast<size_t>(VOICE_RATE / 10)) << part.texts[language];
        }
    }
    std::string again;
    // Voice and text are those of part 1049 in the "En" column; the comparison needs a speaker
    // that gives the same bytes each time.
    ASSERT_EQ(voiceprompts_Speak("en-gb", "turn right", VOICE_RATE, &again), "");
    EXPECT_EQ(again, readFile(folder / "En" / "wave" / "1049.wav"));
}

} // namespace
