/*
 * Answers the outside calls of the guide windows from one shared record and readies the toolkit
 * around a test. SetUp puts a fresh record in place, so a test has to fill in details, icons or
 * data path through Guide() after SetUp has run. Message box and key repeat requests add a line of
 * text to the record's calls, in the order they arrive.
 */
#include "road/core/app/road_startup.h"
#include "road/core/rvx_langtables.h"
#include "road/core/app/startup_config.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/tests/portguide/portguide_test.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"
#include "terrain/image/iit.h"
#include "tools/imagewriter/imagewriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
PortGuideCalls guide;
uint32_t recorded(const std::string& call)
{
    guide.calls.push_back(call);
    return 0x80000000u;
}
} // namespace

PortGuideCalls& Guide() { return guide; }

void PortGuideTest::SetUp()
{
    PanelTest::SetUp();
    guide = PortGuideCalls{};
    ASSERT_EQ(install_fonts(), KTX_SUCCESS);
    ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
    g_SetupDisplay.SetHelpBars(0);
    ud_ResetCalls();
    // The English table: length-prefixed texts from number 1.
    const uint8_t* entry = rvx_LanguageTables[0];
    // A text has no terminator: its length byte gives the step to the next, so a text of 5 bytes
    // puts the next entry 6 bytes on.
    for (int text = 1; text <= RVX_LANG_TEXTS; ++text, entry += 1 + entry[0]) {
        ud_Calls().texts[text] = std::string(reinterpret_cast<const char*>(entry + 1), entry[0]);
    }
    const int32_t sizes[] = {256, 128, 64, 32};
    const int32_t counts[] = {8, 16, 32, 64};
    ASSERT_EQ(iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts), 0);
}

void PortGuideTest::TearDown()
{
    iitForceFileClose();
    iitShutdown();
    PanelTest::TearDown();
}

std::string PortGuideTest::ImageFolder() const { return root_ + guide.dataPath + "Quillare/Charts/Image/"; }

void PortGuideTest::Photo(const std::string& name, bool jp2, int32_t width, int32_t height)
{
    std::filesystem::create_directories(ImageFolder());
    const imagewriter::Picture picture = imagewriter::Harbour(width, height);
    ASSERT_TRUE(imagewriter::WriteFile(ImageFolder() + name,
                                       jp2 ? imagewriter::EncodeJp2(picture) : imagewriter::EncodeJpeg(picture)));
}

OBJECTINFO PortGuideTest::Object(const std::string& name, int32_t id, int32_t kind)
{
    OBJECTINFO object;
    object.objectId = id;
    object.featureCode = kind;
    object.name = name;
    return object;
}

uint32_t GetObjectDetails(int32_t id, std::vector<OBJECT_ATTRIBUTE>* attributes)
{
    // find() keeps an unknown id from being added to the map; such an id gets an empty list and
    // still the result 1.
    const auto found = guide.details.find(id);
    *attributes = found == guide.details.end() ? std::vector<OBJECT_ATTRIBUTE>{} : found->second;
    return 1;
}

const std::vector<int32_t>& wm_CategoryIconList() { return guide.icons; }

std::string get_data_path() { return guide.dataPath; }

uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    return recorded("msgbox " + std::to_string(request->textIds[0]) + " " + std::to_string(request->width) + " " +
                    std::to_string(autoClose));
}

extern "C" {
// The linker's wrap option sends calls of the mangled keypad_set_keymap here; extern "C" keeps
// this name from being mangled again. The key map itself is not recorded.
int __wrap__Z17keypad_set_keymapjjPKi(unsigned int interval, unsigned int delay, const int*)
{
    recorded("keymap " + std::to_string(interval) + " " + std::to_string(delay));
    return 0;
}
}

