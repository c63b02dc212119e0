// The menu tree: every page and entry in order with its texts (labels are the
// command names, typos and all), the members the value entries step, the
// value texts they show, and the pages shared settings appear on.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/widgets/options_menu.h"
#include "game/game_application.h"
#include "game/game_fixture.h"
#include "game/menu_page.h"

namespace {

using game_fixture::TestGame;

// Builds the menu tree straight into a TestGame that is never started, so pages, entries, texts
// and the members they step can be read and stepped without the game's change handler.
class MenuTreeTest : public game_fixture::GameTest {
 protected:
  void Build(bool keysOnly = false) {
    // The flag is read while the pages are built, so it must be set before AddMenuPage; with it
    // set, the Settings page lacks its Game Content entry.
    game.m_keysOnly = keysOnly ? 1 : 0;
    // Pages are added in index order, 0 to MenuPageCount - 1, and a failed add stops the test at
    // that page.
    for (i32 page = 0; page < MenuPageCount; ++page) ASSERT_TRUE(game.m_menus.AddMenuPage(page)) << page;
  }

  OptionsMenu& Menu() { return game.m_menu; }

  // The labels of a page, in order.
  std::vector<std::string> Labels(i32 page) {
    std::vector<std::string> out;
    for (i32 i = 0; i < Menu().ItemCount(page); ++i) out.push_back(Menu().GetItem(page, i)->m_label.CStr());
    return out;
  }

  std::string ValueText(i32 page, const char* label) {
    const i32 index = Menu().FindItem(page, label);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and need a
    // void return type.
    EXPECT_GE(index, 0) << label;
    const char* text = Menu().GetItemValueText(page, index);
    // A null value text becomes an empty string for comparison.
    return text ? text : "";
  }

  // Steps an entry as a tap on its right half does (an increase); the tree
  // alone has no change handler.
  void Step(i32 page, const char* label, int times = 1) {
    // SelectItem takes only an index on the current page, so the page has to be shown first.
    Menu().GoToPage(page);
    const i32 index = Menu().FindItem(page, label);
    ASSERT_GE(index, 0) << label;
    for (int i = 0; i < times; ++i) {
      // The entry is selected again before each change, because ChangeCurrentItem acts on the
      // selected entry.
      Menu().SelectItem(index);
      // With -1 as the second argument, the trigger 1 never matches it, so every step goes up.
      Menu().ChangeCurrentItem(1, -1);
    }
  }

  TestGame game;
};

// Checks every page's name, title and entry labels against a fixed list, index by index.
TEST_F(MenuTreeTest, PagesHoldTheirEntriesInOrder) {
  Build();
  struct PageSpec {
    const char* name;
    const char* title;
    std::vector<std::string> labels;
  };
  // Listed in page index order; the Graphics and More Graphics pages share the name Graphics
  // Options, and the Play, host, client and quit pages have an empty title.
  const PageSpec pages[MenuPageCount] = {
      {"Main Menu", "The main menu", {"Play", "Quick Play", "High Scores", "Settings", "About", "Exit"}},
      {"Settings",
       "Adjust game settings",
       {"Economy Options", "Tank Options", "Gameplay Options", "Graphics Options", "Audio Options", "Game Content",
        "Customize Controls", "Customize Players", "Network Game", "Done"}},
      {"Game Menu", "The in game menu", {"Resume", "Minimize", "Settings", "Show Help", "Quit"}},
      {"Graphics Options",
       "Adjust graphics settings",
       {"Screen", "Tracking", "Draw Smoke", "Detail", "High Contrast", "Land Type", "Show AI Stats", "Show Team Color",
        "Small Buy Fonts", "Power Save", "More Graphics Options", "Done"}},
      {"Gameplay Options",
       "Adjust gameplay settings",
       {"Battles", "Rounds", "Difficulty", "Wind", "Change Wind", "Explosion Size", "Variance", "Utility Turn",
        "Randomize Turns", "Crates", "Update Scale", "Done"}},
      {"Audio Options",
       "Adjust sound and music settings",
       {"Sound", "Music", "Sound Volume", "Music Volume", "Stereo", "Playback Rate", "Done"}},
      {"Play",
       "",
       {"Start Game", "Humans", "Computers", "Tanks", "Game Type", "Battles", "Rounds", "Land Size", "Difficulty",
        "Wind", "Cancel", "Start Draft"}},
      {"Graphics Options",
       "Adjust graphics settings",
       {"Show Turn", "Show Blast Circles", "Show Points", "Show Power", "Show Tank Stats", "Auto Scroll",
        "Show Last Aim", "Text Static", "Cached Drawing", "Show Framerate", "Demo Mode", "Done"}},
      {"Game Content", "Enable specific weapons and landscapes", {"Weapons", "Landscapes", "Done"}},
      {"Economy Options",
       "Adjust economic settings",
       {"Buy Time", "Credit Start", "Credit Round", "Credit Turn", "Credit Kill", "Credit Damage", "Sell Back Rate",
        "Done"}},
      {"Tank Options",
       "Adjust tank settings",
       {"Kickback", "Player Size", "Relative Turrets", "Bury Tanks", "Power Scale", "Hitpoints", "Chatter",
        "Colorize Team", "Done"}},
      {"Network Game", "Adjust network game settings", {"Join Game", "Host Game", "Cancel"}},
      {"Host Server",
       "",
       {"Start Host", "Host Player", "Computers", "Min Players", "Max Players", "Battles", "Land Size", "Cancel"}},
      {"Client Settings",
       "",
       {"Screen", "High Contrast", "Small Buy Fonts", "Show Turn", "Auto Scroll", "Sound Volume", "Music Volume",
        "Done"}},
      {"Quit Game", "", {"YES", "NO"}},
  };
  // The tree has exactly one page for each MenuPage value.
  ASSERT_EQ(Menu().PageCount(), MenuPageCount);
  for (i32 p = 0; p < MenuPageCount; ++p) {
    const OptionsPage& page = Menu().m_pages.m_data[p];
    EXPECT_STREQ(page.m_name.CStr(), pages[p].name) << p;
    EXPECT_STREQ(page.m_title.CStr(), pages[p].title) << p;
    EXPECT_EQ(Labels(p), pages[p].labels) << p;
  }
}

// Command entries carry no member, a zero range, step 1, the %d format, link flag 0 and no value
// text; every other entry points at a member, has link flag 1 and is never of link type.
TEST_F(MenuTreeTest, CommandsAndValuesAreMadeAsTheChangeHandlerExpects) {
  Build();
  for (i32 p = 0; p < MenuPageCount; ++p) {
    for (i32 i = 0; i < Menu().ItemCount(p); ++i) {
      const OptionItem& item = *Menu().GetItem(p, i);
      // The page index and label name the failing entry, since labels repeat across pages.
      const std::string where = std::to_string(p) + " " + item.m_label.CStr();
      if (item.m_type == OptionCommand) {
        EXPECT_EQ(item.m_variable, nullptr) << where;
        EXPECT_EQ(item.m_min, 0.0f) << where;
        EXPECT_EQ(item.m_max, 0.0f) << where;
        EXPECT_EQ(item.m_step, 1.0f) << where;
        EXPECT_STREQ(item.m_format.CStr(), "%d") << where;
        EXPECT_EQ(item.m_linkPage, 0u) << where;
        EXPECT_EQ(item.m_valueText.Length(), 0u) << where;
      } else {
        EXPECT_NE(item.m_variable, nullptr) << where;
        EXPECT_EQ(item.m_linkPage, 1u) << where;
        EXPECT_NE(item.m_type, OptionLink) << where;
      }
      if (item.m_type == OptionChoice) {
        EXPECT_EQ(item.m_format.Length(), 0u) << where;
        // A choice entry has one text for each value in its range; for example, min 0 and max 3
        // need 4 choices.
        EXPECT_EQ(item.m_choices.m_count, static_cast<i32>(item.m_max - item.m_min + 1.0f)) << where;
      }
    }
  }
}

// Each help line must match word for word, spelling and all; a null row means the entry has no
// help line.
TEST_F(MenuTreeTest, HelpLinesAreTheGamesOwnWords) {
  Build();
  const struct {
    i32 page;
    const char* label;
    const char* help;  // null: none
  } rows[] = {
      {MenuPageMain, "Exit", "Run like a coward"},
      {MenuPageSettings, "Audio Options", "In game razzle dazzle soundfecta"},
      {MenuPageSettings, "Network Game", "*** BETA - MAY CRASH ***"},
      {MenuPageSettings, "Done", "Return to the main menu"},
      {MenuPageGraphics, "Done", "Return to the settings menu"},
      {MenuPageGameplay, "Randomize Turns", "Randomly assigns the turn order each battle"},
      {MenuPageGameplay, "Update Scale", "The speed at which the game is animated (default 10)"},
      {MenuPageGameplay, "Explosion Size", "How big the explosions are."},
      {MenuPageMoreGraphics, "Show Turn", "Display an arrow when it's your turn"},
      {MenuPageEconomy, "Buy Time", "When players are allowed to buy, set to automatic for randomly assigned weapons"},
      {MenuPageEconomy, "Sell Back Rate", "Rate at which weapons are sold back to depot (default 50%)"},
      {MenuPageTank, "Relative Turrets", "Aiming is relative to the tank"},
      {MenuPagePlay, "Tanks", "Number of tanks per player's team"},
      {MenuPageNetwork, "Join Game", nullptr},
      {MenuPageHost, "Start Host", nullptr},
      {MenuPageHost, "Host Player", "Human player on the server"},
      {MenuPageClient, "Done", "Return to the previous menu"},
      {MenuPageQuitGame, "YES", "Quit the current game"},
      {MenuPageQuitGame, "NO", nullptr},
  };
  for (const auto& row : rows) {
    const i32 index = Menu().FindItem(row.page, row.label);
    // ASSERT stops the row when a listed entry is gone, before its help is read.
    ASSERT_GE(index, 0) << row.label;
    const char* help = Menu().GetItemHelp(row.page, index);
    // Rows with help compare the text; rows without help require GetItemHelp to return null.
    if (row.help)
      EXPECT_STREQ(help, row.help) << row.label;
    else
      EXPECT_EQ(help, nullptr) << row.label;
  }
}

// Without Game Content the Settings page has 9 entries instead of 10, and every later entry moves
// up one, so Network Game sits at index 7.
TEST_F(MenuTreeTest, KeysOnlyDeviceHasNoGameContentEntry) {
  Build(/*keysOnly*/ true);
  EXPECT_EQ(Menu().ItemCount(MenuPageSettings), 9);
  EXPECT_EQ(Menu().FindItem(MenuPageSettings, "Game Content"), -1);
  EXPECT_EQ(Menu().FindItem(MenuPageSettings, "Network Game"), 7);
  // Its key is '8', and the handler opens the network page.
  Menu().SetChangeHandler(&GameMenus::OnMenuChanged, &game.m_menus, nullptr);
  Menu().GoToPage(MenuPageSettings);
  EXPECT_TRUE(Menu().HandleHotkey('8'));
  EXPECT_EQ(Menu().m_currentPage, MenuPageNetwork);
}

// Rows run in order against one game, so steps add up: Update Scale starts at 8, twelve steps
// bring it to 20, and one more wraps it to 1.
TEST_F(MenuTreeTest, ValueTextsFollowTheirMembers) {
  Build();
  const struct {
    i32 page;
    const char* label;
    int steps;
    const char* text;
  } rows[] = {
      {MenuPageGameplay, "Update Scale", 0, "X 8"},
      {MenuPageGameplay, "Update Scale", 12, "X 20"},
      {MenuPageGameplay, "Update Scale", 1, "X 1"},  // past 20 it wraps to 1
      {MenuPageGameplay, "Difficulty", 0, "4. Moderate"},
      {MenuPageGameplay, "Crates", 0, "30"},
      {MenuPageGameplay, "Wind", 0, "Disabled"},
      {MenuPageTank, "Power Scale", 0, "1.0"},
      {MenuPageTank, "Hitpoints", 0, "1000"},
      {MenuPageEconomy, "Sell Back Rate", 0, "50%"},
      {MenuPageEconomy, "Credit Start", 0, "3000"},
      {MenuPageEconomy, "Buy Time", 0, "Automatic"},
      {MenuPageAudio, "Playback Rate", 0, "44100 Hz"},
      {MenuPageAudio, "Sound Volume", 0, "100%"},
      {MenuPageAudio, "Stereo", 0, "OFF"},
      {MenuPageGraphics, "Screen", 0, "Portrait"},
      {MenuPageGraphics, "Detail", 0, "High"},
      {MenuPageGraphics, "Tracking", 0, "ON"},
      {MenuPageMoreGraphics, "Demo Mode", 0, "Normal"},
      {MenuPagePlay, "Game Type", 0, "Deathmatch"},
      {MenuPagePlay, "Land Size", 0, "3x"},
      // The host's page holds one or two screens: the shared 3x shows as
      // the nearer end, 2x, there, and stays 3x for the Play page.
      {MenuPageHost, "Land Size", 0, "2x"},
      {MenuPagePlay, "Land Size", 0, "3x"},
      {MenuPageHost, "Land Size", 1, "1 Screen"},
      {MenuPageTank, "Kickback", 0, "Normal"},
  };
  // With zero steps, Step only shows the page, so such a row reads the default or the value left
  // by earlier rows.
  for (const auto& row : rows) {
    Step(row.page, row.label, row.steps);
    Menu().GoToPage(row.page);
    EXPECT_EQ(ValueText(row.page, row.label), row.text) << row.label << " after " << row.steps;
  }
}

// A setting shown on several pages is one member: each page displays it limited to its own range,
// and a step on any page changes it for all of them.
TEST_F(MenuTreeTest, SharedSettingsShowTheirValueOnEveryPage) {
  Build();
  // "Humans" runs 0..8 on the Play page, "Host Player" 0..1 on the host page.
  Step(MenuPagePlay, "Humans", 2);
  EXPECT_EQ(game.m_numHumans, 3);
  Menu().GoToPage(MenuPageHost);
  EXPECT_EQ(ValueText(MenuPageHost, "Host Player"), "1") << "3 shows as the range's end";
  EXPECT_EQ(game.m_numHumans, 3) << "looking at the host page changes nothing";
  Step(MenuPageHost, "Host Player");
  EXPECT_EQ(game.m_numHumans, 0) << "1 + 1 lies past 1: the value wraps to 0";
  Menu().GoToPage(MenuPagePlay);
  EXPECT_EQ(ValueText(MenuPagePlay, "Humans"), "0");

  // Gameplay's Battles steps the same member as the Battles entries on the Play and host pages, so
  // both show the new 3.
  Step(MenuPageGameplay, "Battles");
  for (i32 page : {MenuPagePlay, MenuPageHost}) {
    Menu().GoToPage(page);
    EXPECT_EQ(ValueText(page, "Battles"), "3") << page;
  }
  // The client page's Sound Volume wraps the shared value from 100 to 0, and the audio page shows
  // the change at once.
  Step(MenuPageClient, "Sound Volume");
  EXPECT_EQ(game.m_soundVolume, 0);
  Menu().GoToPage(MenuPageAudio);
  EXPECT_EQ(ValueText(MenuPageAudio, "Sound Volume"), "0%");
}

// Each value entry steps its own member and nothing else; entries of the
// same setting on several pages share one getter here.
TEST_F(MenuTreeTest, EveryValueEntryStepsItsOwnMember) {
  Build();
  using Get = double (*)(const GameApplication&);
  // Named getters serve the settings whose entries appear on more than one page; an entry found on
  // a single page uses a lambda written in its row.
  const Get screen = [](const GameApplication& g) { return double(g.m_screenRotation); };
  const Get contrast = [](const GameApplication& g) { return double(g.m_highContrast); };
  const Get buyFonts = [](const GameApplication& g) { return double(g.m_smallBuyFonts); };
  const Get showTurn = [](const GameApplication& g) { return double(g.m_showTurn); };
  const Get autoScroll = [](const GameApplication& g) { return double(g.m_autoScroll); };
  const Get soundVolume = [](const GameApplication& g) { return double(g.m_soundVolume); };
  const Get musicVolume = [](const GameApplication& g) { return double(g.m_musicVolume); };
  const Get battles = [](const GameApplication& g) { return double(g.m_matchState.m_numBattles); };
  const Get rounds = [](const GameApplication& g) { return double(g.m_matchState.m_numRounds); };
  const Get difficulty = [](const GameApplication& g) { return double(g.m_difficulty); };
  const Get wind = [](const GameApplication& g) { return double(g.m_windStrength); };
  const Get humans = [](const GameApplication& g) { return double(g.m_numHumans); };
  const Get computers = [](const GameApplication& g) { return double(g.m_numComputers); };
  const Get landSize = [](const GameApplication& g) { return double(g.m_landSize); };
  // Page numbers are literal indices in the tree's order: 3 Graphics, 4 Gameplay, 5 Audio, 6 Play,
  // 7 More Graphics, 9 Economy, 10 Tank, 12 host and 13 client.
  const struct {
    i32 page;
    const char* label;
    Get get;
  } rows[] = {
      {3, "Screen", screen},
      {3, "Tracking", [](const GameApplication& g) { return double(g.m_tracking); }},
      {3, "Draw Smoke", [](const GameApplication& g) { return double(g.m_drawSmoke); }},
      {3, "Detail", [](const GameApplication& g) { return double(g.m_detail); }},
      {3, "High Contrast", contrast},
      {3, "Land Type", [](const GameApplication& g) { return double(g.m_landType); }},
      {3, "Show AI Stats", [](const GameApplication& g) { return double(g.m_showAiStats); }},
      {3, "Show Team Color", [](const GameApplication& g) { return double(g.m_showTeamColor); }},
      {3, "Small Buy Fonts", buyFonts},
      {3, "Power Save", [](const GameApplication& g) { return double(g.m_powerSave); }},
      {4, "Battles", battles},
      {4, "Rounds", rounds},
      {4, "Difficulty", difficulty},
      {4, "Wind", wind},
      {4, "Change Wind", [](const GameApplication& g) { return double(g.m_windChange); }},
      {4, "Explosion Size", [](const GameApplication& g) { return double(g.m_explosionSize); }},
      {4, "Variance", [](const GameApplication& g) { return double(g.m_variance); }},
      {4, "Utility Turn", [](const GameApplication& g) { return double(g.m_utilityTurn); }},
      {4, "Randomize Turns", [](const GameApplication& g) { return double(g.m_randomizeTurns); }},
      {4, "Crates", [](const GameApplication& g) { return double(g.m_crateChance); }},
      {4, "Update Scale", [](const GameApplication& g) { return double(g.m_matchState.m_updateScale); }},
      {5, "Sound", [](const GameApplication& g) { return double(g.m_soundOn); }},
      {5, "Music", [](const GameApplication& g) { return double(g.m_musicOn); }},
      {5, "Sound Volume", soundVolume},
      {5, "Music Volume", musicVolume},
      {5, "Stereo", [](const GameApplication& g) { return double(g.m_stereo); }},
      {5, "Playback Rate", [](const GameApplication& g) { return double(g.m_playbackRate); }},
      {6, "Humans", humans},
      {6, "Computers", computers},
      {6, "Tanks", [](const GameApplication& g) { return double(g.m_tanksPerPlayer); }},
      {6, "Game Type", [](const GameApplication& g) { return double(g.m_matchState.m_gameType); }},
      {6, "Battles", battles},
      {6, "Rounds", rounds},
      {6, "Land Size", landSize},
      {6, "Difficulty", difficulty},
      {6, "Wind", wind},
      {7, "Show Turn", showTurn},
      {7, "Show Blast Circles", [](const GameApplication& g) { return double(g.m_showBlastCircles); }},
      {7, "Show Points", [](const GameApplication& g) { return double(g.m_showPoints); }},
      {7, "Show Power", [](const GameApplication& g) { return double(g.m_showPower); }},
      {7, "Show Tank Stats", [](const GameApplication& g) { return double(g.m_showTankStats); }},
      {7, "Auto Scroll", autoScroll},
      {7, "Show Last Aim", [](const GameApplication& g) { return double(g.m_showLastAim); }},
      {7, "Text Static", [](const GameApplication& g) { return double(g.m_textStatic); }},
      {7, "Cached Drawing", [](const GameApplication& g) { return double(g.m_cachedDrawing); }},
      {7, "Show Framerate", [](const GameApplication& g) { return double(g.m_showFramerate); }},
      {7, "Demo Mode", [](const GameApplication& g) { return double(g.m_demoMode); }},
      {9, "Buy Time", [](const GameApplication& g) { return double(g.m_buyTime); }},
      {9, "Credit Start", [](const GameApplication& g) { return double(g.m_creditStart); }},
      {9, "Credit Round", [](const GameApplication& g) { return double(g.m_creditRound); }},
      {9, "Credit Turn", [](const GameApplication& g) { return double(g.m_creditTurn); }},
      {9, "Credit Kill", [](const GameApplication& g) { return double(g.m_creditKill); }},
      {9, "Credit Damage", [](const GameApplication& g) { return double(g.m_creditDamage); }},
      {9, "Sell Back Rate", [](const GameApplication& g) { return double(g.m_sellBackRate); }},
      {10, "Kickback", [](const GameApplication& g) { return double(g.m_matchState.m_kickback); }},
      {10, "Player Size", [](const GameApplication& g) { return double(g.m_playerSize); }},
      {10, "Relative Turrets", [](const GameApplication& g) { return double(g.m_relativeTurrets); }},
      {10, "Bury Tanks", [](const GameApplication& g) { return double(g.m_buryTanks); }},
      {10, "Power Scale", [](const GameApplication& g) { return double(g.m_powerScale); }},
      {10, "Hitpoints", [](const GameApplication& g) { return double(g.m_hitpoints); }},
      {10, "Chatter", [](const GameApplication& g) { return double(g.m_chatter); }},
      {10, "Colorize Team", [](const GameApplication& g) { return double(g.m_colorizeTeam); }},
      {12, "Host Player", humans},
      {12, "Computers", computers},
      {12, "Min Players", [](const GameApplication& g) { return double(g.m_minPlayers); }},
      {12, "Max Players", [](const GameApplication& g) { return double(g.m_maxPlayers); }},
      {12, "Battles", battles},
      {12, "Land Size", landSize},
      {13, "Screen", screen},
      {13, "High Contrast", contrast},
      {13, "Small Buy Fonts", buyFonts},
      {13, "Show Turn", showTurn},
      {13, "Auto Scroll", autoScroll},
      {13, "Sound Volume", soundVolume},
      {13, "Music Volume", musicVolume},
  };

  // Every value entry of the tree has its row.
  int valueEntries = 0;
  // Counting the tree's value entries ties the table to the tree, so an entry added without a row,
  // or a row left for an entry that is gone, changes the count.
  for (i32 p = 0; p < MenuPageCount; ++p)
    for (i32 i = 0; i < Menu().ItemCount(p); ++i) valueEntries += Menu().ItemHasValue(p, i) ? 1 : 0;
  EXPECT_EQ(valueEntries, static_cast<int>(std::size(rows)));

  // For each row, this reads every getter, steps that entry once, and then requires that exactly
  // the rows sharing its getter changed; the game is never reset, so values build up across rows.
  for (const auto& row : rows) {
    std::vector<double> before;
    for (const auto& r : rows) before.push_back(r.get(game));
    Step(row.page, row.label);
    for (size_t k = 0; k < std::size(rows); ++k) {
      // Pointer equality stands for the same member: a reused named getter compares equal, while
      // lambdas with different bodies do not.
      const bool same = rows[k].get == row.get;
      EXPECT_EQ(rows[k].get(game) != before[k], same)
          << "stepping " << row.page << " " << row.label << (same ? " left " : " changed ") << rows[k].page << " "
          << rows[k].label;
    }
  }
}

}  // namespace
