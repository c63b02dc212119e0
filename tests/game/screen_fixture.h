// Shared set-up for tests that drive the game's screens headless: the game
// object laid out on a back buffer of its own, its content initialised from
// a small generated content set (or the built data.pak), a fake clock that
// only the test moves, input injected the way the window procedure delivers
// it, and two observers: the texts every font draws (TextCapture) and the
// sound effects played, by name (SoundRecorder).
//
// A test checks what a screen did by state (members of the game), by the
// texts it drew and where, by the sounds it played, and where it matters by
// probing single pixels of the back buffer (Pixel) - not by golden pictures.
//
//   TEST_F(ScreenTest, ...) {
//     ASSERT_TRUE(StartGame(320, 240));
//     Tap(100, 230);                  // press and release
//     Frame();                        // one frame of 1/30 s
//     EXPECT_TRUE(texts.Has("Power 500"));
//     EXPECT_EQ(sounds.Count("click.wav"), 1);
//   }
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "battle/tank.h"
#include "engine/framework/gx_display.h"
#include "game/game_application.h"
#include "game/game_fixture.h"
#include "game/text_fit.h"
#include "platform/win32.h"
#include "support/sound_recorder.h"
#include "support/text_capture.h"

namespace screen_fixture {

using game_fixture::Bytes;
using game_fixture::Str;
using game_fixture::TestGame;

// Virtual keys the tests press: the arrows, and F3, the default Exit key
// (the display's A key).
constexpr i32 kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr i32 kF3 = 114;

// Where a started game reads its data.pak.
enum class Content {
  Mini,   // MiniContent(): quick, and every picture a plain colour
  Built,  // the data.pak the build made (tests built with BG_DATA_PAK)
};

// The generated mini content set: what the start-up and the content
// initialisation read (game_fixture::FullPakMembers: fonts of 2-pixel glyphs),
// the control panel's pictures at their real sizes in plain colours, and
// the sounds the screens play (bytes the recording backend never decodes).
inline std::map<std::string, std::string> MiniContent() {
  auto m = game_fixture::FullPakMembers();
  using game_fixture::SolidBmp;
  const struct {
    const char* name;
    int width, height;
    u32 rgb;
  } pictures[] = {
      {"gui\\guiTextBg.bmp", 80, 16, 0x303030},       {"gui\\guiTextBgBig.bmp", 160, 32, 0x303030},
      {"gui\\angle bg.bmp", 80, 16, 0x383838},        {"gui\\angle bgBig.bmp", 160, 32, 0x383838},
      {"gui\\guiButton.bmp", 80, 16, 0x404040},       {"gui\\guiButtonBig.bmp", 160, 32, 0x404040},
      {"gui\\guiSlate.bmp", 80, 16, 0x282828},        {"gui\\guiSlateBig.bmp", 160, 32, 0x282828},
      {"gui\\guiFireBig.bmp", 80, 80, 0xC00000},      {"gui\\guiAngleBig.bmp", 80, 80, 0x0000C0},
      {"gui\\guiAnglePointerBig.bmp", 7, 17, 0xFFFF00}, {"gui\\move control.bmp", 32, 16, 0x00C000},
      {"gui\\gui smartphone.bmp", 240, 32, 0x202020},
      // The main menu's title decorations, blended additively.
      {"gui\\square target.bmp", 24, 24, 0x102010}, {"gui\\corvale.bmp", 128, 48, 0x101020},
  };
  for (const auto& p : pictures) m[p.name] = Str(SolidBmp(p.width, p.height, p.rgb));
  for (const char* sound : {"click.wav", "typing.wav", "Panel1.wav", "Panel3.wav", "bomb.wav", "Mechanismus4.wav"})
    m[std::string("sound\\") + sound] = std::string("RIFF") + sound;
  return m;
}

class ScreenTest : public game_fixture::GameTest {
 protected:
  static constexpr u64 kFrameMs = 33;

  void TearDown() override {
    game.reset();
    // The sound manager is the program's: its clips belong to this test's
    // backend and go with it.
    g_soundManager.Shutdown();
    g_soundManager.m_sampleCache.ReleaseAll();
    g_soundManager.m_sampleCache.ForgetFailures();
    g_soundManager.m_musicCache.ReleaseAll();
    g_soundManager.StopMusic(nullptr);
    GameTest::TearDown();
  }

  // A game laid out at width x height over the content, its data and
  // settings loaded (defaults: there is no settings.dat), its content
  // initialised with sound effects on (no music) and the default keys of
  // the display, frames unpaced, in the main menu. False when a step
  // failed; the error text is then in Error().
  bool StartGame(int width, int height, Content content = Content::Mini) {
    if (content == Content::Built) {
#ifdef BG_DATA_PAK
      std::filesystem::remove(dir.Host("data.pak"));
      std::filesystem::create_symlink(BG_DATA_PAK, dir.Host("data.pak"));
#else
      ADD_FAILURE() << "this test program is built without BG_DATA_PAK";
      return false;
#endif
    } else {
      WritePak(MiniContent());
    }
    return StartOnWrittenData(width, height);
  }
  // The same on a content set of the test's own (MiniContent() changed).
  bool StartGame(int width, int height, const std::map<std::string, std::string>& members) {
    WritePak(members);
    return StartOnWrittenData(width, height);
  }

 private:
  bool StartOnWrittenData(int width, int height) {
    game = std::make_unique<TestGame>();
    game->m_gx.m_keys = DefaultGxKeys();
    LayOut(*game, width, height);
    if (!game->LoadData()) return false;
    game->m_soundOn = 1;
    game->m_musicOn = 0;
    game->m_powerSave = 0;
    game->m_netRate = 0.0f;
    game->m_active = 1;
    if (!game->InitContent()) return false;
    game->SetState(StateMainMenu);
    // The first frame of a game takes a fixed time; later ones what passed.
    game->UpdateFrame();
    sounds.Clear();
    texts.Clear();
    return true;
  }

 protected:
  // What `draw` drew, as the text check reads it: every text, its box and
  // the areas around it. The captured texts go on as before.
  template <class Draw>
  TextFitRecord RecordTexts(Draw draw) {
    u32 frame = 0;
    TextFitRecorder record(&g_screen, &frame);
    BitmapFont::SetTextSink(&record);
    draw();
    frame = 1;
    BitmapFont::SetTextSink(&texts);
    return record.LastFrame();
  }

  // A new offline battle on the built data.pak, through the Loading state as
  // the menus start one: `humans` people then `computers` computer players
  // in that turn order (no shuffle), each on a team of its own, the first
  // person's turn, no start countdown, no help; a land landSize + 1 screens
  // wide when landSize is given (0 to 4). False when it did not start.
  bool StartBattle(int width, int height, int humans, int computers, i32 gameType = GameDeathmatch,
                   i32 landSize = -1) {
    if (!StartGame(width, height, Content::Built)) return false;
    if (landSize >= 0) game->m_landSize = landSize;
    game->m_numHumans = humans;
    game->m_numComputers = computers;
    game->m_matchState.m_gameType = gameType;
    game->m_randomizeTurns = 0;
    game->m_helpRequested = 0;
    game->SetState(StateLoading);
    game->UpdateFrame();  // "Loading..."
    game->UpdateFrame();  // the session, the players and the battle
    if (game->m_state != StateBattle) return false;
    game->m_matchState.m_startCountdown = 0.0f;
    sounds.Clear();
    texts.Clear();
    return true;
  }
  Battle& TheBattle() { return game->m_battle; }
  // Selects the tank's "Shell" (every tank owns one), so that firing starts
  // the countdown whatever the automatic buyer selected last.
  void SelectShell(Tank& tank) {
    const WeaponDef* shell = game->m_battle.CatalogueShell();
    for (i32 i = 0; i < tank.m_inventory.m_count; ++i)
      if (tank.m_inventory.m_data[i] == shell) tank.m_selected = i;
  }
  Tank* Current() { return game->m_battle.CurrentTank(); }

  std::string Error() const {
    std::string out;
    if (game)
      for (const wchar_t* c = game->m_errorText; *c; ++c) out += static_cast<char>(*c);
    return out;
  }

  // ---- Input, as the window procedure hands it to the hooks ----
  // The stylus (left button); points are back-buffer pixels.
  void Press(int x, int y) { game->OnButtonDown(x, y, kMouseLeft); }
  void Drag(int x, int y) { game->OnMouseMove(x, y); }
  void Release(int x, int y) { game->OnButtonUp(x, y, kMouseLeft); }
  void Tap(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // Keys go through the window procedure, so the framework's key filter and
  // the orientation's arrow turn apply as on the device; a held key is a
  // run of KeyDowns (auto-repeat). Key adds the character message the
  // message loop makes for backspace, Enter and Esc.
  void KeyDown(i32 key) { game->WindowProc(nullptr, WM_KEYDOWN, static_cast<WPARAM>(key), 1); }
  void KeyUp(i32 key) { game->WindowProc(nullptr, WM_KEYUP, static_cast<WPARAM>(key), LPARAM(0xC0000001u)); }
  void Key(i32 key) {
    KeyDown(key);
    if (key == 8 || key == 13 || key == 27) Char(static_cast<char>(key));
    KeyUp(key);
  }
  // A character message (WM_CHAR), as text input delivers it.
  void Char(char c) { game->WindowProc(nullptr, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1); }
  void Type(const std::string& text) {
    for (char c : text) Char(c);
  }
  void Wheel(int notches) { game->OnMouseWheel(0, 0, notches); }
  // The key bound to a control action (ControlAction).
  i32 KeyOf(i32 action) { return game->m_controls.GetKey(action); }

  // ---- Time ----
  void AdvanceMs(u64 ms) { plat::AdvanceFakeClock(ms * 1000000); }
  // Frames of ms each: the clock moves, then the frame function runs.
  void Frame(int count = 1, u64 ms = kFrameMs) {
    for (int i = 0; i < count; ++i) {
      AdvanceMs(ms);
      game->UpdateFrame();
    }
  }

  // ---- The picture ----
  u16 Pixel(int x, int y) const { return g_screen.pixels[y * g_screen.width + x]; }

  // Declared before the game: they outlive it.
  testing_support::SoundRecorder sounds;
  testing_support::TextCapture texts;
  std::unique_ptr<TestGame> game;
};

}  // namespace screen_fixture
