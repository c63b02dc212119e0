// The heads-up display's place in the battle frame: the minimap, the battle
// information and the direct aim's arrow while the land is drawn, and the
// popups over everything else.
#include "battle/float_to_int.h"
#include "game/game_application.h"

namespace {

constexpr u8 kHighDetailPopupAlpha = 210;

}  // namespace

void GameApplication::DrawBattleHud() {
  UpdateMinimap(false);
  UpdateBattleInfo(false, kBattleInfoTop, nullptr);
  UpdateDirectAim(false);
}

void GameApplication::DrawBattlePopups() {
  const u8 alpha = m_detail == DetailHigh ? kHighDetailPopupAlpha : 255;
  // The depot overlay and its tooltips sit over the battle while it is open.
  if (m_depotOpen) {
    UpdateWeaponsDepot(m_frameTime, false);
    m_tooltipPopups.DrawFront(&g_screen, alpha, 0, 0);
  } else {
    m_tooltipPopups.Clear();
  }
  // Speech bubbles hang in the world: they scroll with it.
  if (!m_depotOpen)
    m_speechPopups.DrawFront(&g_screen, alpha, -TruncToInt(m_battle.m_cameraX), -TruncToInt(m_battle.m_cameraY));
  if (m_battle.CountHumanTanks() > 0) m_helpPopups.DrawFront(&g_screen, alpha, 0, 0);
  m_framePopups.DrawFront(&g_screen, alpha, 0, 0);
}
