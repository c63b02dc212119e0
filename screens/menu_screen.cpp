// The menu screens' pictures: the main menu's title page and settings
// pages, and the in-game menu over the battle. The layout here is also the
// one the stylus is hit-tested with (menu_input.cpp).
#include "screens/menu_screen.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "battle/game_settings.h"
#include "engine/graphics/surface.h"
#include "engine/resources/resource_factories.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/menu_page.h"
#include "game/network_link.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/chat_panel.h"

namespace {

constexpr float kAttractIdleSeconds = 30.0f;  // "Demo Mode" "Normal"
constexpr float kFastTestIdleSeconds = 4.0f;  // "Demo Mode" "Fast Test"
constexpr u8 kOddScanLineAlpha = 200;
constexpr const char kVersion[] = "v3.0";
constexpr const char kQuitQuestion[] = "Quit this game?";
constexpr const char kStartingServerText[] = "Starting server, please wait...";
// A help line too long for its line takes the smallest font.
constexpr i32 kSmallHelpFont = 7;
// The message lines over the host page.
constexpr i32 kHostChatLines = 4;
constexpr i32 kHostChatMargin = 8;
constexpr i32 kWideHostChatMargin = 16;

// The decorations are optional: a missing one is remembered by the cache as
// failed and simply not drawn, never reported.
Surface* OptionalImage(const char* name, const char* pakPath) {
  void* handle = nullptr;
  if (FAILED(g_imageCache.Acquire(String(name), &handle, pakPath))) return nullptr;
  Surface* image = static_cast<Surface*>(handle);
  return image && image->width > 0 && image->pixels ? image : nullptr;
}

}  // namespace

MenuLayout GetMenuLayout(const GameSettings& settings, const GameContent& content, const ScreenLayout& screen,
                         bool overBattle) {
  const i32 W = screen.m_screenWidth;
  const i32 H = screen.m_screenHeight;
  const i32 lh0 = content.m_fonts[0].GetLineHeight();
  const i32 lh1 = content.m_fonts[1].GetLineHeight();
  const i32 page = content.m_menu.m_currentPage;
  MenuLayout layout;
  layout.margin = screen.m_menuMargin;
  if (!overBattle)
    layout.helpY = (W == 320 || W == 640) ? H - lh1 - 2 : H - 2 * (lh1 + 1);
  else
    layout.helpY = H - screen.m_panelHeight;
  // The title page's version line stands under its help.
  layout.helpBottom = !overBattle && page == MenuPageMain ? H - lh1 : H;
  layout.yOffset = -(H / 10);
  // A short screen has no room for the long Play page; a portrait title
  // leaves room for the logo above the list.
  if (page == MenuPagePlay && H <= 240) layout.yOffset -= lh0;
  if (page == MenuPageMain && settings.m_screenRotation > 1) layout.yOffset += lh0;
  return layout;
}

MenuScreen::MenuScreen(const GameParts& parts, bool overBattle)
    : m_game(parts.game), m_settings(parts.settings), m_layout(parts.layout), m_content(parts.content),
      m_input(parts.input), m_links(parts.links), m_overBattle(overBattle) {}

void MenuScreen::DrawMenu(Surface& target, const MenuLayout& layout) const {
  if (m_content.m_menu.m_currentPage == MenuPageQuitGame)
    m_content.m_fonts[0].DrawTextTo(&target, m_layout.m_screenWidth / 2,
                                    m_layout.m_screenHeight / 2 - m_content.m_fonts[0].GetLineHeight() + layout.yOffset,
                                    TextCenter, kQuitQuestion);
  m_content.m_menu.Draw(&target, &m_content.m_fonts[0], &m_content.m_fonts[2], layout.yOffset, layout.margin, 0,
                        layout.helpY, MenuBarInvert, m_layout.m_keysOnly != 0, &m_content.m_fonts[kSmallHelpFont],
                        layout.helpBottom);
}

// ---- The main menu ---------------------------------------------------------------------

void MainMenuScreen::Enter(i32) {
  m_game.RestorePlayerSetup();
  m_game.ForceFullRefresh();
  g_soundManager.StopAllSounds();
  m_game.SetBackgroundPanel(
      m_layout.m_screenWidth > m_layout.m_screenHeight ? "panels\\title.jpg" : "panels\\title port.jpg", true);
  m_game.m_menuIdleTimer.Reset();
  m_content.m_menu.GoToPage(0);
  if (!m_game.PlayMusic("halvorin - tidewane - 09 - four-ages.mp3", 0, true))
    m_game.PlayMusic("Four Ages.it", 0, true);
}

void MainMenuScreen::Update(float dt) {
  const i32 page = m_content.m_menu.m_currentPage;
  if (page == MenuPageHost) AdvanceChatPanel(m_game, m_content);
  if (page != MenuPageMain) return;
  const float idle = m_game.m_menuIdleTimer.GetElapsedSeconds();
  // A server waiting for the master (--host) is not given up for the demo.
  if (((m_settings.m_demoMode == 1 && idle > kAttractIdleSeconds) ||
       (m_settings.m_demoMode == 2 && idle > kFastTestIdleSeconds)) &&
      !HostStarting())
    m_game.StartAttractBattle();
  m_titleClock += static_cast<double>(dt) * 1000.0;
}

void MainMenuScreen::Draw(Surface& target) {
  const i32 W = m_layout.m_screenWidth;
  const i32 H = m_layout.m_screenHeight;
  const MenuLayout layout = Layout();
  const i32 page = m_content.m_menu.m_currentPage;
  target.Fill(0x0000);
  m_game.DrawBackgroundPanel();
  if (page != MenuPageMain) {
    // Scan lines dim the panel behind the settings pages.
    for (i32 y = 0; y < H; ++y) target.DrawHLine(y, 0, W, 0x0000, (y & 1) ? kOddScanLineAlpha : 255);
  } else {
    DrawTitleTargets(target);
    DrawTitleLogo(target);
    const i32 lh1 = m_content.m_fonts[1].GetLineHeight();
    m_content.m_fonts[1].DrawTextTo(&target, lh1 / 2, H - lh1, 0, kVersion);
  }
  // The host page shows the message lines, where "Start Host" says why a
  // server could not start.
  if (page == MenuPageHost) {
    const i32 m = W < 480 ? kHostChatMargin : kWideHostChatMargin;
    DrawChatPanel(m_game, m_content, m_layout, m_input, target, m, m, W - 2 * m, kHostChatLines);
  }
  DrawMenu(target, layout);
  // The server waits for the master to accept it; the page goes on meanwhile.
  if (HostStarting()) m_game.ShowStatusBox(kStartingServerText, false);
}

void MainMenuScreen::DrawTitleTargets(Surface& target) const {
  const Surface* tile = OptionalImage("gui\\square target.bmp", m_content.m_dataPath.CStr());
  if (!tile) return;
  const i32 W = m_layout.m_screenWidth;
  const i32 H = m_layout.m_screenHeight;
  const i32 w = tile->width;
  const i32 period = 2 * w;
  // W pixels a second; the clock's position within one period, so the
  // pattern moves as smoothly after hours as at the start.
  const double travelled = static_cast<double>(W) * m_titleClock * 0.001;
  const i32 x0 = static_cast<i32>(std::fmod(travelled, static_cast<double>(period))) - w;
  const i32 lowRow = static_cast<i32>(static_cast<float>(H) * 0.8f);
  const i32 highRow = static_cast<i32>(static_cast<float>(H) * 0.75f);
  // The low row moves right from x0, the high row left from -x0 (both lie
  // within one tile of the left edge).
  for (i32 x = x0; x < W; x += period) target.BlitBlend(*tile, x, lowRow, BlendAdd);
  for (i32 x = -x0; x < W; x += period) target.BlitBlend(*tile, x, highRow, BlendAdd);
}

void MainMenuScreen::DrawTitleLogo(Surface& target) const {
  const Surface* logo = OptionalImage("gui\\corvale.bmp", m_content.m_dataPath.CStr());
  if (!logo) return;
  target.BlitBlend(*logo, m_layout.m_screenWidth - logo->width, m_layout.m_screenHeight - logo->height, BlendAdd);
}

// ---- The in-game menu ------------------------------------------------------------------

void GameMenuScreen::Enter(i32) {
  m_game.ForceFullRefresh();
  m_content.m_menu.GoToPage(MenuPageGame);
}

void GameMenuScreen::Update(float) { m_game.UpdateBattleState(); }

void GameMenuScreen::DrawOverBattle(Surface& target) const {
  // The battle's frame may have left the state already (a battle over
  // goes on by itself): the menu is drawn as that state has it.
  const bool overBattle = m_game.m_state != StateMainMenu;
  const MenuLayout layout = GetMenuLayout(m_settings, m_content, m_layout, overBattle);
  // The help line covers the control panel.
  if (overBattle) target.FillRect(0, layout.helpY, m_layout.m_screenWidth, m_layout.m_screenHeight, 0x0000, 255);
  DrawMenu(target, layout);
}
