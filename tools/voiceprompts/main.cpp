// k5_voiceprompts settings FOLDER: the voice settings
// "FOLDER/SpeechEngine.ini".
// k5_voiceprompts waves FOLDER [CODE...]: the wave prompts of the languages
// named by their codes (all without one) in "FOLDER/<code>/wave/".
// k5_voiceprompts texts FILE: the instruction texts ("rg_instructions.ini").
#include "tools/voiceprompts/voiceprompts.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Wrong arguments exit with 2, while a failed write or a failed prompt exits with 1, so a calling
// script can tell the two apart.
int usage()
{
    std::fprintf(stderr, "usage: k5_voiceprompts settings FOLDER\n"
                         "       k5_voiceprompts waves FOLDER [CODE...]\n"
                         "       k5_voiceprompts texts FILE\n");
    return 2;
}

// Writes a ".tmp" file beside the target and renames it over the target, so a failed write leaves
// the old file as it was. The inner block closes the stream before the rename.
bool writeText(const std::filesystem::path& file, const std::string& text)
{
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Without the flush a full disk could show up only in the destructor, which reports
        // nothing.
        out.flush();
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "texts") == 0) {
        if (!writeText(argv[2], inifiles_Text(voiceprompts_InstructionTexts()))) {
            std::fprintf(stderr, "k5_voiceprompts: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    // The count is tested first, so argv[1] is not read when it is absent. "texts" with a wrong
    // number of arguments also ends here.
    if (argc < 3 || (std::strcmp(argv[1], "settings") != 0 && std::strcmp(argv[1], "waves") != 0)) {
        return usage();
    }
    const std::string folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (std::strcmp(argv[1], "settings") == 0) {
        // The directory error is judged only for the settings; for waves,
        // voiceprompts_WriteLanguage creates its own folders and reports their failure.
        if (argc != 3 || error ||
            !writeText(std::filesystem::path(folder) / "SpeechEngine.ini",
                       inifiles_Text(voiceprompts_SpeechSettings()))) {
            std::fprintf(stderr, "k5_voiceprompts: cannot write %s/SpeechEngine.ini\n", folder.c_str());
            return 1;
        }
        return 0;
    }
    for (const VoiceLanguage& language : voiceprompts_Languages()) {
        bool wanted = argc == 3;
        for (int i = 3; i < argc; ++i) {
            // Codes match exactly, case included: "De" selects German, "de" does not.
            wanted = wanted || std::strcmp(argv[i], language.code) == 0;
        }
        if (!wanted) {
            continue;
        }
        const std::string failure = voiceprompts_WriteLanguage(folder, language);
        if (!failure.empty()) {
            std::fprintf(stderr, "k5_voiceprompts: %s\n", failure.c_str());
            return 1;
        }
    }
    return 0;
}
