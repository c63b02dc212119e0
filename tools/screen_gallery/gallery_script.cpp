#include "battle/battle.h"
#include "tools/screen_gallery/gallery_script.h"

#include "screens/battle_panel_layout.h"

namespace gallery {
namespace {

// The default bindings: the arrows step menus and values, Tab ("Fire
// cannon") carries out a menu entry, F3 ("Exit") goes back.
constexpr const char kExit[] = "F3";
constexpr const char kChoose[] = "Tab";
// The host the gallery runs beside the tour is listed under its player's
// name: the host is the first default player.
constexpr const char kHostName[] = "Spider";

class TourWriter {
 public:
  explicit TourWriter(const std::string& shotDir) : m_shotDir(shotDir) {}

  void Line(const std::string& line) { m_tour.script += line + "\n"; }
  void Key(const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) Line(std::string("key ") + key);
  }
  void Frames(int n) { Line("frames " + std::to_string(n)); }
  // Waits until a frame draws a text containing `text`, at most `frames`.
  void Until(const std::string& text, int frames) { Line("until " + std::to_string(frames) + " " + text); }
  void Gone(const std::string& text, int frames) { Line("gone " + std::to_string(frames) + " " + text); }
  void TapText(const std::string& text) { Line("taptext " + text); }
  void Tap(const Rect& r) {
    Line("tap " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2));
  }
  // A picture of what the screen shows now.
  void Shot(const std::string& name) {
    Line("shot " + m_shotDir + "/" + name + ".bmp");
    m_tour.screens.push_back({name});
  }
  // A page just entered has no entry selected: the first Down selects the
  // first entry. Then the entry at `index` is carried out.
  void Choose(int index) {
    Key("Down", index + 1);
    Key(kChoose);
  }
  // The last entry of a page just entered ("Done", "Cancel"): the first Up
  // selects it.
  void ChooseLast() {
    Key("Up");
    Key(kChoose);
  }

  Tour Take() { return std::move(m_tour); }

 private:
  std::string m_shotDir;
  Tour m_tour;
};

// Entries of the menu pages, in the order the pages list them.
enum MainEntry { MainPlay, MainQuickPlay, MainHighScores, MainSettings, MainAbout };
// The gameplay page's "Randomize Turns" and its "Done", the last entry.
enum GameplayEntry { GameplayRandomizeTurns = 8, GameplayDone = 11 };
enum SettingsEntry {
  SettingsEconomy,
  SettingsTank,
  SettingsGameplay,
  SettingsGraphics,
  SettingsAudio,
  SettingsContent,
  SettingsControls,
  SettingsPlayers,
  SettingsNetwork,
};

}  // namespace

Tour MakeTour(i32 width, i32 height, const std::string& shotDir, bool lobby) {
  TourWriter t(shotDir);
  t.Line("# The screen gallery's tour at " + std::to_string(width) + "x" + std::to_string(height));
  // The splash is up until the content has loaded, in the second frame.
  t.Shot("splash");
  t.Frames(10);
  t.Shot("main-menu");

  // The main menu's pages and the screens it opens.
  t.Choose(MainPlay);
  t.Shot("menu-play");
  t.Key(kExit);
  t.Choose(MainHighScores);
  t.Shot("battle-heroes");
  t.Key(kExit);
  t.Choose(MainAbout);
  t.Shot("about-1");
  t.Key("Down");
  t.Shot("about-2");
  t.Key("Down");
  t.Shot("about-3");
  t.Key(kExit);

  // The settings and their pages; "Done" comes back to the settings.
  t.Choose(MainSettings);
  t.Shot("menu-settings");
  const struct {
    SettingsEntry entry;
    const char* name;
  } kPages[] = {{SettingsEconomy, "menu-economy"},
                {SettingsTank, "menu-tank"},
                {SettingsAudio, "menu-audio"},
                {SettingsContent, "menu-game-content"}};
  for (const auto& page : kPages) {
    t.Choose(page.entry);
    t.Shot(page.name);
    t.ChooseLast();  // "Done"
  }
  // The gameplay page turns "Randomize Turns" off: the person then moves
  // first in the battle below, at every size.
  t.Choose(SettingsGameplay);
  t.Key("Down", GameplayRandomizeTurns + 1);
  t.Key("Right");
  t.Shot("menu-gameplay");
  t.Key("Down", GameplayDone - GameplayRandomizeTurns);
  t.Key(kChoose);
  t.Choose(SettingsGraphics);
  t.Shot("menu-graphics");
  t.Choose(10);  // "More Graphics Options"
  t.Shot("menu-more-graphics");
  t.ChooseLast();
  t.ChooseLast();
  // Customize Controls lies over the settings; any key closes it.
  t.Choose(SettingsControls);
  t.Shot("customize-controls");
  t.Key(kExit);
  t.Choose(SettingsPlayers);
  t.Shot("player-settings");
  t.Key(kExit);  // back to the settings
  // The weapon and landscape lists leave for the main menu.
  t.Choose(SettingsContent);
  t.Choose(0);
  t.Shot("define-weapons");
  t.Key(kExit);
  t.Choose(MainSettings);
  t.Choose(SettingsContent);
  t.Choose(1);
  t.Frames(5);  // the thumbnails
  t.Shot("define-landscapes");
  t.Key(kExit);
  // Network play: its pages, then without a master server (the gallery
  // points the program at none) "Start Host" refused with the reason on the
  // host page and the server browser's empty list. With the gallery's master
  // and host the browser is only passed through here: its list and the
  // lobby come in the network's own time, so the tour shows them last, where
  // the frames they take move nothing that a later picture shows.
  t.Choose(MainSettings);
  t.Choose(SettingsNetwork);
  t.Shot("menu-network");
  t.Choose(1);  // "Host Game"
  if (!lobby) {
    t.Choose(0);  // "Start Host"
    // The master's refusal comes beside the frames (here within them): the
    // picture waits until the page no longer says the server is starting.
    t.Frames(2);
    t.Gone("Starting server", 20000);
  }
  t.Shot("menu-host");
  t.Key(kExit);
  t.Choose(0);  // "Join Game"
  t.Frames(5);
  // The list comes beside the frames (here it fails at once): the picture
  // waits until the browser no longer says it is on its way.
  t.Gone("Getting list of servers", 20000);
  if (!lobby) t.Shot("server-browser");
  t.Key(kExit);

  // The munitions draft, the Play page's last entry ("Start Draft"): the
  // battle is set up, then the players pick; Exit leaves for the main menu.
  t.Choose(MainPlay);
  t.ChooseLast();
  t.Frames(10);
  t.Shot("munitions-deployment");
  t.Key(kExit);

  // A battle of a person against the computer, the person's turn first
  // (turns are not randomised, above), so the panel's pop-ups answer: no
  // wait for a computer's turn, however long its shot. Waits count frames,
  // each at least a thirtieth of a second of play, so a busy machine running
  // the program slowly cannot cut them short.
  t.Choose(MainPlay);
  t.Choose(0);  // "Start Game"
  t.Shot("loading");
  t.Frames(5);
  t.Frames(300);
  t.Shot("battle");
  const i32 band = BattlePanelHeight(width);
  const BattlePanelLayout panel = LayoutBattlePanel(width, height, band, width >= 480, false);
  // Each of the panel's pop-ups opens with a tap on its cell and closes with
  // another.
  const struct {
    Rect cell;
    const char* name;
  } kPopups[] = {{panel.powerCell, "power-slider"},
                 {panel.anglePart, "angle-dial"},
                 {panel.weaponCell, "panel-weapon-list"}};
  for (const auto& popup : kPopups) {
    t.Tap(popup.cell);
    t.Shot(popup.name);
    t.Tap(popup.cell);
  }
  t.Tap(panel.buyPart);
  t.Frames(3);
  t.Shot("weapons-depot");
  t.Key(kExit);  // closes the depot
  t.Key(kExit);
  t.Shot("game-menu");

  t.Choose(4);  // "Quit": the question
  t.Shot("quit-game");
  t.Choose(0);  // "YES"

  // A game of one round between two computers: each fires once, and the
  // results follow. (The settings stay in the gallery's own program folder.)
  t.Choose(MainPlay);
  t.Key("Down", 2);  // "Humans"
  t.Key("Left");
  t.Key("Down");  // "Computers"
  t.Key("Right");
  t.Key("Down", 2);  // "Game Type": rounds
  t.Key("Left");
  t.Key("Down", 2);  // "Rounds": from 10 down to 1
  t.Key("Left", 9);
  t.Key("Up", 6);  // "Start Game"
  t.Key(kChoose);
  // Each computer's turn takes a few seconds of play; the results then show
  // until a tap.
  t.Until("Click anywhere to continue.", 20000);
  t.Frames(3);
  t.Shot("results");

  if (lobby) {
    // The host the gallery started is listed: pick its row, join, and the
    // lobby shows both players and the host's word that the countdown has
    // begun. The master's list and the host's answers come in real time
    // while the tour's frames need none (the frame clock): the waits are
    // long in frames and end as soon as the text shows. The picture waits
    // for this device's own countdown, which it counts by the frame from
    // the moment it saw both players, to reach 0, where it stays until the
    // host (counting in real time, ten seconds) starts the battle.
    t.Tap(Rect{0, 0, width, height});  // the results give way to the main menu
    t.Frames(10);
    t.Choose(MainSettings);
    t.Choose(SettingsNetwork);
    t.Choose(0);  // "Join Game"
    t.Until(kHostName, 20000);
    // The host may be in the list of the browser's first visit: this
    // visit's list is in once the browser no longer says it is coming.
    t.Gone("Getting list of servers", 20000);
    t.Shot("server-browser");
    t.TapText(kHostName);
    t.TapText("Join");
    t.Until("Players: ", 20000);
    t.Until(", ", 20000);  // the host's player and this one
    t.Until("Starting game in", 20000);
    t.Until("starting in 0 seconds", 20000);
    t.Shot("lobby");
  }
  t.Line("quit");
  return t.Take();
}

Tour MakeStripTour(const std::string& shotDir, i32 from, i32 every, i32 count) {
  TourWriter t(shotDir);
  t.Line("# The battle strip: eight computers");
  t.Frames(10);
  t.Choose(MainPlay);
  t.Key("Down", 2);  // "Humans": from 1 to 0
  t.Key("Left");
  t.Key("Down");  // "Computers": from 1 to 8
  t.Key("Right", 7);
  t.Key("Up", 2);  // "Start Game"
  t.Key(kChoose);
  t.Until("Battle 1 of", 3000);
  t.Frames(from);
  for (i32 i = 0; i < count; ++i) {
    t.Shot((i < 10 ? "strip-0" : "strip-") + std::to_string(i));
    t.Frames(every);
  }
  t.Line("quit");
  return t.Take();
}

}  // namespace gallery
