#include "screens/munitions_deployment_screen.h"

#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/title_band.h"
#include "screens/screen_drawing.h"

namespace {

constexpr u16 kDraftBack = 0x2104;
constexpr u16 kDraftMore = 0x4208;
constexpr u16 kDraftSelect = 0x04B2;
constexpr i32 kDraftMargin = 8;

struct DeploymentLayout {
  Rect draft;  // left, top, right, bottom of the draft area
  Rect random;
  Rect allRandom;
  Rect cancel;
};

DeploymentLayout LayOutDeployment(const GameApplication& game) {
  DeploymentLayout l{};
  const i32 bh = game.m_fonts[1].GetLineHeight() + 4;
  const i32 w = game.m_screenWidth;
  // The draft fills the screen between the title band and the button row.
  l.draft.left = kDraftMargin;
  l.draft.top = TitleBandHeight(game) + 4;
  l.draft.right = w - kDraftMargin;
  l.draft.bottom = game.m_screenHeight - bh - 12 - kDraftMargin;
  if (l.draft.bottom < l.draft.top) l.draft.bottom = l.draft.top;
  const i32 y1 = l.draft.bottom + 12;
  // Three buttons of 100 pixels, 112 apart, narrowed on a screen too small
  // for the 324-pixel row.
  Rect row[3];
  LayOutButtonRow(w, 3, 100, 112, 0, y1, bh, row);
  l.random = row[0];
  l.allRandom = row[1];
  l.cancel = row[2];
  return l;
}

}  // namespace

void MunitionsDeploymentScreen::Enter(i32) {
  GameApplication& g = m_game;
  g.SetBackgroundPanel("panels\\steel.jpg", true);
  // The draft's lists draw into the screen, where the layout puts them.
  const DeploymentLayout l = LayOutDeployment(g);
  g.m_munitionsDraft.SetLayout(&g_screen, &g.m_fonts[1], l.draft.left, l.draft.top, l.draft.right - l.draft.left,
                               l.draft.bottom - l.draft.top);
  g.m_munitionsDraft.SetColours(kDraftBack, kDraftMore, kDraftSelect);
}

void MunitionsDeploymentScreen::Leave() { m_game.ReleaseMunitionsDraft(); }

void MunitionsDeploymentScreen::Draw(Surface& target) {
  GameApplication& g = m_game;
  const DeploymentLayout l = LayOutDeployment(g);
  g.DrawBackgroundPanel();
  DrawTitleBand(g, target, "Munitions Deployment");
  g.m_munitionsDraft.Draw();
  const BitmapFont* font = &g.m_fonts[1];
  DrawBevelButton(&target, font, l.random, "Random", false);
  DrawBevelButton(&target, font, l.allRandom, "All Random", false);
  DrawBevelButton(&target, font, l.cancel, "Cancel", false);
}

bool MunitionsDeploymentScreen::Pointer(i32 event) {
  GameApplication& g = m_game;
  if (event != PointerLeftUp) return false;
  const DeploymentLayout l = LayOutDeployment(g);
  MunitionsDraft& draft = g.m_munitionsDraft;
  const POINT p{g.m_pointer.x, g.m_pointer.y};
  bool used = true;
  if (PointInRect(l.random, p)) {
    draft.PickRandom();
  } else if (PointInRect(l.allRandom, p)) {
    draft.PickAllRandom();
  } else if (PointInRect(l.cancel, p)) {
    // The picks made so far stay in the inventories.
    g.SetState(StateMainMenu);
    return true;
  } else {
    used = draft.OnClick(p.x, p.y) != -1;
  }
  if (draft.IsDone()) StartDeployedBattle();
  return used;
}

void MunitionsDeploymentScreen::Key(i32 key) {
  GameApplication& g = m_game;
  MunitionsDraft& draft = g.m_munitionsDraft;
  if (g.IsActionKey(key, ControlUp) || g.IsActionKey(key, ControlPreviousWeapon)) {
    draft.SelectPrevious();
  } else if (g.IsActionKey(key, ControlDown) || g.IsActionKey(key, ControlNextWeapon)) {
    draft.SelectNext();
  } else if (g.IsActionKey(key, ControlFireCannon)) {
    draft.PickSelected();
    if (draft.IsDone()) StartDeployedBattle();
  } else if (g.IsActionKey(key, ControlExit)) {
    g.SetState(StateMainMenu);
  } else {
    return;
  }
  g.PlayClickSound();
}

void MunitionsDeploymentScreen::StartDeployedBattle() {
  GameApplication& g = m_game;
  if (g.m_battle.m_tanks.m_count <= 0) return;
  g.FinishMunitionsDraft();
  // The loading finished before the draft: the Loading state only goes on
  // to the battle.
  g.SetState(StateLoading);
}
