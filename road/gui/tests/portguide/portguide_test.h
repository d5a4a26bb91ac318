// The object information, details, port services guide and photo windows
// on the real toolkit with the program's fonts and bitmaps; what they ask
// outside themselves (the object details, the category icons, the data
// path, the message box, the key repeat) is recorded or answered from
// PortGuideCalls.
#pragma once

#include "road/datamodel/PoiInfo.h"
#include "road/gui/tests/gui_toolkit.h"
#include "ui/tests/reference_compare.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PortGuideCalls {
    std::map<int32_t, std::vector<OBJECT_ATTRIBUTE>> details;
    std::vector<int32_t> icons;
    std::string dataPath = "/mnt/SD/Maps/";
    // "msgbox text width auto", "keymap interval delay".
    std::vector<std::string> calls;
};
PortGuideCalls& Guide();

class PortGuideTest : public PanelTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ExpectReference(const Rgb565Image& picture, const std::string& name)
    {
        scr_CompareWithReference(picture, std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }
    // Writes a photo of the image folder under the data path: a JPEG, or
    // JPEG 2000 with jp2 set, whatever the name's extension.
    void Photo(const std::string& name, bool jp2 = false, int32_t width = 320, int32_t height = 240);
    std::string ImageFolder() const;
    static OBJECTINFO Object(const std::string& name, int32_t id = 1, int32_t kind = 3);
};
