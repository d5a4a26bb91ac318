// Fixture of the pilot-book tests: pilot pages written under the card's
// port-guide directory and named by the site's external names.
#pragma once

#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/psg/psg_pilot.h"

#include "tools/pilotpages/pilotpages.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline const std::string kGuideDir = "/mnt/UPDATE/QUILLARE/CHARTS/PB";
inline const std::string kPort = "Grand Hotel";

inline pilotpages::Section Section(const std::string& port, int paragraphs)
{
    return {port, std::vector<std::string>(static_cast<size_t>(paragraphs), "Approach from the south on 010.")};
}

class PsgPilotTest : public PsgTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        ASSERT_EQ(psg_InitHTMLToolkit(), KTX_SUCCESS);
    }

    // A card file under the guide directory (a name from its separator on).
    void Page(const std::string& name, const std::string& text)
    {
        const std::filesystem::path file = Path(kGuideDir + name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Sections(const std::string& name, const std::vector<pilotpages::Section>& sections)
    {
        Page(name, pilotpages::sectionedPage("Pilot", sections));
    }

    // The site names these files, in order; the directory is written and
    // the pilot text looked for.
    void Find(const std::vector<std::string>& names)
    {
        plan_.items.push_back({0, Token("Pilot"), 0});
        const auto item = static_cast<uint16_t>(plan_.items.size());
        plan_.itemData.push_back({BP_DATA_EXTERNAL_NAMES, item});
        for (const std::string& name : names) {
            site_.services.push_back({item, static_cast<int>(plan_.externalNames.size())});
            plan_.externalNames.push_back(name);
        }
        ASSERT_NO_FATAL_FAILURE(Write({}));
        Spotted(1);
        ASSERT_EQ(pag_InitPilotMenu(db), KTX_SUCCESS);
    }

    static int32_t HeightSum()
    {
        int32_t sum = 0;
        for (int i = 0; i < HtmlInfo.sectionCount; ++i) {
            sum += HtmlInfo.sectionHeights[i];
        }
        return sum;
    }
};
