// k5_xplang DATA_FOLDER [OUTPUT_FOLDER]
//   Writes xp_tlang.cpp, xp_attr.cpp and xp_s57cdLangTab.cpp from the five
//   keyed sources of DATA_FOLDER (chart/xp/data) into OUTPUT_FOLDER (the
//   same folder when not given).
// k5_xplang --sync DATA_FOLDER LANGUAGE
//   Brings the source of LANGUAGE (french, spanish, german or italian) up to
//   the English rows: new rows are added untranslated.
#include "tools/xplang/xplang.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: k5_xplang DATA_FOLDER [OUTPUT_FOLDER]\n"
                         "       k5_xplang --sync DATA_FOLDER french|spanish|german|italian\n");
    return 2;
}

bool write(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    if (argc == 4 && std::strcmp(argv[1], "--sync") == 0) {
        for (int l = 1; l < xplang::kLanguages; ++l) {
            if (std::strcmp(argv[3], xplang::kLanguageFiles[l]) == 0) {
                std::string report;
                if (!xplang::Sync(argv[2], l, &report, &error)) {
                    std::fprintf(stderr, "%s", error.c_str());
                    return 1;
                }
                std::printf("%s", report.c_str());
                return 0;
            }
        }
        return usage();
    }
    if (argc != 2 && argc != 3) {
        return usage();
    }
    xplang::Output out;
    if (!xplang::Generate(argv[1], &out, &error)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }
    const std::string folder = argc == 3 ? argv[2] : argv[1];
    for (auto [name, content] : {std::pair{"xp_tlang.cpp", &out.words}, std::pair{"xp_attr.cpp", &out.attributes},
                                 std::pair{"xp_s57cdLangTab.cpp", &out.systemTexts}}) {
        if (!write(folder + "/" + name, *content)) {
            std::fprintf(stderr, "k5_xplang: cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
