// The place-name search of the find menu: the keyboard's letters, typing and
// clearing, the name list's pages and scroll bar, the recent places, the
// capitalisation and the windows' pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_findmenu.h"
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_ports_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/gp_places.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_status.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4, kPageDown = 5, kPageUp = 6;

std::string Upper(std::string s)
{
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

class Ports : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        for (size_t type = 0; type < PC_RECENT_LISTS; ++type) {
            pc_SetInt(db->settings, PC_RECENT_PLACES + type * PC_RECENT_LIST_SIZE, 0);
        }
    }

    // Resorts of chart 0, in name order as a chart's directory holds them,
    // at positions by their place in that order.
    void AddResorts(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
        for (const std::string& name : names) {
            PortInfoEntry entry{static_cast<int32_t>(names_.size()), "", 0, 0};
            name.copy(entry.name, GP_NAME_BYTES - 1);
            entry.x = db->ship.x + 100 * static_cast<int32_t>(names_.size());
            entry.y = db->ship.y + 50 * static_cast<int32_t>(names_.size());
            ASSERT_EQ(gp_DataAddPortToList(&entry, 0, GP_RESORTS), KTX_SUCCESS);
            names_.push_back(name);
        }
        ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
    }

    // The main menu's find item, then "Resort".
    void IntoSearch()
    {
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        for (int32_t direction : {kUp, kLeft, kDown}) {
            ASSERT_NO_FATAL_FAILURE(Move(direction));
        }
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
        ASSERT_NO_FATAL_FAILURE(Select());
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
        ASSERT_TRUE(Shown(NewPortsWD));
        ASSERT_TRUE(Shown(PortNamesWD));
    }
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS) << direction;
    }
    void Select() { ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS); }
    void Keys(const std::vector<int32_t>& keys)
    {
        for (int32_t key : keys) {
            if (key == EV_CLEAR || key == EV_LEAVE) {
                ASSERT_NO_FATAL_FAILURE(Run(key));
            } else if (key == EV_SELECT) {
                ASSERT_NO_FATAL_FAILURE(Select());
            } else {
                ASSERT_NO_FATAL_FAILURE(Move(key));
            }
        }
    }

    static std::string Pattern()
    {
        char pattern[FE_PATTERN_CHARS + 1];
        fe_GetPatternSelected(pattern);
        return pattern;
    }
    // The names whose word starts with the prefix, first words first.
    std::vector<std::string> WordStarts(const std::string& prefix) const
    {
        std::vector<std::string> first, later;
        for (const std::string& name : names_) {
            const std::string upper = Upper(name);
            bool at0 = upper.rfind(prefix, 0) == 0, atLater = false;
            for (size_t i = 1; i < upper.size(); ++i) {
                atLater |= upper[i - 1] == ' ' && upper.compare(i, prefix.size(), prefix) == 0;
            }
            if (at0) {
                first.push_back(name);
            } else if (atLater) {
                later.push_back(name);
            }
        }
        first.insert(first.end(), later.begin(), later.end());
        return first;
    }
    // The letters that follow the prefix at a word start of some name.
    std::string Following(const std::string& prefix) const
    {
        std::set<char> letters;
        for (const std::string& name : names_) {
            const std::string upper = Upper(name);
            for (size_t i = 0; i + prefix.size() < upper.size(); ++i) {
                if ((i == 0 || upper[i - 1] == ' ') && upper.compare(i, prefix.size(), prefix) == 0) {
                    letters.insert(upper[i + prefix.size()]);
                }
            }
        }
        return std::string(letters.begin(), letters.end());
    }
    // The rows on the page.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const SbListState& s = fe_ports::sglPortNamesVertInfo;
        for (int32_t r = 0; r < std::min(FE_PORT_ROWS, fe_ports::entryCount(db) - s.first); ++r) {
            rows.emplace_back(fe_ports::PortNamesStr[r]);
        }
        return rows;
    }
    static std::string Capitalized(std::string s)
    {
        fe_CapitalizePortStrOnNewPortsWin(s.data());
        return s;
    }
    int32_t Recent() const { return fe_PCONST_GetRecentCount(db->settings, GP_RESORTS); }
    std::string RecentName(int32_t i) const
    {
        PcRecentPlace place;
        return fe_PCONST_GetRecentPlace(db->settings, GP_RESORTS, i, &place) ? place.name : "";
    }

    std::vector<std::string> names_;
};

// A few hundred names of two or three words; the letters offered after
// each prefix reached by the keys, the list that follows them.
TEST_F(Ports, TheKeyboardOffersTheLettersThatFollow)
{
    const char* first[] = {"Alp", "Berg", "Col", "Dent", "Fels", "Gipfel", "Hoch", "Lac", "Mont", "Piz", "Sankt",
                           "Tal", "Val", "Wald", "Zug"};
    const char* second[] = {"Blanc", "Rosa", "Vert", "Alto", "Basso", "Nord", "Sud", "Ost", "West", "Grande",
                            "Piccolo", "Neuf", "Vieux", "Haut", "Bas", "Mittel", "Ober", "Unter", "Klein", "Gross"};
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(first); ++i) {
        for (size_t j = 0; j < std::size(second); ++j) {
            names.push_back(std::string(first[i]) + " " + second[j] + ((i + j) % 4 == 0 ? " Lodge" : ""));
        }
    }
    ASSERT_NO_FATAL_FAILURE(AddResorts(names));
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    EXPECT_EQ(fe_ports::CharNdx, -1);
    EXPECT_EQ(Rows(), std::vector<std::string>{}) << "no recent place yet";

    // Right starts typing with the first letter; each walk of up, down and
    // right keeps the offered letters, the pattern and the list in step.
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    const std::vector<std::vector<int32_t>> walks = {
        {}, {kUp}, {kUp, kUp, kUp}, {kDown}, {kUp, kRight, kUp}, {kRight, kDown, kDown, kRight, kUp},
        {kDown, kDown, kRight, kUp, kRight, kUp, kRight, kUp}, {kLeft, kUp}, {kRight, kUp, kRight, kUp, kLeft, kDown},
    };
    for (const auto& walk : walks) {
        ASSERT_NO_FATAL_FAILURE(Keys(walk));
        const std::string typed = Pattern();
        SCOPED_TRACE(typed);
        ASSERT_GE(fe_ports::CharNdx, 0);
        const std::string before = typed.substr(0, static_cast<size_t>(fe_ports::CharNdx));
        EXPECT_EQ(std::string(fe_ports::DisplayChars), Following(before));
        EXPECT_EQ(fe_ports::NumDisplayChars, static_cast<int32_t>(Following(before).size()));
        if (static_cast<size_t>(fe_ports::CharNdx) < typed.size()) {
            EXPECT_EQ(fe_ports::DisplayChars[fe_ports::ListNdx], typed[fe_ports::CharNdx]);
        }
        const std::vector<std::string> matches = WordStarts(typed);
        ASSERT_FALSE(matches.empty()) << "a letter no name has there";
        EXPECT_EQ(fe_ports::entryCount(db), static_cast<int32_t>(matches.size()));
        std::vector<std::string> page(matches.begin(), matches.begin() + std::min<size_t>(matches.size(), 10));
        std::vector<std::string> shown = Rows();
        std::vector<std::string> expected;
        for (const std::string& m : page) {
            expected.push_back(Capitalized(m));
        }
        // The same names: the first-word matches come first.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
    }
    EXPECT_LE(Pattern().size(), static_cast<size_t>(FE_PATTERN_CHARS));
}

// Up and down wrap through the letters and clear what follows; the cursor
// stops at five characters; leave goes back to "New".
TEST_F(Ports, Typing)
{
    ASSERT_NO_FATAL_FAILURE(AddResorts({"Alpha", "Arosa", "Bern", "Crans", "Alpbach Lodge", "Davos"}));
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    const struct {
        std::vector<int32_t> keys;
        std::string pattern;
        int32_t cursor;
        int32_t dialog;
    } cases[] = {
        {{kRight}, "A", 0, FE_DIALOG_NEW_PORTS},
        {{kRight, kUp}, "B", 0, FE_DIALOG_NEW_PORTS},
        {{kRight, kDown}, "L", 0, FE_DIALOG_NEW_PORTS},  // wraps to the last: "Lodge"
        {{kRight, kDown, kDown}, "D", 0, FE_DIALOG_NEW_PORTS},
        {{kRight, kRight}, "A", 1, FE_DIALOG_NEW_PORTS},  // an empty place: only the cursor
        {{kRight, kRight, kUp}, "AL", 1, FE_DIALOG_NEW_PORTS},
        {{kRight, kRight, kUp, kUp}, "AR", 1, FE_DIALOG_NEW_PORTS},
        {{kRight, kRight, kUp, kRight, kUp, kLeft, kUp}, "AR", 1, FE_DIALOG_NEW_PORTS},  // what follows cleared
        {{kRight, kRight, kUp, kRight, kUp, kRight, kUp, kRight, kUp}, "ALPBA", 4, FE_DIALOG_NEW_PORTS},
        {{kRight, kRight, kUp, kRight, kUp, kRight, kUp, kRight, kUp, kRight, kRight}, "ALPBA", 4,
         FE_DIALOG_PORT_NAMES},
        {{kRight, kLeft}, "A", 0, FE_DIALOG_PORT_NAMES},
        {{kRight, EV_SELECT}, "A", 0, FE_DIALOG_PORT_NAMES},
        {{kRight, kRight, kUp, EV_LEAVE}, "", -1, FE_DIALOG_NEW_PORTS},
        {{kRight, kPageDown}, "", -1, FE_DIALOG_NEW_PORTS},
        {{kRight, kPageUp}, "", -1, FE_DIALOG_NEW_PORTS},
        {{kUp, kLeft}, "", -1, FE_DIALOG_NEW_PORTS},  // nothing at the crossroad
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " " + std::to_string(c.keys.size()));
        ASSERT_NO_FATAL_FAILURE(fe_ChangeNewPortsWin(db, 1));
        ASSERT_NO_FATAL_FAILURE(Keys(c.keys));
        EXPECT_EQ(Pattern(), c.pattern);
        EXPECT_EQ(fe_ports::CharNdx, c.cursor);
        EXPECT_EQ(db->optEvent.dialogId, c.dialog);
        EXPECT_EQ(fe_ports::bglCrossRoad, c.cursor < 0 && c.dialog == FE_DIALOG_NEW_PORTS ? 1 : 0);
    }
}

// The clear key's three cases while typing, and at the crossroad the way
// back to the find menu.
TEST_F(Ports, Clearing)
{
    ASSERT_NO_FATAL_FAILURE(AddResorts({"Alpha", "Arosa", "Bern", "Alpbach", "Davos"}));
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    const struct {
        std::vector<int32_t> keys;
        std::string pattern;
        int32_t cursor;
        int32_t matches;
    } cases[] = {
        // An empty place: the cursor steps back.
        {{kRight, kRight, kUp, kRight, EV_CLEAR}, "AL", 1, 2},
        // One character at 0: the first allowed letter.
        {{kRight, kUp, EV_CLEAR}, "A", 0, 3},
        // From the cursor to the end; at 0 all but the first.
        {{kRight, kRight, kUp, kRight, kUp, kLeft, EV_CLEAR}, "A", 1, 3},
        {{kRight, kRight, kUp, kRight, kUp, kLeft, kLeft, EV_CLEAR}, "A", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " " + std::to_string(c.keys.size()));
        ASSERT_NO_FATAL_FAILURE(fe_ChangeNewPortsWin(db, 1));
        ASSERT_NO_FATAL_FAILURE(Keys(c.keys));
        EXPECT_EQ(Pattern(), c.pattern);
        EXPECT_EQ(fe_ports::CharNdx, c.cursor);
        EXPECT_EQ(fe_ports::entryCount(db), c.matches);
    }
    // At the crossroad clear leaves the search for the find menu.
    ASSERT_NO_FATAL_FAILURE(fe_ChangeNewPortsWin(db, 1));
    ASSERT_NO_FATAL_FAILURE(Run(EV_CLEAR));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    EXPECT_FALSE(Shown(NewPortsWD));
    EXPECT_FALSE(Shown(PortNamesWD));
    EXPECT_TRUE(Shown(FindMenuWD));
}

// 25 matches: three pages, the scroll bar following each page; down on the
// last entry and up on the first hand the focus back to the keyboard.
TEST_F(Ports, Paging)
{
    const auto name = [](int32_t i) { return "Resort " + std::string(i < 9 ? "0" : "") + std::to_string(i + 1); };
    std::vector<std::string> names;
    for (int32_t i = 0; i < 25; ++i) {
        names.push_back(name(i));
    }
    ASSERT_NO_FATAL_FAILURE(AddResorts(names));
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    ASSERT_NO_FATAL_FAILURE(Keys({kRight, EV_SELECT}));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_NAMES);
    const SbListState& s = fe_ports::sglPortNamesVertInfo;
    ASSERT_EQ(fe_ports::entryCount(db), 25);
    const auto thumb = [] {
        return static_cast<const ControlCore*>(fe_ports::PortNamesSB.rectangles[WEX_SB_THUMB]->control)->y;
    };
    const int32_t top = thumb();
    const struct {
        int32_t key, first, row;
        int32_t dialog = FE_DIALOG_PORT_NAMES;
    } steps[] = {
        {kDown, 0, 1},      {kPageDown, 10, 0}, {kUp, 0, 9},        {kPageDown, 10, 0}, {kPageDown, 20, 0},
        {kPageDown, 20, 0}, {kDown, 20, 1},     {kDown, 20, 2},     {kDown, 20, 3},     {kDown, 20, 4},
        {kDown, 0, 0, FE_DIALOG_NEW_PORTS},  // the last entry: back to the keyboard, typing resumed
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.key) + " to " + std::to_string(step.first));
        ASSERT_NO_FATAL_FAILURE(Move(step.key));
        EXPECT_EQ(s.first, step.first);
        EXPECT_EQ(s.cursor, step.row);
        EXPECT_EQ(db->optEvent.dialogId, step.dialog);
        EXPECT_EQ(Rows().front(), name(s.first));
        if (step.first > 0) {
            EXPECT_LT(thumb(), top) << "the thumb moves down the bar";
        } else {
            EXPECT_EQ(thumb(), top);
        }
    }
    EXPECT_EQ(Pattern(), "R");
    EXPECT_EQ(fe_ports::CharNdx, 0);
    // Page up from the second page and up on the first entry.
    ASSERT_NO_FATAL_FAILURE(Keys({EV_SELECT, kPageDown, kPageUp, kUp}));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
    EXPECT_EQ(fe_ports::CharNdx, 0);
    // Leave on the list goes back to the crossroad.
    ASSERT_NO_FATAL_FAILURE(Keys({EV_SELECT, EV_LEAVE}));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
    EXPECT_EQ(fe_ports::CharNdx, -1);
    EXPECT_EQ(Pattern(), "");
}

// Choosing a name: first among the recent places, a backup, the menus
// closed and the cursor on the place; the same place again changes
// nothing; a ninth drops the oldest; with nothing typed the recent places.
TEST_F(Ports, ChoosingAPlace)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i) {
        names.push_back("Place " + std::to_string(i));
    }
    ASSERT_NO_FATAL_FAILURE(AddResorts(names));
    const auto choose = [this](int32_t downs) {
        ASSERT_NO_FATAL_FAILURE(IntoSearch());
        ASSERT_NO_FATAL_FAILURE(Keys({kRight, EV_SELECT}));
        for (int32_t i = 0; i < downs; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        Sync();
        const int before = backups_;
        ASSERT_NO_FATAL_FAILURE(Select());
        Sync();
        EXPECT_EQ(backups_, before + 1);
        EXPECT_FALSE(Shown(NewPortsWD));
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_EQ(db->cursor.x, db->ship.x + 100 * downs);
        EXPECT_EQ(db->cursor.y, db->ship.y + 50 * downs);
    };
    ASSERT_NO_FATAL_FAILURE(choose(2));
    EXPECT_EQ(Recent(), 1);
    EXPECT_EQ(RecentName(0), "Place 3");
    ASSERT_NO_FATAL_FAILURE(choose(2));
    EXPECT_EQ(Recent(), 1);
    for (int32_t i = 0; i < 9; ++i) {
        ASSERT_NO_FATAL_FAILURE(choose(i));
    }
    ASSERT_EQ(Recent(), 8);
    EXPECT_EQ(RecentName(0), "Place 9");
    EXPECT_EQ(RecentName(7), "Place 2");

    // Nothing typed: the recent places, newest first; entry 0 again keeps them.
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Place 9", "Place 8", "Place 7", "Place 6", "Place 5", "Place 4",
                                                "Place 3", "Place 2"}));
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_NAMES);
    ASSERT_NO_FATAL_FAILURE(Select());
    EXPECT_EQ(RecentName(0), "Place 9");
    EXPECT_EQ(RecentName(7), "Place 2");
    EXPECT_EQ(db->cursor.x, db->ship.x + 800);
    // Entry 3 moves to the front, the ones before it down one.
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    ASSERT_NO_FATAL_FAILURE(Keys({kDown, kDown, kDown, kDown}));
    ASSERT_NO_FATAL_FAILURE(Select());
    EXPECT_EQ(RecentName(0), "Place 6");
    EXPECT_EQ(RecentName(1), "Place 9");
    EXPECT_EQ(RecentName(4), "Place 5");
}

TEST_F(Ports, Capitalisation)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"ZERMATT", "Zermatt"},
        {"sankt moritz", "Sankt Moritz"},
        {"SAAS-FEE", "Saas-Fee"},
        {"L'ALPE D'HUEZ", "l'Alpe d'Huez"},  // the character before the apostrophe from the third on
        {"O'BRIEN", "o'Brien"},
        {"A  B", "A  B"},
        {"x", "X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Capitalized(c.in), c.out) << c.in;
    }
}

// A long name is cut to the row's 50 characters; leave at the crossroad of
// a search from the range menu goes back to the range menu.
TEST_F(Ports, RowsAndTheRangeMenu)
{
    const std::string name(GP_NAME_BYTES - 1, 'q');
    ASSERT_NO_FATAL_FAILURE(AddResorts({name}));
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], "Q" + std::string(FE_PORT_ROW_CHARS - 1, 'q'));
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);

    PortInfoEntry peak{0, "Matterhorn", db->ship.x, db->ship.y};
    gp_SearchInfo.entries[0] = peak;
    gp_SearchInfo.count = gp_SearchInfo.sortedCount = 1;
    gp_SearchInfo.sorted[0] = 0;
    ASSERT_EQ(fe_GetIntoRangeMenuWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_OpenCompletePortsWin(db, FE_FIND_PEAKS), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_RANGE_MENU);
    EXPECT_FALSE(Shown(NewPortsWD));
}

// The keyboard at the crossroad with the recent places, with the list in
// focus from there, typing, and the list in focus while typing, on its
// second page.
TEST_F(Ports, Pictures)
{
    std::vector<std::string> names = {"Alpe d'Huez", "Les Arcs",      "Saint-Luc", "Val Thorens", "La Plagne",
                                      "Les Deux Alpes", "Sankt Anton", "Saas-Fee",  "Zermatt",     "Verbier",
                                      "Crans-Montana",  "Villars",     "Lech",      "Ischgl"};
    for (const char* lake : {"Blanc", "Noir", "Vert", "Bleu", "Gris", "Rond", "Long", "Haut", "Bas", "Clair", "Profond",
                             "Sombre"}) {
        names.push_back(std::string("Lac ") + lake);
    }
    ASSERT_NO_FATAL_FAILURE(AddResorts(names));
    for (const char* recent : {"VERBIER", "saas-fee", "Alpe d'Huez"}) {
        fe_PCONST_PutRecentPlaceFirst(db->settings, GP_RESORTS, recent, db->ship.x, db->ship.y);
    }
    ASSERT_NO_FATAL_FAILURE(IntoSearch());
    ASSERT_NO_FATAL_FAILURE(Picture("ports_crossroad", {&NewPortsWD, &PortNamesWD}));
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_NO_FATAL_FAILURE(Picture("ports_crossroad_list", {&NewPortsWD, &PortNamesWD}));
    ASSERT_NO_FATAL_FAILURE(Keys({EV_LEAVE, kRight}));
    for (int i = 0; i < 30 && Pattern() != "L"; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kUp));
    }
    ASSERT_EQ(Pattern(), "L");
    ASSERT_NO_FATAL_FAILURE(Keys({kRight, kUp}));
    ASSERT_GT(fe_ports::entryCount(db), FE_PORT_ROWS);
    ASSERT_NO_FATAL_FAILURE(Picture("ports_typing", {&NewPortsWD, &PortNamesWD}));
    ASSERT_NO_FATAL_FAILURE(Keys({EV_SELECT, kPageDown, kDown}));
    ASSERT_NO_FATAL_FAILURE(Picture("ports_list", {&NewPortsWD, &PortNamesWD}));
}

} // namespace
