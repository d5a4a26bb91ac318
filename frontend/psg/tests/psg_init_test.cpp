// The guide's start-up data: the directory language, the service types
// matched from the site's tree, the object codes near the site, and the
// image toolkit's start and stop.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/core/fe_init.h"

#include "terrain/image/iit.h"

#include <algorithm>

namespace {

NvMeterPos Offset(NvMeterPos at, int32_t dx, int32_t dy) { return {at.x + dx, at.y + dy}; }

} // namespace

TEST_F(PsgTest, LanguageOfTheSettingOrEnglish)
{
    struct Case {
        const char* label;
        int32_t setting;
        std::vector<chartwriter::BpLanguagePlan> languages;
        int32_t language;
        int32_t english;
    };
    const Case cases[] = {
        {"setting 10 reads English", 10, {{1, "English", {"Objects"}}, {2, "French", {"Objets"}}}, 1, 1},
        {"no entry of the language", 1, {{4, "German", {"Objekte"}}, {7, "English", {"Objects"}}}, 7, 7},
        {"the language before English", 1, {{2, "French", {"Objets"}}, {7, "English", {"Objects"}}}, 2, 7},
        {"spelt as the table has it", 7, {{1, "English", {"Objects"}}, {9, "Norvegian", {"Objekter"}}}, 9, 1},
        {"Swedish", 9, {{1, "English", {"Objects"}}, {3, "Swedish", {"Objekt"}}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        plan_.languages = c.languages;
        ASSERT_NO_FATAL_FAILURE(Write({}));
        pc_SetInt(db->settings, PC_LANGUAGE, c.setting);
        int32_t language = -1, english = -1;
        ASSERT_EQ(fe_FindLanguageCode(db, &language, &english), KTX_SUCCESS);
        EXPECT_EQ(language, c.language);
        EXPECT_EQ(english, c.english);
    }
}

TEST_F(PsgTest, TheDirectoryLanguageOfTheSettingWhereverItIsListed)
{
    // Names of different lengths: each entry is as long as its name.
    struct Case {
        const char* label;
        int32_t setting;
        std::vector<chartwriter::BpLanguagePlan> languages;
        int32_t language;  // the front end's directory language
        const char* token;
    };
    const Case cases[] = {
        {"the second of three", 1,
         {{1, "English", {"Objects"}}, {2, "French", {"Objets"}}, {4, "German", {"Objekte"}}}, 1, "Objets"},
        {"the third of three", 3,
         {{1, "English", {"Objects"}}, {2, "French", {"Objets"}}, {4, "German", {"Objekte"}}}, 3, "Objekte"},
        {"English listed last", 3, {{4, "German", {"Objekte"}}, {7, "English", {"Objects"}}}, 3, "Objekte"},
        {"not listed", 3, {{2, "French", {"Objets"}}, {7, "English", {"Objects"}}}, 0, "Objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        plan_.languages = c.languages;
        ASSERT_NO_FATAL_FAILURE(Write({}));
        pc_SetInt(db->settings, PC_LANGUAGE, c.setting);
        db->portServicesStatus = 2;
        db->tideCurrentStatus = 1;
        ASSERT_EQ(fe_InitBPLanguage(db), KTX_SUCCESS);
        EXPECT_EQ(db->bluePagesLanguage, c.language);
        char token[64] = "";
        ASSERT_EQ(bp_GetTokenStringById(&db->portServicesContext, 1, token, sizeof token), KTX_SUCCESS);
        EXPECT_STREQ(token, c.token);
    }
}

TEST_F(PsgTest, SubServicesMatchTheEntriesOfTheirGroup)
{
    // French first: the tree is read in English, then French is set again.
    plan_.languages.push_back({2, "French", {}});
    Group("Repair", {"Diesel"});
    Group("FUEL", {"GASOLINE"});
    Group("CAR SERVICES", {"CAR SERVICES"});
    Group("Sundries", {"Towing"});
    Group("Hookups", {"Water", "Power"});
    // Types of a wider group match only under it.
    Group("First Aid", {"Hospital"});
    Group("Sports", {"Golf", "Tennis"});
    plan_.languages[1].tokens = plan_.languages[0].tokens;
    plan_.languages[1].tokens[0] = "Objets";
    const NvMeterPos c = Centre();
    ASSERT_NO_FATAL_FAILURE(Write({
        {11, c, 1, ""},                                   // a repair code
        {12, Offset(c, 1000, -1000), 37, ""},             // a car-service code
        {13, Offset(c, -500, 0), 21, ""},                 // the fuel summary's code
        {14, c, 70, ""},                                  // no code of the table
        {15, c, -1, ""},                                  // without a code
        {16, Offset(c, 60000, 0), 33, ""},                // laundry, outside the square
    }));
    pc_SetInt(db->settings, PC_LANGUAGE, 1);
    ASSERT_EQ(Init_PSG3_Info(db), KTX_SUCCESS);

    struct Expected {
        int type;
        uint8_t state;
    };
    const Expected expected[] = {
        {0, PSG_TYPE_LISTABLE},  // "Gasoline" offered and a code-21 object near
        {2, PSG_TYPE_ABSENT},    // "Diesel" under "Repair" is entry 6, not 2
        {3, PSG_TYPE_OFFERED},
        {4, PSG_TYPE_LISTABLE},  // entry 6 offered and a code-1 object near
        {6, PSG_TYPE_OFFERED},
        {15, PSG_TYPE_OFFERED},  // a value type the tree offers
        {16, PSG_TYPE_VALUE},
        {19, PSG_TYPE_OFFERED},
        {26, PSG_TYPE_ABSENT},   // under a token that is no group only entry 0 is tried
        {21, PSG_TYPE_ABSENT},   // its object lies outside the square
        {50, PSG_TYPE_LISTABLE}, // capitals match after title casing
        {32, PSG_TYPE_VALUE},
        {43, PSG_TYPE_OFFERED},
        {52, PSG_TYPE_OFFERED},
        {63, PSG_TYPE_OFFERED},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.type);
        EXPECT_EQ(State(e.type), e.state);
    }
    EXPECT_EQ(CatserPresence[1], 1);
    EXPECT_EQ(CatserPresence[37], 1);
    EXPECT_EQ(CatserPresence[21], 1);
    EXPECT_EQ(CatserPresence[33], 0);
    EXPECT_EQ(std::count(std::begin(CatserPresence), std::end(CatserPresence), 1), 3);
    EXPECT_STREQ(Services_buff[75].name, "Ticket Office/Ski Pass");
    EXPECT_EQ(Services_buff[48].codes[3], 30);
    // The matched entry names the sub-service whose token it shows.
    char token[40] = "";
    ASSERT_EQ(bp_GetToken(&db->portServicesContext, Services_buff[6].kind, Services_buff[6].number, token,
                          sizeof token),
              KTX_SUCCESS);
    EXPECT_STREQ(token, "Diesel");
    ASSERT_EQ(bp_GetToken(&db->portServicesContext, BP_KIND_ITEM, kObjectsItem, token, sizeof token), KTX_SUCCESS);
    EXPECT_STREQ(token, "Objets");
}

TEST_F(PsgTest, ObjectsReadInBatchesWhileMoreFollow)
{
    // Twenty-five objects in the square, ten a batch: codes 1 to 25.
    std::vector<PsgObjectPlan> objects;
    for (int i = 0; i < 25; ++i) {
        objects.push_back({static_cast<uint32_t>(100 + i), Offset(Centre(), 100 * i, 0), i + 1, ""});
    }
    ASSERT_NO_FATAL_FAILURE(Write(objects));
    ASSERT_EQ(Init_PSG3_Info(db), KTX_SUCCESS);
    EXPECT_EQ(std::count(std::begin(CatserPresence), std::end(CatserPresence), 1), 25);
    EXPECT_EQ(CatserPresence[25], 1);
    EXPECT_EQ(CatserPresence[0], 0);
}

TEST_F(PsgTest, SiteWithoutServicesKeepsTheBuiltInTable)
{
    site_.services.clear();
    ASSERT_NO_FATAL_FAILURE(Write({}));
    // What an earlier site left is replaced.
    Services_buff[2].state = PSG_TYPE_LISTABLE;
    CatserPresence[5] = 1;
    ASSERT_EQ(Init_PSG3_Info(db), KTX_SUCCESS);
    for (int type = 0; type < PSG_SERVICE_TYPES; ++type) {
        SCOPED_TRACE(type);
        const bool value = type == 15 || type == 16 || (type >= 31 && type <= 34);
        EXPECT_EQ(State(type), value ? PSG_TYPE_VALUE : PSG_TYPE_ABSENT);
        EXPECT_EQ(Services_buff[type].kind, 0);
    }
    EXPECT_EQ(std::count(std::begin(CatserPresence), std::end(CatserPresence), 1), 0);
    EXPECT_STREQ(Services_buff[0].name, "Details...");
    EXPECT_EQ(Services_buff[4].codes[2], 41);
}

TEST_F(PsgTest, DamagedServiceListEndsWithTheDirectorysCode)
{
    Group("Repair", {"Diesel"});
    plan_.overrunServices = 300;
    ASSERT_NO_FATAL_FAILURE(Write({}));
    const KtxStatus result = Init_PSG3_Info(db);
    EXPECT_NE(result, KTX_SUCCESS);
    EXPECT_LT(result, 0x10000000u);
    EXPECT_EQ(State(6), PSG_TYPE_ABSENT);
}

TEST(PsgImageToolkit, StartsWithItsCachesAndStopsOnce)
{
    ASSERT_EQ(InitializeIIToolkit(), KTX_SUCCESS);
    ASSERT_NE(gIITLoadBuffer, nullptr);
    EXPECT_EQ(gIITLoadBufferSize, 3145728);
    ASSERT_EQ(gTileCacheArrCount, 4);
    const int32_t sizes[] = {256, 128, 64, 32}, entries[] = {8, 16, 32, 64};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gTileCacheArr[i].tileSize, sizes[i]);
        EXPECT_EQ(gTileCacheArr[i].count, entries[i]);
    }
    EXPECT_EQ(gIITInterpMethod, 1);
    ShutdownIIT();
    EXPECT_EQ(gIITLoadBuffer, nullptr);
    EXPECT_EQ(gIITLoadBufferSize, 0);
    EXPECT_EQ(gTileCacheArr, nullptr);
    EXPECT_EQ(gTileCacheArrCount, 0);
    // Stopping again, or the toolkit's own stop after it, frees nothing twice.
    ShutdownIIT();
    iitShutdown();
    EXPECT_EQ(gTileCacheArr, nullptr);
}
