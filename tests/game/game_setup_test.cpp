// Setting a game up on the game object: the Loading sequencer, the session's
// resources, the players of a new game, weapon icons and the landscape
// thumbnails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "engine/framework/gx_display.h"
#include "game/game_application.h"
#include "game/game_fixture.h"
#include "game/landscape_thumbnails.h"
#include "platform/text_convert.h"

namespace {

using game_fixture::GameTest;
using game_fixture::Str;
using game_fixture::TestGame;

using plat::Narrow;

// Copies the name BackgroundName writes into a fixed buffer out as a std::string, so a test can
// name a background's pak member in the list of files to leave out.
std::string Background(i32 i) {
  char name[kBackgroundNameSize];
  BackgroundName(i, name);
  return name;
}

// The fixture pak and everything a session and a battle read from it: the
// panel's images (the wide-screen ones 2 pixels wider), the popup skin, the
// five tank models in the team grey, land.txt with one layer per background,
// the backgrounds, and the images the session preloads.
std::map<std::string, std::string> SessionPak() {
  auto m = game_fixture::SessionPakMembers();
  // Only these four panel images get "Big" variants, 10 pixels wide against the 8 of the normal
  // ones, so a test can tell from an image's width which of the two a wide screen loaded.
  for (const char* name : {"gui\\guiTextBgBig.bmp", "gui\\guiSlateBig.bmp", "gui\\guiButtonBig.bmp",
                           "gui\\angle bgBig.bmp"})
    m[name] = Str(game_fixture::SolidBmp(10, 6, 0x404040));
  // Stored under a lower-case name while the test's weapon is called "Big Shot", so finding it
  // shows the icon lookup lowers the name.
  m["icons\\12x12\\big shot.bmp"] = Str(game_fixture::SolidBmp(12, 12, 0xFF0000));
  return m;
}

class SetupTest : public GameTest {
 protected:
  // The game laid out at that size over the session pak (minus what a test
  // leaves out), content initialised, waiting in the Loading state.
  void Init(TestGame& game, int width, int height, const std::vector<std::string>& leaveOut = {}) {
    // Starts from the full session pak on every call; leaving a member out is how a test makes one
    // load fail, and erasing a name that is not there changes nothing.
    auto members = SessionPak();
    for (const std::string& name : leaveOut) members.erase(name);
    WritePak(members);
    // Sound and music are turned off before the game is laid out and its content initialised.
    game.m_soundOn = game.m_musicOn = 0;
    game.m_gx.m_keys = DefaultGxKeys();
    LayOut(game, width, height);
    ASSERT_TRUE(game.InitContent()) << Narrow(game.m_errorText);
    // The step is set to 0 after SetState so the sequencer always starts at its first step,
    // whatever SetState leaves in it.
    game.SetState(StateLoading);
    game.m_loadStep = 0;
  }
  // Counts the non-zero pixels of g_screen, so a test can see that something was drawn without
  // checking what.
  static i32 LitPixels() {
    i32 n = 0;
    for (i32 i = 0; i < g_screen.width * g_screen.height; ++i) n += g_screen.pixels[i] != 0;
    return n;
  }
};

// The first frame only draws "Loading..." and moves to step 1; the second builds the session and
// the players and enters the battle.
TEST_F(SetupTest, LoadingShowsItselfThenStartsTheBattleInTheNextFrame) {
  TestGame game;
  Init(game, 320, 240);
  game.UpdateLoading();
  EXPECT_EQ(game.m_loadStep, 1);
  EXPECT_EQ(game.m_state, StateLoading);
  EXPECT_GT(LitPixels(), 0);  // "Loading..."
  EXPECT_EQ(Probe(game.m_battle).m_tanks.m_count, 0);

  game.UpdateLoading();
  EXPECT_EQ(game.m_state, StateBattle);
  EXPECT_EQ(game.m_loadStep, 0);  // entering the battle starts the next loading afresh
  EXPECT_EQ(game.m_quit, 0);
  EXPECT_EQ(Narrow(game.m_errorText), "");
  ASSERT_EQ(Probe(game.m_battle).m_tanks.m_count, 2);  // one human, one computer
  for (i32 i = 0; i < 2; ++i) {
    const Tank& tank = *Probe(game.m_battle).m_tanks.m_data[i];
    EXPECT_EQ(tank.GroundOffset(Probe(game.m_battle).m_landscape), 0.0f);
    EXPECT_EQ(tank.m_playState, TankInPlay);
  }
  ASSERT_NE(Probe(game.m_battle).m_localTank, nullptr);
  EXPECT_EQ(Probe(game.m_battle).m_localTank->m_computerLevel, 0);
  for (Surface* image : game.m_sessionImages) ASSERT_NE(image, nullptr);
  EXPECT_EQ(game.m_sessionImages[GameApplication::ImageSlate]->width, 8);
  EXPECT_EQ(game.m_matchState.m_currentRound, 1);
  EXPECT_EQ(game.m_matchState.m_currentBattle, 1);
  EXPECT_EQ(game.m_matchState.m_matchMaxPlayers, game.m_maxPlayers);
  EXPECT_EQ(game.m_weaponList.m_selectColor, 0x0600);
  EXPECT_NE(LogSoFar().find("Added players in"), std::string::npos);
}

// Points and the tracer's angle float over the battle: the session gives
// the list its font and its drift.
TEST_F(SetupTest, TheSessionsFloatingNumbersAreDrawnAndDriftUp) {
  TestGame game;
  Init(game, 320, 240);
  // Starting at step 1 skips the frame that draws "Loading..." and goes straight to building the
  // battle.
  game.m_loadStep = 1;
  game.UpdateLoading();
  ASSERT_EQ(game.m_state, StateBattle);
  FloatingTextList& texts = Probe(game.m_battle).m_floatingTexts;
  EXPECT_EQ(texts.m_font, &game.m_fonts[2]);
  texts.Clear();
  // The number starts at (100, 100); after Update(0.1) it is at (100, 99.4), 0.6 higher in a tenth
  // of a second and not moved sideways.
  texts.AddNumber(100.0f, 100.0f, 42, 1.0f, 300.0f, 20.0f);
  texts.Update(0.1f);
  ASSERT_EQ(texts.m_numbers.m_count, 1);
  EXPECT_FLOAT_EQ(texts.m_numbers.m_data[0].x, 100.0f);
  EXPECT_FLOAT_EQ(texts.m_numbers.m_data[0].y, 99.4f);
  g_screen.Fill(0);
  texts.Draw(g_screen, 0, 0, false, false);
  EXPECT_GT(LitPixels(), 0) << "the number is drawn";
}

// At step 3 the sequencer changes state only, so no session image is loaded and no tank is made.
TEST_F(SetupTest, EnteredAtTheLastStepItOnlyLeaves) {
  TestGame game;
  Init(game, 320, 240);
  game.m_loadStep = 3;
  game.UpdateLoading();
  EXPECT_EQ(game.m_state, StateBattle);
  EXPECT_EQ(Probe(game.m_battle).m_tanks.m_count, 0);
  EXPECT_EQ(game.m_sessionImages[0], nullptr);
}

// 480 by 640 takes the wide-screen images; with the plain guiSlate.bmp left out, a slate 10 pixels
// wide can only be the Big one, while the fire image, which has no Big variant, stays 8 wide.
TEST_F(SetupTest, WideScreensTakeTheBigPanelImages) {
  TestGame game;
  Init(game, 480, 640, {"gui\\guiSlate.bmp"});
  game.m_loadStep = 1;
  game.UpdateLoading();
  EXPECT_EQ(game.m_state, StateBattle);
  EXPECT_EQ(game.m_sessionImages[GameApplication::ImageSlate]->width, 10);
  EXPECT_EQ(game.m_sessionImages[GameApplication::ImageFire]->width, 8);
}

TEST_F(SetupTest, AMissingPanelImageStopsTheGameBeforeAnyPlayerIsMade) {
  TestGame game;
  Init(game, 320, 240, {"gui\\guiSlate.bmp"});
  game.m_loadStep = 1;
  game.UpdateLoading();
  EXPECT_EQ(game.m_quit, 1);
  EXPECT_EQ(game.m_state, StateLoading);
  EXPECT_EQ(Probe(game.m_battle).m_tanks.m_count, 0);
  // rfind with position 0 only matches at the start, so this checks that the error text begins
  // with the failed file's name.
  EXPECT_EQ(Narrow(game.m_errorText).rfind("Failed to load gui\\guiSlate.bmp.", 0), 0u) << Narrow(game.m_errorText);
}

TEST_F(SetupTest, AMissingSkinPartEndsTheSessionLoadingButNotTheBattle) {
  // Each pass builds a fresh game, and the reset at the end of the pass closes the pak and empties
  // the image cache before the next one.
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned);
    TestGame game;
    Init(game, 320, 240, skinned ? std::vector<std::string>{} : std::vector<std::string>{"gui\\vesk\\button.bmp"});
    game.m_windStrength = 3;
    game.m_windChange = WindPerGame;
    game.m_loadStep = 1;
    game.UpdateLoading();
    EXPECT_EQ(game.m_state, StateBattle);
    EXPECT_EQ(Probe(game.m_battle).m_tanks.m_count, 2);
    // The wind of the game is drawn only after the skin loaded.
    EXPECT_EQ(Probe(game.m_battle).m_windVector.x != 0.0f, skinned);
    game_fixture::ResetProgramState();
  }
}

// Without land.txt the landscape cannot be built, so the game sets m_quit and stays in the Loading
// state.
TEST_F(SetupTest, ALandThatCannotBeBuiltEndsTheGame) {
  TestGame game;
  Init(game, 320, 240, {"land.txt"});
  game.m_loadStep = 1;
  game.UpdateLoading();
  EXPECT_EQ(game.m_quit, 1);
  EXPECT_EQ(game.m_state, StateLoading);
}

// Both the host and the client go to the lobby; only the host makes players, and its first tank
// waits there rather than being in play.
TEST_F(SetupTest, ANetworkHostMakesItsPlayersForTheLobbyAndAClientNone) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host);
    TestGame game;
    Init(game, 320, 240);
    game.m_isNetworkGame = 1;
    game.m_isServer = host ? 1 : 0;
    game.m_numHumans = 2;
    game.m_loadStep = 1;
    game.UpdateLoading();
    EXPECT_EQ(game.m_state, StateLobby);
    EXPECT_EQ(Probe(game.m_battle).m_tanks.m_count, host ? 2 : 0);  // one human, one computer
    if (host) {
      EXPECT_EQ(Probe(game.m_battle).m_tanks.m_data[0]->m_playState, TankWaiting);
    }
    game_fixture::ResetProgramState();
  }
}

// While the attract battle runs, the numbers of players are replaced with its own; going back to
// the main menu restores the ones set here.
TEST_F(SetupTest, TheAttractBattleSavesThePlayersSetUpUntilTheMenuReturns) {
  TestGame game;
  Init(game, 320, 240);
  game.m_demoMode = 1;
  game.m_attractRunning = 1;
  game.m_numHumans = 2;
  game.m_numComputers = 3;
  game.m_tanksPerPlayer = 4;
  game.m_matchState.m_gameType = GameRounds;
  game.CreatePlayersForNewGame();
  EXPECT_EQ(game.m_numHumans, 0);
  EXPECT_GE(game.m_numComputers, 2);
  EXPECT_LE(game.m_tanksPerPlayer, 3);
  EXPECT_EQ(Probe(game.m_battle).m_tanks.m_count, game.m_numComputers * game.m_tanksPerPlayer);
  game.m_attractRunning = 0;
  game.SetState(StateMainMenu);
  EXPECT_EQ(game.m_numHumans, 2);
  EXPECT_EQ(game.m_numComputers, 3);
  EXPECT_EQ(game.m_tanksPerPlayer, 4);
  EXPECT_EQ(game.m_matchState.m_gameType, GameRounds);
}

TEST_F(SetupTest, WeaponIconsComeByLowerCaseNameAndTooLongAPathHasNone) {
  TestGame game;
  Init(game, 320, 240);
  WeaponDef weapon;
  weapon.name = "Big Shot";
  Surface* icon = game.LoadWeaponIcon(&weapon, 12);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 12);
  EXPECT_EQ(game.LoadWeaponIcon(nullptr, 12), nullptr);
  // "icons\12x12\" is 12 characters, so 48 x's and ".bmp" make 64, a path the loader turns down
  // before trying to open a file, which is why the error text stays empty.
  weapon.name = std::string(48, 'x').c_str();  // "icons\12x12\" + 48 + ".bmp" is 64 characters
  EXPECT_EQ(game.LoadWeaponIcon(&weapon, 12), nullptr);
  EXPECT_EQ(Narrow(game.m_errorText), "");  // nothing was looked for
  // A session gives every weapon of the arsenal its icon.
  WeaponCatalogue arsenal;
  WeaponDef* big = new WeaponDef;
  big->name = "Big Shot";
  arsenal.m_weapons.Add(big);
  // The battle is pointed at a local catalogue and unhooked from it again before the catalogue
  // goes out of scope.
  Probe(game.m_battle).m_weaponCatalogue = &arsenal;
  ASSERT_TRUE(game.LoadSessionResources());
  // The icon loaded earlier comes back for the catalogue's weapon, so the two loads of the same
  // name give the same surface.
  EXPECT_EQ(big->iconImage, icon);
  Probe(game.m_battle).m_weaponCatalogue = nullptr;
}

// With background 5 left out, loading reports failure and stops there: entries 0 to 4 get
// thumbnails and every later entry stays empty.
TEST_F(SetupTest, ThumbnailsAreASixthOfTheScreenHighAndStopAtTheFirstMissingPicture) {
  TestGame game;
  Init(game, 320, 240, {Background(5)});
  game.m_landscapeCatalogue.Init();
  EXPECT_TRUE(FAILED(LoadLandscapeThumbnails(game.m_landscapeCatalogue, game.m_screenHeight, game.m_dataPath.CStr())));
  for (i32 i = 0; i < kLandscapeCount; ++i) {
    const Surface& thumbnail = game.m_landscapeCatalogue.Entry(i).thumbnail;
    // On a screen 240 high the test expects 40 by 30, which keeps the 4:3 shape of the 32-by-24
    // background pictures.
    EXPECT_EQ(thumbnail.width, i < 5 ? 40 : 0) << i;
    EXPECT_EQ(thumbnail.height, i < 5 ? 30 : 0) << i;
  }
  // Freeing releases each thumbnail's pixels and sets the pointer back to null.
  FreeLandscapeThumbnails(game.m_landscapeCatalogue);
  EXPECT_EQ(game.m_landscapeCatalogue.Entry(0).thumbnail.pixels, nullptr);
}

}  // namespace
