// About: the maker page with its flares, the engine and statistics page,
// then about.txt in pages. The text is loaded and split at the first frame
// of a visit (and again after the screen turns), and let go on leaving.
#pragma once

#include "battle/flare_system.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "game/screen.h"

class BitmapFont;
class GameServices;
struct GameContent;
struct GameSettings;
struct InputState;
struct ScreenLayout;

class AboutScreen : public Screen {
 public:
  explicit AboutScreen(const GameParts& parts);

  void Enter(i32 fromState) override;
  void Leave() override;
  void LayoutChanged() override;
  void Update(float dt) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

  // Splits text into pages that each fit the font's word-wrapping box.
  static void SplitPages(const char* text, const BitmapFont& font, i32 width, i32 height, GrowArray<String>& pages);

  // about.txt in pages; the screen's pages are the maker's (0), the
  // statistics (1), then these (2 on).
  GrowArray<String> m_pages;
  i32 m_page = 0;
  u8 m_textFailed = 0;  // about.txt failed to load on this visit (reported)
  FlareSystem m_flares;  // the maker page's sparkles

 private:
  GameServices& m_game;
  const GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
};
