// The menu tree: every page of m_menu and every entry on it, as data. Value
// entries are bound to the members of the settings record (the ones
// settings.dat stores); command entries are carried out by the change
// handler (menu_commands.cpp), which knows them by their label, so a label
// here is also a command name there and must not change.
//
// Several settings appear on more than one page and share one member
// ("Battles", "Screen", the volumes, "Land Size" ...): each page shows the
// member's current value when it is entered.
#include <type_traits>

#include "battle/game_settings.h"
#include "engine/widgets/options_menu.h"
#include "game/game_content.h"
#include "game/game_menus.h"
#include "game/menu_page.h"
#include "game/screen_layout.h"

namespace {

// ---- Entries -----------------------------------------------------------------------

using BindFunction = void* (*)(GameSettings&);

// One row of a page table, built only at compile time through Command, Toggle, Int, Float or
// Choice. AddMenuPage passes its fields to OptionsMenu::AddItem in this order.
struct MenuEntry {
  const char* label;
  const char* help;
  // One of OptionCommand, OptionToggle, OptionInt, OptionFloat or OptionChoice. AddMenuPage also
  // derives the entry's link from it: 0 for a command, 1 for anything else.
  i32 type;
  BindFunction bind;  // the bound member; null for commands
  // Held as floats for every type. Int converts its integer bounds, Toggle uses 0 to 1 by 1, and
  // Choice uses its min to max by 1.
  float min, max, step;
  const char* format;
  // The text list given to Choice; every other builder leaves it null.
  const char* const* choices;
  bool pointerOnly;  // left out on a device driven by keys alone
};

// Only declared: just the specialization for pointers to data members below is defined, so using
// Bind or RequireType with anything else fails to compile.
template <typename T>
struct MemberPointer;
// Splits a pointer to a data member into its class and value types. For example,
// &MatchState::m_numRounds gives MatchState and i32.
template <typename Class, typename Value>
struct MemberPointer<Value Class::*> {
  using ClassType = Class;
  using ValueType = Value;
};

// The address of a member of the settings record; members of the match
// record are reached through m_matchState.
template <auto Member>
void* Bind(GameSettings& settings) {
  using Class = typename MemberPointer<decltype(Member)>::ClassType;
  // The branch is chosen at compile time. MatchState members such as m_updateScale are reached
  // inside settings.m_matchState; any other member is taken from the settings record through a
  // static_cast to the member's class.
  if constexpr (std::is_same_v<Class, MatchState>)
    return &(settings.m_matchState.*Member);
  else
    return &(static_cast<Class&>(settings).*Member);
}

// The widget steps a toggle as a byte, integers and choices as i32, floats
// as float: the bound member must be exactly that.
template <auto Member, typename Expected>
consteval void RequireType() {
  // The match must be exact, so a member of another width under Toggle or Int (for example an i16)
  // stops the build instead of reaching the widget.
  static_assert(std::is_same_v<typename MemberPointer<decltype(Member)>::ValueType, Expected>,
                "the member's type does not match the entry's type");
}

// A command binds nothing and has no range. pointerOnly defaults to false; of all the entries
// below, only "Game Content" sets it.
consteval MenuEntry Command(const char* label, const char* help, bool pointerOnly = false) {
  return {label, help, OptionCommand, nullptr, 0.0f, 0.0f, 1.0f, "%d", nullptr, pointerOnly};
}

template <auto Member>
consteval MenuEntry Toggle(const char* label, const char* help) {
  // Toggles must bind a u8 member.
  RequireType<Member, u8>();
  // A toggle runs from 0 to 1 in steps of 1 and has an empty format.
  return {label, help, OptionToggle, &Bind<Member>, 0.0f, 1.0f, 1.0f, "", nullptr, false};
}

template <auto Member>
consteval MenuEntry Int(const char* label, const char* help, i32 min, i32 max, i32 step, const char* format) {
  RequireType<Member, i32>();
  // The integer bounds become floats. For example, Hitpoints (100, 10000, 100) is stored as
  // 100.0f, 10000.0f and 100.0f.
  const float low = static_cast<float>(min), high = static_cast<float>(max), by = static_cast<float>(step);
  return {label, help, OptionInt, &Bind<Member>, low, high, by, format, nullptr, false};
}

template <auto Member>
consteval MenuEntry Float(const char* label, const char* help, float min, float max, float step, const char* format) {
  RequireType<Member, float>();
  return {label, help, OptionFloat, &Bind<Member>, min, max, step, format, nullptr, false};
}

// The widget copies max - min + 1 texts from the list, so the range may use
// fewer choices than the list holds, never more.
template <auto Member, size_t N>
consteval MenuEntry Choice(const char* label, const char* help, const char* const (&choices)[N], i32 min, i32 max) {
  RequireType<Member, i32>();
  // In a consteval function a throw stops compilation. Examples: "Screen" 0..3 needs 4 texts and
  // kScreenChoices has 4; "Difficulty" 1..10 needs 10 of the 10 texts; the host page's "Land Size"
  // 0..1 uses 2 of the 5.
  if (max < min || static_cast<size_t>(max - min + 1) > N) throw "more values than choices";
  const float low = static_cast<float>(min), high = static_cast<float>(max);
  // Choices always step by one.
  return {label, help, OptionChoice, &Bind<Member>, low, high, 1.0f, "", choices, false};
}

// ---- Choice texts ---------------------------------------------------------------------

constexpr const char* kScreenChoices[] = {"Landscape1", "Landscape2", "Portrait", "Inverted"};
constexpr const char* kDetailChoices[] = {"Old School", "Simple", "High", "Wargame"};
constexpr const char* kLandTypeChoices[] = {"Flat", "Hill", "Gulley", "Plateau", "Slope", "Random"};
// Ten texts for the range 1..10 that kDifficulty uses.
constexpr const char* kDifficultyChoices[] = {"1. Easiest", "2. Very Easy",   "3. Easy", "4. Moderate",
                                              "5. Fun",     "6. Challenging", "7. Hard", "8. Very Hard",
                                              "9. Mastery", "10. Elite"};
constexpr const char* kWindChoices[] = {"Disabled", "Low", "Medium", "High"};
constexpr const char* kChangeWindChoices[] = {"Per game", "After round", "After shot", "Anytime"};
constexpr const char* kExplosionSizeChoices[] = {"Small", "Normal", "Large", "Massive"};
constexpr const char* kPlaybackRateChoices[] = {"8000 Hz", "11025 Hz", "16000 Hz", "22050 Hz", "32000 Hz", "44100 Hz"};
constexpr const char* kGameTypeChoices[] = {"Rounds", "Deathmatch"};
// Shared by two entries: the Play page allows 0..4, the Host page only 0..1.
constexpr const char* kLandSizeChoices[] = {"1 Screen", "2x", "3x", "4x", "5x"};
constexpr const char* kDemoModeChoices[] = {"Off", "Normal", "Fast Test"};
constexpr const char* kBuyTimeChoices[] = {"Anytime", "Round", "Start", "Automatic"};
constexpr const char* kKickbackChoices[] = {"Off", "Low", "Normal", "High"};
constexpr const char* kPlayerSizeChoices[] = {"Small", "Normal", "Large"};

using G = GameSettings;
using M = MatchState;

// ---- Entries shared by several pages -------------------------------------------------------

constexpr MenuEntry kScreen =
    Choice<&G::m_screenRotation>("Screen", "Change the screen rotation", kScreenChoices, 0, 3);
// The entries below this are built once and placed on several pages. Each page shows the same
// member, so a change made on one page is seen on the others.
constexpr MenuEntry kHighContrast = Toggle<&G::m_highContrast>("High Contrast", "Outlines objects with white");
constexpr MenuEntry kSmallBuyFonts =
    Toggle<&G::m_smallBuyFonts>("Small Buy Fonts", "Use a smaller font on the buy menu");
constexpr MenuEntry kShowTurn = Toggle<&G::m_showTurn>("Show Turn", "Display an arrow when it's your turn");
constexpr MenuEntry kAutoScroll = Toggle<&G::m_autoScroll>("Auto Scroll", "Automatically scrolls during game events");
// Steps 0..100 by 10. Since "%%" prints a literal percent sign, a value of 70 shows as "70%".
constexpr MenuEntry kSoundVolume = Int<&G::m_soundVolume>("Sound Volume", "Sound effects volume", 0, 100, 10, "%d%%");
constexpr MenuEntry kMusicVolume =
    Int<&G::m_musicVolume>("Music Volume", "Music soundtrack volume", 0, 100, 10, "%d%%");
// Bound inside MatchState through M. It appears on the Gameplay, Play and Host pages.
constexpr MenuEntry kBattles = Int<&M::m_numBattles>("Battles", "How many battles per Deathmatch", 1, 50, 1, "%d");
constexpr MenuEntry kRounds = Int<&M::m_numRounds>("Rounds", "How many rounds in a Point game", 1, 50, 1, "%d");
constexpr MenuEntry kDifficulty =
    Choice<&G::m_difficulty>("Difficulty", "How badly the computer will dominate you", kDifficultyChoices, 1, 10);
constexpr MenuEntry kWind =
    Choice<&G::m_windStrength>("Wind", "How the wind affects the trajectories", kWindChoices, 0, 3);
// Used only on the Play page. The Host page has its own "Computers" entry, limited to 0..4, that
// binds the same member.
constexpr MenuEntry kComputers =
    Int<&G::m_numComputers>("Computers", "Number of computer AI players", 0, GameSettings::kMaxComputers, 1, "%d");
// "Done" maps to the Back command, which chooses its target from the page it is on, so one entry
// serves every settings sub-page.
constexpr MenuEntry kBackToSettings = Command("Done", "Return to the settings menu");

// ---- The pages ----------------------------------------------------------------------------

constexpr MenuEntry kMainPage[] = {
    Command("Play", "Jump right in and start blasting away"),
    Command("Quick Play", "Play with your last config"),
    Command("High Scores", "View the top players by score"),
    Command("Settings", "Adjust the game settings"),
    Command("About", "Details about the game"),
    Command("Exit", "Run like a coward"),
};

// "Game Content" is pointer-only. On a keys-only layout it is not added at all, and the entries
// after it take the places it would have had.
constexpr MenuEntry kSettingsPage[] = {
    Command("Economy Options", "Adjust economic settings"),
    Command("Tank Options", "Adjust tank settings"),
    Command("Gameplay Options", "Adjust gameplay settings"),
    Command("Graphics Options", "Adjust graphics settings"),
    Command("Audio Options", "In game razzle dazzle soundfecta"),
    Command("Game Content", "Enable specific weapons and landscapes", true),
    Command("Customize Controls", "Define custom buttons for game actions"),
    Command("Customize Players", "Define custom names and colors (quits current game)"),
    Command("Network Game", "*** BETA - MAY CRASH ***"),
    Command("Done", "Return to the main menu"),
};

// Commands only; none of these entries binds a value.
constexpr MenuEntry kGamePage[] = {
    Command("Resume", "Continue playing the game in progress"),
    Command("Minimize", "Pause the game in progress and minimize"),
    Command("Settings", "Adjust the game settings"),
    Command("Show Help", "Show the in game help tutorial"),
    Command("Quit", "Quit and return to the main menu"),
};

constexpr MenuEntry kGraphicsPage[] = {
    kScreen,
    Toggle<&G::m_tracking>("Tracking", "Draws a notch for off screen shots"),
    Toggle<&G::m_drawSmoke>("Draw Smoke", "Draws smoking plumes on ground"),
    Choice<&G::m_detail>("Detail", "Lower detail for smoother gameplay", kDetailChoices, 0, 3),
    kHighContrast,
    Choice<&G::m_landType>("Land Type", "Select different landscapes", kLandTypeChoices, 0, 5),
    Toggle<&G::m_showAiStats>("Show AI Stats", "Show the computer's stats"),
    Toggle<&G::m_showTeamColor>("Show Team Color", "Display each tank's name and team color"),
    kSmallBuyFonts,
    Toggle<&G::m_powerSave>("Power Save", "The game idles to lower power usage"),
    Command("More Graphics Options", "Adjust graphics settings"),
    kBackToSettings,
};

// "Update Scale" is a float bound in MatchState. Its format "X %.0f" shows, for example, "X 10"; a
// change goes through SetPlayerUpdateScale in the change handler.
constexpr MenuEntry kGameplayPage[] = {
    kBattles,
    kRounds,
    kDifficulty,
    kWind,
    Choice<&G::m_windChange>("Change Wind", "Defines when the wind changes direction", kChangeWindChoices, 0, 3),
    Choice<&G::m_explosionSize>("Explosion Size", "How big the explosions are.", kExplosionSizeChoices, 0, 3),
    Toggle<&G::m_variance>("Variance", "All weapons have a different random variance when shot"),
    Toggle<&G::m_utilityTurn>("Utility Turn", "If a utility item use counts as turn"),
    Toggle<&G::m_randomizeTurns>("Randomize Turns", "Randomly assigns the turn order each battle"),
    Int<&G::m_crateChance>("Crates", "Chance to drop a crate each round", 0, 100, 10, "%d"),
    Float<&M::m_updateScale>("Update Scale", "The speed at which the game is animated (default 10)", 1.0f, 20.0f, 1.0f,
                             "X %.0f"),
    kBackToSettings,
};

// "Sound", "Music", "Stereo" and "Playback Rate" each restart the sound when stepped. The two
// volumes are applied directly.
constexpr MenuEntry kAudioPage[] = {
    Toggle<&G::m_soundOn>("Sound", "Toggle sound effects on and off"),
    Toggle<&G::m_musicOn>("Music", "Toggle music on and off"),
    kSoundVolume,
    kMusicVolume,
    Toggle<&G::m_stereo>("Stereo", "Enable stereo sound"),
    Choice<&G::m_playbackRate>("Playback Rate", "Sound playback sampling frequency rate", kPlaybackRateChoices, 0, 5),
    kBackToSettings,
};

// "Cancel" is the Back command. From this page it returns to the main menu.
constexpr MenuEntry kPlayPage[] = {
    Command("Start Game", "Start the game"),
    Int<&G::m_numHumans>("Humans", "Number of human players", 0, GameSettings::kMaxHumans, 1, "%d"),
    kComputers,
    Int<&G::m_tanksPerPlayer>("Tanks", "Number of tanks per player's team", 1, 5, 1, "%d"),
    Choice<&M::m_gameType>("Game Type", "What type of battle", kGameTypeChoices, 0, 1),
    kBattles,
    kRounds,
    Choice<&G::m_landSize>("Land Size", "How large the battle landscape is", kLandSizeChoices, 0, 4),
    kDifficulty,
    kWind,
    Command("Cancel", "Return to the main menu"),
    // Last, so that every entry above keeps its keypad number.
    Command("Start Draft", "Pick weapons in turn, then play"),
};

// The second graphics page shares the name "Graphics Options" with the first; only its index (7)
// tells the two apart.
constexpr MenuEntry kMoreGraphicsPage[] = {
    kShowTurn,
    Toggle<&G::m_showBlastCircles>("Show Blast Circles", "Display bounds of explosions"),
    Toggle<&G::m_showPoints>("Show Points", "Display damage points for each shot"),
    Toggle<&G::m_showPower>("Show Power", "Display power bars for each tank"),
    Toggle<&G::m_showTankStats>("Show Tank Stats", "Display stats of each tank"),
    kAutoScroll,
    Toggle<&G::m_showLastAim>("Show Last Aim", "Show last power and angle position"),
    Toggle<&G::m_textStatic>("Text Static", "Staticizes text on blasts"),
    Toggle<&G::m_cachedDrawing>("Cached Drawing", "Enable for faster drawing on some devices"),
    Toggle<&G::m_showFramerate>("Show Framerate", "Display frames rendered per second"),
    Choice<&G::m_demoMode>("Demo Mode", "Game automatically plays itself", kDemoModeChoices, 0, 2),
    kBackToSettings,
};

// Both commands switch the game state to their definition screens.
constexpr MenuEntry kContentPage[] = {
    Command("Weapons", "Enable only the weapons you want (quits current game)"),
    Command("Landscapes", "Enable only the landscapes you want (quits current game)"),
    kBackToSettings,
};

// The credit settings are floats with steps of 500, except "Credit Damage" (0..100 by 1) and "Sell
// Back Rate" (0..100 by 10, shown with a percent sign).
constexpr MenuEntry kEconomyPage[] = {
    Choice<&G::m_buyTime>("Buy Time", "When players are allowed to buy, set to automatic for randomly assigned weapons",
                          kBuyTimeChoices, 0, 3),
    Float<&G::m_creditStart>("Credit Start", "Credits given to each player at match start (default 3000)", 0.0f,
                             10000.0f, 500.0f, "%.0f"),
    Float<&G::m_creditRound>("Credit Round", "Credits given to each player each round (default 1000)", 0.0f, 10000.0f,
                             500.0f, "%.0f"),
    Float<&G::m_creditTurn>("Credit Turn", "Credits given to each player per turn (default 0)", 0.0f, 10000.0f, 500.0f,
                            "%.0f"),
    Float<&G::m_creditKill>("Credit Kill", "Credits given to each player per kill (default 500)", 0.0f, 10000.0f,
                            500.0f, "%.0f"),
    Float<&G::m_creditDamage>("Credit Damage", "Credits given to each player per damage done (default 1)", 0.0f, 100.0f,
                              1.0f, "%.0f"),
    Float<&G::m_sellBackRate>("Sell Back Rate", "Rate at which weapons are sold back to depot (default 50%)", 0.0f,
                              100.0f, 10.0f, "%.0f%%"),
    kBackToSettings,
};

// "Player Size" and "Relative Turrets" also act on the running battle through the change handler.
constexpr MenuEntry kTankPage[] = {
    Choice<&M::m_kickback>("Kickback", "How much explosions move the tanks.", kKickbackChoices, 0, 3),
    Choice<&G::m_playerSize>("Player Size", "How big the tanks are.", kPlayerSizeChoices, 0, 2),
    Toggle<&G::m_relativeTurrets>("Relative Turrets", "Aiming is relative to the tank"),
    Toggle<&G::m_buryTanks>("Bury Tanks", "Tanks can be underground"),
    Float<&G::m_powerScale>("Power Scale", "This affects how far a shot will go based on power", 0.1f, 5.0f, 0.1f,
                            "%.1f"),
    Int<&G::m_hitpoints>("Hitpoints", "Number of points tank starts with", 100, 10000, 100, "%d"),
    Toggle<&G::m_chatter>("Chatter", "Tanks talk to each other"),
    Toggle<&G::m_colorizeTeam>("Colorize Team", "Tanks are team color"),
    kBackToSettings,
};

// Commands with empty help texts.
constexpr MenuEntry kNetworkPage[] = {
    Command("Join Game", ""),
    Command("Host Game", ""),
    Command("Cancel", ""),
};

// A host plays one human at most and up to four computers, on one or two
// screens of land: entering the page brings the shared values into these
// ranges ("Land Size" 3x, the default, is read as 2x).
constexpr MenuEntry kHostPage[] = {
    Command("Start Host", ""),
    Int<&G::m_numHumans>("Host Player", "Human player on the server", 0, 1, 1, "%d"),
    Int<&G::m_numComputers>("Computers", "Number of computer AI players", 0, 4, 1, "%d"),
    Int<&G::m_minPlayers>("Min Players", "Number of required players", 0, 16, 1, "%d"),
    Int<&G::m_maxPlayers>("Max Players", "Maximum number of players allowed", 0, GameSettings::kMaxPlayersLimit, 1, "%d"),
    kBattles,
    Choice<&G::m_landSize>("Land Size", "How large the battle landscape is", kLandSizeChoices, 0, 1),
    Command("Cancel", ""),
};

// Made only of shared entries, so a network client changes the same members its settings pages do.
// "Done" returns from here to the Game Menu.
constexpr MenuEntry kClientPage[] = {
    kScreen,     kHighContrast, kSmallBuyFonts, kShowTurn,
    kAutoScroll, kSoundVolume,  kMusicVolume,   Command("Done", "Return to the previous menu"),
};

// The handler acts on YES and NO only while the current page is MenuPageQuitGame.
constexpr MenuEntry kQuitGamePage[] = {
    Command("YES", "Quit the current game"),
    Command("NO", ""),
};

// A page's name, its title and its entry table; Page fills in the count so that it always matches
// the array.
struct MenuPageDef {
  const char* name;
  const char* title;
  const MenuEntry* entries;
  i32 count;
};

template <size_t N>
consteval MenuPageDef Page(const char* name, const char* title, const MenuEntry (&entries)[N]) {
  // The count comes from the array's size N, narrowed to i32.
  return {name, title, entries, static_cast<i32>(N)};
}

// In MenuPage order.
constexpr MenuPageDef kMenuPages[MenuPageCount] = {
    Page("Main Menu", "The main menu", kMainPage),
    Page("Settings", "Adjust game settings", kSettingsPage),
    Page("Game Menu", "The in game menu", kGamePage),
    Page("Graphics Options", "Adjust graphics settings", kGraphicsPage),
    Page("Gameplay Options", "Adjust gameplay settings", kGameplayPage),
    Page("Audio Options", "Adjust sound and music settings", kAudioPage),
    Page("Play", "", kPlayPage),
    Page("Graphics Options", "Adjust graphics settings", kMoreGraphicsPage),
    Page("Game Content", "Enable specific weapons and landscapes", kContentPage),
    Page("Economy Options", "Adjust economic settings", kEconomyPage),
    Page("Tank Options", "Adjust tank settings", kTankPage),
    Page("Network Game", "Adjust network game settings", kNetworkPage),
    Page("Host Server", "", kHostPage),
    Page("Client Settings", "", kClientPage),
    Page("Quit Game", "", kQuitGamePage),
};

// Value entries carry link page 1, which no entry follows (none is a link).
constexpr u8 kCommandLink = 0;
constexpr u8 kValueLink = 1;

}  // namespace

// Adds one page and its entries to m_menu. menu_page.h treats the index as the page's position in
// m_pages, which holds only if the pages are added in MenuPage order. It returns false for an
// index outside 0..MenuPageCount-1 or when AddPage fails (and then adds no entries); otherwise it
// returns false when any entry failed to add.
bool GameMenus::AddMenuPage(i32 page) {
  if (page < 0 || page >= MenuPageCount) return false;
  const MenuPageDef& def = kMenuPages[page];
  OptionsMenu& menu = m_content.m_menu;
  if (!menu.AddPage(def.name, def.title)) return false;
  bool complete = true;
  for (i32 i = 0; i < def.count; ++i) {
    const MenuEntry& e = def.entries[i];
    // Skipped entirely on a layout driven by keys alone, rather than added and hidden.
    if (e.pointerOnly && m_layout.m_keysOnly) continue;
    // Resolves to the live member inside m_settings, so the widget reads and steps the settings
    // record itself; commands get null.
    void* variable = e.bind ? e.bind(m_settings) : nullptr;
    const u8 link = e.type == OptionCommand ? kCommandLink : kValueLink;
    // The &= keeps the loop going after a failed AddItem, so the remaining entries are still added
    // and the page reports the failure only at the end.
    complete &= menu.AddItem(e.label, e.help, link, e.type, variable, e.min, e.max, e.step, e.format, e.choices);
  }
  return complete;
}
