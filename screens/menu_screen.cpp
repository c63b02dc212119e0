// The menu screen: the menu tree on the title background in the main menu,
// with the two title decorations, the version and the attract mode; and in
// its reduced form over the battle as the in-game menu, its help line in a
// black band over the control panel. The layout here is also the one the
// stylus is hit-tested with (menu_input.cpp).
#include <cmath>

#include "engine/graphics/surface.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"
#include "game/menu_page.h"

namespace {

constexpr float kAttractIdleSeconds = 30.0f;    // "Demo Mode" "Normal"
constexpr float kFastTestIdleSeconds = 4.0f;    // "Demo Mode" "Fast Test"
constexpr float kFastTestUpdateScale = 100.0f;  // far beyond the menu's 1 to 20
constexpr u8 kOddScanLineAlpha = 200;
constexpr const char kVersion[] = "v3.0";
constexpr const char kQuitQuestion[] = "Quit this game?";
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

GameApplication::MenuLayout GameApplication::GetMenuLayout() const {
  const i32 W = m_screenWidth;
  const i32 H = m_screenHeight;
  const i32 lh0 = m_fonts[0].GetLineHeight();
  const i32 lh1 = m_fonts[1].GetLineHeight();
  const i32 page = m_menu.m_currentPage;
  MenuLayout layout;
  layout.margin = m_menuMargin;
  if (m_state == StateMainMenu)
    layout.helpY = (W == 320 || W == 640) ? H - lh1 - 2 : H - 2 * (lh1 + 1);
  else
    layout.helpY = H - m_panelHeight;
  layout.yOffset = -(H / 10);
  // A short screen has no room for the long Play page; a portrait title
  // leaves room for the logo above the list.
  if (page == MenuPagePlay && H <= 240) layout.yOffset -= lh0;
  if (page == MenuPageMain && m_screenRotation > 1) layout.yOffset += lh0;
  return layout;
}

void GameApplication::UpdateMenuScreen(bool full) {
  const i32 W = m_screenWidth;
  const i32 H = m_screenHeight;
  const MenuLayout layout = GetMenuLayout();
  // Over the battle the help line covers the control panel.
  if (m_state != StateMainMenu) g_screen.FillRect(0, layout.helpY, W, H, 0x0000, 255);

  const i32 page = m_menu.m_currentPage;
  if (full) {
    if (page == MenuPageMain) {
      const float idle = m_menuIdleTimer.GetElapsedSeconds();
      if ((m_demoMode == 1 && idle > kAttractIdleSeconds) || (m_demoMode == 2 && idle > kFastTestIdleSeconds))
        StartAttractBattle();
    }
    g_screen.Fill(0x0000);
    DrawBackgroundPanel();
    if (page != MenuPageMain) {
      // Scan lines dim the panel behind the settings pages.
      for (i32 y = 0; y < H; ++y) g_screen.DrawHLine(y, 0, W, 0x0000, (y & 1) ? kOddScanLineAlpha : 255);
    } else {
      DrawTitleTargets();
      DrawTitleLogo();
      const i32 lh1 = m_fonts[1].GetLineHeight();
      m_fonts[1].DrawTextTo(&g_screen, lh1 / 2, H - lh1, 0, kVersion);
    }
    // The host page shows the message lines, where "Start Host" says why a
    // server could not start.
    if (page == MenuPageHost) {
      const i32 m = W < 480 ? kHostChatMargin : kWideHostChatMargin;
      DrawChatPanel(m, m, W - 2 * m, kHostChatLines);
    }
  }

  if (page == MenuPageQuitGame)
    m_fonts[0].DrawTextTo(&g_screen, W / 2, H / 2 - m_fonts[0].GetLineHeight() + layout.yOffset, TextCenter,
                          kQuitQuestion);
  m_menu.Draw(&g_screen, &m_fonts[0], &m_fonts[2], layout.yOffset, layout.margin, 0, layout.helpY, MenuBarInvert,
              m_keysOnly != 0);
}

void GameApplication::StartAttractBattle() {
  // The attract battle runs at a speed of its own; the player's comes back
  // with the main menu.
  m_updateScaleCopy = m_matchState.m_updateScale;
  m_updateScaleSaved = 1;
  if (m_demoMode == 2) m_matchState.m_updateScale = kFastTestUpdateScale;
  StartLoadingBattle(true);
}

void GameApplication::DrawTitleTargets() {
  m_titleClock += static_cast<double>(m_frameTime) * 1000.0;
  const Surface* tile = OptionalImage("gui\\square target.bmp", m_dataPath.CStr());
  if (!tile) return;
  const i32 W = m_screenWidth;
  const i32 H = m_screenHeight;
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
  for (i32 x = x0; x < W; x += period) g_screen.BlitBlend(*tile, x, lowRow, BlendAdd);
  for (i32 x = -x0; x < W; x += period) g_screen.BlitBlend(*tile, x, highRow, BlendAdd);
}

void GameApplication::DrawTitleLogo() {
  const Surface* logo = OptionalImage("gui\\corvale.bmp", m_dataPath.CStr());
  if (!logo) return;
  g_screen.BlitBlend(*logo, m_screenWidth - logo->width, m_screenHeight - logo->height, BlendAdd);
}
