// k5_roadmapwriter DESCRIPTION FOLDER NAME: writes FOLDER/NAME.img, .cif and
// .cwt from a theme description (see roadmapwriter.h); objects whose ids are
// all 0 are numbered in the order the format needs.
// k5_roadmapwriter --presentation OUTPUT: writes the sample presentation
// (presentation.h) as a presentation file.
#include "tools/roadmapwriter/presentation.h"
#include "tools/roadmapwriter/roadmapwriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--presentation") {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << roadmapwriter::PresentationText(roadmapwriter::SamplePresentation());
        if (!out.flush()) {
            std::fprintf(stderr, "k5_roadmapwriter: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: k5_roadmapwriter DESCRIPTION FOLDER NAME | --presentation OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "k5_roadmapwriter: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    roadmapwriter::Theme theme;
    std::vector<roadmapwriter::Damage> damages;
    std::string error;
    const auto unnumbered = [&] {
        return std::all_of(theme.objects.begin(), theme.objects.end(),
                           [](const roadmapwriter::Object& o) { return o.id == 0; });
    };
    roadmapwriter::Files files;
    if (!roadmapwriter::ParseDescription(text, &theme, &damages, &error) ||
        (unnumbered() && !roadmapwriter::NumberObjects(theme, &error)) ||
        !roadmapwriter::BuildFiles(theme, damages, &files, &error) ||
        !roadmapwriter::WriteFiles(files, argv[2], argv[3], &error)) {
        std::fprintf(stderr, "k5_roadmapwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
