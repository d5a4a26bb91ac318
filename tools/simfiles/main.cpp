// k5_simfiles: writes the card's test-mode files.
//   k5_simfiles config OUT HEADING KNOTS SECONDS   a simul.cnf of one block
//   k5_simfiles keylog OUT NAME[:up]@TICKS ...     a keyboard.log
//   k5_simfiles repmode OUT cyclic|one-shot scratch|no-scratch
#include "tools/simfiles/simfiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Turns the command line into the text of one test-mode file and writes it to OUT. Each kind only
// builds its text through the simfiles writers; the file is opened once, after the arguments have
// passed, so a usage error leaves an existing OUT untouched. The exit status is 2 for usage, 1 for
// a failed stream and 0 otherwise.
int usage()
{
    std::fprintf(stderr, "usage: k5_simfiles config OUT HEADING KNOTS SECONDS\n"
                         "       k5_simfiles keylog OUT NAME[:up]@TICKS...\n"
                         "       k5_simfiles repmode OUT cyclic|one-shot scratch|no-scratch\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    const std::string kind = argv[1];
    std::string text;
    if (kind == "config" && argc == 6) {
        // Only the block comes from the arguments; the start position, date, time and switches
        // keep the defaults of SimConfig.
        SimConfig config;
        config.blocks = {{std::string("HEADING ") + argv[3] + "\xB0", std::string("SHIP_SPEED ") + argv[4],
                          std::string("CONTINUE ") + argv[5]}};
        text = simfiles_Config(config);
    } else if (kind == "keylog") {
        std::vector<SimKey> keys;
        for (int i = 3; i < argc; ++i) {
            std::string word = argv[i];
            size_t at = word.find('@');
            if (at == std::string::npos) {
                return usage();
            }
            std::string name = word.substr(0, at);
            // The size test keeps a bare ":up" as a name. "MENU:up@120" becomes the name MENU, a
            // release, at tick 120.
            bool release = name.size() > 3 && name.substr(name.size() - 3) == ":up";
            keys.push_back({release ? name.substr(0, name.size() - 3) : name, release,
                            static_cast<uint32_t>(std::strtoul(word.c_str() + at + 1, nullptr, 10))});
        }
        text = simfiles_KeyLog(keys);
    } else if (kind == "repmode" && argc == 5) {
        text = simfiles_Repmode(std::string(argv[3]) == "cyclic", std::string(argv[4]) == "scratch");
    } else {
        return usage();
    }
    // Binary mode keeps the line ends exactly as the writers made them.
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
