/*
 * Runs the munitions draft screen. Enter places the draft's area between the title band and a
 * three-button row, then hands that area, font 1 and colours to the content's munitions draft.
 * Draw, Pointer and Key recompute the same layout on each call, so what is drawn and what is
 * hit-tested agree. Taps on Random, All Random, or the draft's own lists, and the up, down and
 * fire keys, feed the draft. Whenever the draft reports done, its picks go to the battle and the
 * game moves to the Loading state. Leave releases the draft.
 */
#include "screens/munitions_deployment_screen.h"

#include "game/control_actions.h"
#include "battle/battle.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/munitions_deployment.h"
#include "game/screen_layout.h"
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

DeploymentLayout LayOutDeployment(const GameContent& content, const ScreenLayout& layout) {
  DeploymentLayout l{};
  // The button height is font 1's line height plus 4. The same height sizes the gap kept under the
  // draft.
  const i32 bh = content.m_fonts[1].GetLineHeight() + 4;
  const i32 w = layout.m_screenWidth;
  // The draft fills the screen between the title band and the button row.
  l.draft.left = kDraftMargin;
  l.draft.top = TitleBandHeight(content) + 4;
  l.draft.right = w - kDraftMargin;
  l.draft.bottom = layout.m_screenHeight - bh - 12 - kDraftMargin;
  // On a screen too short for the draft, its area collapses to zero height instead of a negative
  // one.
  if (l.draft.bottom < l.draft.top) l.draft.bottom = l.draft.top;
  // The button row's top sits 12 pixels below the draft.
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

MunitionsDeploymentScreen::MunitionsDeploymentScreen(const GameParts& parts)
    : m_game(parts.game), m_layout(parts.layout), m_content(parts.content), m_input(parts.input),
      m_battle(parts.battle) {}

void MunitionsDeploymentScreen::Enter(i32) {
  m_game.SetBackgroundPanel("panels\\steel.jpg", true);
  // The draft's lists draw into the screen, where the layout puts them.
  const DeploymentLayout l = LayOutDeployment(m_content, m_layout);
  m_content.m_munitionsDraft.SetLayout(&g_screen, &m_content.m_fonts[1], l.draft.left, l.draft.top,
                                       l.draft.right - l.draft.left, l.draft.bottom - l.draft.top);
  m_content.m_munitionsDraft.SetColours(kDraftBack, kDraftMore, kDraftSelect);
}

void MunitionsDeploymentScreen::Leave() { ReleaseMunitionsDraft(m_content); }

void MunitionsDeploymentScreen::Draw(Surface& target) {
  const DeploymentLayout l = LayOutDeployment(m_content, m_layout);
  m_game.DrawBackgroundPanel();
  DrawTitleBand(m_content, m_layout, target, "Munitions Deployment");
  m_content.m_munitionsDraft.Draw();
  const BitmapFont* font = &m_content.m_fonts[1];
  DrawBevelButton(&target, font, l.random, "Random", false);
  DrawBevelButton(&target, font, l.allRandom, "All Random", false);
  DrawBevelButton(&target, font, l.cancel, "Cancel", false);
}

bool MunitionsDeploymentScreen::Pointer(i32 event) {
  // Only a left release acts. Presses and moves are never reported as used.
  if (event != PointerLeftUp) return false;
  const DeploymentLayout l = LayOutDeployment(m_content, m_layout);
  MunitionsDraft& draft = m_content.m_munitionsDraft;
  const POINT p{m_input.m_pointer.x, m_input.m_pointer.y};
  bool used = true;
  if (PointInRect(l.random, p)) {
    draft.PickRandom();
  } else if (PointInRect(l.allRandom, p)) {
    draft.PickAllRandom();
  } else if (PointInRect(l.cancel, p)) {
    // The picks made so far stay in the inventories.
    m_game.SetState(StateMainMenu);
    return true;
  } else {
    // A tap outside the buttons goes to the draft. It counts as used only when OnClick returns
    // something other than -1.
    used = draft.OnClick(p.x, p.y) != -1;
  }
  // Checked after every tap that reaches here, including random picks and taps the draft ignored.
  if (draft.IsDone()) StartDeployedBattle();
  return used;
}

void MunitionsDeploymentScreen::Key(i32 key) {
  MunitionsDraft& draft = m_content.m_munitionsDraft;
  if (m_game.IsActionKey(key, ControlUp) || m_game.IsActionKey(key, ControlPreviousWeapon)) {
    draft.SelectPrevious();
  } else if (m_game.IsActionKey(key, ControlDown) || m_game.IsActionKey(key, ControlNextWeapon)) {
    draft.SelectNext();
  } else if (m_game.IsActionKey(key, ControlFireCannon)) {
    draft.PickSelected();
    if (draft.IsDone()) StartDeployedBattle();
  } else if (m_game.IsActionKey(key, ControlExit)) {
    m_game.SetState(StateMainMenu);
  } else {
    // Unrecognised keys return before the click sound, so only the handled actions click.
    return;
  }
  m_game.PlayClickSound();
}

void MunitionsDeploymentScreen::StartDeployedBattle() {
  // With no tanks, nothing is handed over and the state stays as it is.
  if (m_battle.Tanks().m_count <= 0) return;
  FinishMunitionsDraft(m_content, m_battle);
  // The loading finished before the draft: the Loading state only goes on
  // to the battle.
  m_game.SetState(StateLoading);
}
