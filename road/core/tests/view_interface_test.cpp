// The view interface: its header stands alone, the data model is the
// navigator as the views see it, and a view deleted through the interface
// is destroyed whole (LeakSanitizer sees a view destructor that did not run).
#include "road/core/IView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

static_assert(std::is_same_v<CRVXDataModel, CNavigator>);

namespace {

class TextView : public IView {
public:
    uint32_t Update(enumWHATCHANGED what) override
    {
        if (what == UNITS_CHANGED) {
            text = std::string(64, 'u');
        }
        return 0x80000000u;
    }
    void SetActiveStatus(bool on) override { active = on; }
    bool GetActiveStatus() override { return active; }
    void Initialise(CRVXDataModel* m, CNewRVXController* c) override
    {
        model = m;
        controller = c;
        active = false;
    }

    bool active = true;
    CRVXDataModel* model = nullptr;
    CNewRVXController* controller = nullptr;
    std::string text;
};

TEST(ViewInterface, AViewIsDrivenAndDeletedThroughTheInterface)
{
    std::unique_ptr<IView> view = std::make_unique<TextView>();
    view->Initialise(nullptr, nullptr);
    EXPECT_FALSE(view->GetActiveStatus());
    EXPECT_EQ(view->Update(UNITS_CHANGED), 0x80000000u);
    view.reset();
}

} // namespace
