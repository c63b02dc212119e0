// Set-up shared by the front-end screen tests: the game started on the mini
// content plus the pictures and texts a screen needs, taps on what a screen
// drew (found by its captured caption), and the states entered as the menu
// enters them.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "game/screen_fixture.h"
#include "engine/widgets/on_screen_keyboard.h"

namespace front_end {

using screen_fixture::ScreenTest;
using game_fixture::Bmp24;
using game_fixture::SolidBmp;
using game_fixture::Str;

// A keyboard picture that keeps the hit-test contract: grey keys, black
// one-pixel separators on each row's scan line, 16 pixels apart (key k of a
// row spans x 16k + 1 .. 16k + 15).
inline std::string KeyboardBmp() {
  return Str(Bmp24(240, 80, [](int x, int y) -> u32 {
    for (int row = 0; row < kKeyboardRowCount; ++row)
      if (y == kKeyboardScanLines[row]) return (x % 16 == 0 && x > 0) ? 0x000000u : 0x909090u;
    return 0x909090u;
  }));
}

// weapons.txt with `count` shell rows named W01, W02, ... costing 100, 200, ...
inline std::string WeaponTable(int count) {
  std::string text = "WeaponTable\r\n{\r\nname\ttype\tcost\tradius\tdamage\r\n";
  for (int i = 1; i <= count; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "W%02d\tShell\t%d\t18\t120\r\n", i, 100 * i);
    text += row;
  }
  return text + "}\r\n";
}

// The mini content with the front-end screens' own pictures in plain colours.
inline std::map<std::string, std::string> FrontEndContent() {
  auto m = screen_fixture::MiniContent();
  m["gui\\lc keyboard.bmp"] = KeyboardBmp();
  m["gui\\uc keyboard.bmp"] = KeyboardBmp();
  for (const char* model : {"MA1", "Green", "MSPO", "Barrowgun"})
    for (const char* part : {"body", "turret", "wreck"})
      m[std::string("tanks\\") + model + " " + part + ".bmp"] = Str(SolidBmp(40, 20, 0x00A000));
  m["gui\\battle won 100.bmp"] = Str(SolidBmp(15, 20, 0xFF0000));
  m["gui\\battle won 10.bmp"] = Str(SolidBmp(13, 18, 0x00FF00));
  m["gui\\battle won.bmp"] = Str(SolidBmp(11, 16, 0x0000FF));
  m["gui\\marw.bmp"] = Str(SolidBmp(160, 96, 0x404040));
  m["gui\\corvale engine.bmp"] = Str(SolidBmp(144, 36, 0x202020));
  m["flares\\00.bmp"] = Str(SolidBmp(16, 16, 0x101010));
  m["about.txt"] = "Barrowgun is a game of tanks.";
  return m;
}

class FrontEndTest : public ScreenTest {
 protected:
  bool Start(int width, int height, std::map<std::string, std::string> members = FrontEndContent()) {
    if (!StartGame(width, height, members)) return false;
    // The menu tree's pages, empty: leaving a screen goes to a page by number.
    if (game->m_menu.PageCount() == 0)
      for (int i = 0; i < 15; ++i) game->m_menu.AddPage(("Page " + std::to_string(i)).c_str(), "");
    return true;
  }

  // Enters the state and draws one frame of it; the texts are those of that frame.
  void Enter(i32 state) {
    game->SetState(state);
    Redraw();
  }
  void Redraw() {
    texts.Clear();
    Frame();
  }

  // Taps what the last frame drew with this caption or text (inside a
  // centred caption's button, or just right of a left-aligned text's start).
  void TapText(const std::string& text) {
    const testing_support::CapturedText* t = texts.Find(text);
    ASSERT_NE(t, nullptr) << "not drawn: " << text << "\n" << texts.Dump();
    const int x = (t->flags & TextCenter) ? t->x : (t->flags & TextRight) ? t->x - 1 : t->x + 1;
    Tap(x, t->y + 1);
  }
  // The y at which the last frame drew the text (-1: not drawn).
  int YOf(const std::string& text) const {
    const testing_support::CapturedText* t = texts.Find(text);
    return t ? t->y : -1;
  }

  static std::string SettingsPath() {
    String path;
    GameApplication::GetProfilePath(path, "settings.dat");
    return path.CStr();
  }

  std::string NameOf(i32 player) const {
    String name;
    game->m_roster.GetName(name, player);
    return name.CStr();
  }
  std::string TypeOf(i32 player) const {
    String type;
    game->m_roster.GetTankType(type, player);
    return type.CStr();
  }
};

}  // namespace front_end
