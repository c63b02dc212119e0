// Set-up shared by the play-through tests, which play the game from a fresh
// start as a person would: the program's own frames on the fake clock, and
// input only as the window procedure receives it (stylus, keys, wheel and
// characters). Each frame notes the game state it ended in, so a test checks
// the order of the screens a player passed through.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/screen_fixture.h"
#include "platform/window.h"

namespace play_through {

using screen_fixture::TestGame;

class PlayThroughTest : public screen_fixture::ScreenTest {
 protected:
  // The game as the program starts it on the built data.pak, drawing its
  // splash; nothing of the content is loaded yet. False when it did not start.
  bool StartFresh(int width, int height) {
#ifndef BG_DATA_PAK
    ADD_FAILURE() << "this test program is built without BG_DATA_PAK";
    return false;
#else
    if (!std::filesystem::exists(dir.Host("data.pak")))
      std::filesystem::create_symlink(BG_DATA_PAK, dir.Host("data.pak"));
    game = std::make_unique<TestGame>();
    game->m_gx.m_keys = DefaultGxKeys();
    LayOut(*game, width, height);
    if (!game->LoadData()) return false;
    game->m_active = 1;
    if (!game->ShowSplash()) return false;
    Note();
    return true;
#endif
  }

  // The states the game passed through, each once in a row.
  void Note() {
    if (states.empty() || states.back() != game->m_state) states.push_back(game->m_state);
  }
  // Frames as the message loop runs them, ms apart on the clock; the texts
  // are those of the last frame.
  void DrawFrames(int count, u64 ms = kFrameMs) {
    for (int i = 0; i < count; ++i) {
      texts.Clear();
      AdvanceMs(ms);
      ASSERT_EQ(game->DrawFrame(), S_OK) << Error();
      Note();
    }
  }

  // ---- Input through the window procedure ----
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    game->WindowProc(nullptr, message, wParam, lParam);
    Note();
  }
  void StylusDown(int x, int y) { Send(WM_LBUTTONDOWN, 1, MAKELPARAM(x, y)); }
  void StylusUp(int x, int y) { Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void StylusTap(int x, int y) {
    StylusDown(x, y);
    StylusUp(x, y);
  }
  void StylusTap(const Rect& r) { StylusTap((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // Notches up (positive) or down.
  void WheelTurn(int notches) { Send(WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), 0); }
  // A key pressed and let go (with the character the message loop makes
  // for Enter, Esc and backspace).
  void PushKey(i32 key) {
    Key(key);
    Note();
  }
  // A key held for `repeats` key-downs (auto-repeat), then let go.
  void Hold(i32 key, int repeats) {
    for (int i = 0; i < repeats; ++i) KeyDown(key);
    KeyUp(key);
    Note();
  }
  // Typed text: one character message each.
  void TypeText(const std::string& text) {
    Type(text);
    Note();
  }

  // Where the last frame drew a menu entry's label (not a value text that
  // reads the same: those are right-aligned); null when it did not.
  const testing_support::CapturedText* FindLabel(const std::string& label) const {
    for (const testing_support::CapturedText& t : texts.Texts())
      if (t.text == label && !(t.flags & TextRight)) return &t;
    return nullptr;
  }
  // A menu entry where the last frame drew its label: commands are tapped
  // in the middle; a value entry steps up when tapped right of the middle,
  // down when tapped left of it.
  enum class Side { Middle, Up, Down };
  void TapEntry(const char* label, Side side = Side::Middle) {
    const testing_support::CapturedText* drawn = FindLabel(label);
    ASSERT_NE(drawn, nullptr) << label << "\n" << texts.Dump();
    const int w = game->m_screenWidth;
    const int x = side == Side::Middle ? w / 2 : side == Side::Up ? w * 3 / 4 : w / 4;
    StylusTap(x, drawn->y + game->m_fonts[0].GetLineHeight() / 2);
  }
  // Taps what the last frame drew last with this text (an overlay draws
  // over the screen beneath): a centred caption on its centre, a
  // left-aligned text just right of its start.
  void TapText(const std::string& text) {
    const testing_support::CapturedText* t = nullptr;
    for (const testing_support::CapturedText& drawn : texts.Texts())
      if (drawn.text == text) t = &drawn;
    ASSERT_NE(t, nullptr) << "not drawn: " << text << "\n" << texts.Dump();
    const int x = (t->flags & TextCenter) ? t->x : (t->flags & TextRight) ? t->x - 1 : t->x + 1;
    StylusTap(x, t->y + 1);
  }

  std::vector<i32> states;
};

}  // namespace play_through
