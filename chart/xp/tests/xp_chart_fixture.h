// A chart written with the chart writer whose English texts (ids 10-20)
// give the objects' names and abbreviations, loaded as the charts' family
// texts; the three families' texts are unbound before and after each test.
#pragma once

#include "chart/cha.h"
#include "chart/tests/chart_fixture.h"
#include "chart/xp/xp_mlang.h"

#include <string>
#include <utility>
#include <vector>

class XpChartTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        xp_SetLanguage(XP_LANG_ENGLISH);
        unbind();
    }
    void TearDown() override
    {
        unbind();
        xp_SetLanguage(XP_LANG_ENGLISH);
        ChartTest::TearDown();
    }

    // Writes the chart with the texts and binds its texts to the charts' family.
    void LoadTexts(const std::vector<std::pair<uint16_t, std::string>>& texts)
    {
        chartwriter::TextBlockPlan block;
        block.first = 10;
        block.last = 20;
        for (const auto& [id, text] : texts) {
            block.entries.push_back({id, chartwriter::Bytes(text)});
        }
        chartwriter::LanguagePlan english;
        english.code = "EN";
        english.encoding = 0;
        english.blocks = {block};
        chartwriter::ChartPlan plan;
        plan.languages = {english};
        OpenChart(1, plan);
        int32_t count = 0;
        ASSERT_EQ(ctk2r_LoadResourceContext(&QX2ResourceContext, 1, &count), KTX_SUCCESS);
    }

private:
    static void unbind()
    {
        for (ResourceContext* context : {&QX2ResourceContext, &PPResourceContext, &PSGResourceContext}) {
            ctk2r_InitResourceContext(context);
        }
    }
};
