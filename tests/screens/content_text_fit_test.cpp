// Every text of the content in every cell that can show it, at each of the
// seven screen sizes the game lays out, on the built data: each weapon's
// name in the panel's weapon cell, the panel's weapon list, the depot's rows
// and the munitions draft's lists; every menu entry with each of its values
// (the land types among them) and its help line; every taunt in its bubble,
// said by a tank at the screen's left edge, middle and right edge. Each
// frame's text record must be clean: every text on the screen, inside its
// box, clear of the others.
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_probe.h"
#include "battle/munitions_draft.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/widgets/options_menu.h"
#include "game/munitions_deployment.h"
#include "game/screen_fixture.h"
#include "game/text_fit.h"
#include "screens/battle_fixture.h"

namespace {

using namespace battle_fixture;

using screen_fixture::ScreenTest;

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{176, 220}, {240, 320}, {320, 240}, {480, 640}, {640, 480}, {800, 600}, {1024, 768}};

class ContentTextFitTest : public ScreenTest {
 protected:
  // Draws with a text record and adds a failure per fault, naming what was
  // drawn; the faults' count.
  template <class Draw>
  int Check(const std::string& what, Draw draw) {
    const std::vector<std::string> faults = CheckTextFit(RecordTexts(draw));
    for (const std::string& fault : faults) ADD_FAILURE() << what << ": " << fault;
    return static_cast<int>(faults.size());
  }
  static std::string SizeName(const Size& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
  const GrowArray<WeaponDef*>& Weapons() const { return game->m_weaponCatalogue.m_weapons; }
  // The tank's inventory: the weapons given, the first selected.
  static void Arm(Tank& tank, const std::vector<WeaponDef*>& weapons) {
    tank.m_inventory.Free();
    for (WeaponDef* w : weapons) tank.m_inventory.Add(w);
    tank.m_selected = weapons.empty() ? -1 : 0;
  }
};

TEST_F(ContentTextFitTest, EveryWeaponNameFitsThePanelTheDepotAndTheDraft) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    ASSERT_TRUE(StartBattle(size.width, size.height, 1, 1)) << Error();
    Tank& tank = *Current();
    tank.m_credits = 1000000.0f;
    std::vector<WeaponDef*> all;
    for (i32 i = 0; i < Weapons().m_count; ++i) all.push_back(Weapons().m_data[i]);
    ASSERT_FALSE(all.empty());

    // The weapon cell, one weapon at a time, on both kinds of band.
    for (const u8 keysOnly : {0, 1}) {
      game->m_keysOnly = keysOnly;
      for (WeaponDef* weapon : all) {
        Arm(tank, {weapon});
        if (Check(std::string("the weapon cell") + (keysOnly ? " of the keys' band: " : ": ") + weapon->name.CStr(),
                  [&] { DrawPanel(*game); }) > 0)
          break;
      }
    }
    game->m_keysOnly = 0;

    // The weapon list, selected down its whole length.
    Arm(tank, all);
    TheBattle().RefreshWeaponList();
    PanelOf(*game).m_weaponListOpen = 1;
    for (i32 s = 0; s < static_cast<i32>(all.size()); ++s) {
      tank.m_selected = s;
      if (Check(std::string("the weapon list at ") + all[static_cast<size_t>(s)]->name.CStr(),
                [&] { DrawPanel(*game); }) > 0)
        break;
    }
    PanelOf(*game).m_weaponListOpen = 0;

    // The depot's rows, page by page, in both column sets.
    WeaponsDepot& depot = DepotOf(*game);
    depot.m_open = 1;
    for (const u8 stats : {0, 1}) {
      depot.m_stats = stats;
      const i32 count = game->m_weaponCatalogue.m_enabledWeapons.m_count;
      for (i32 first = 0; first < count; first += std::max(1, depot.m_visibleRows)) {
        depot.m_firstRow = first;
        if (Check("the depot's rows from " + std::to_string(first) + (stats ? " (stats)" : ""),
                  [&] { DrawDepot(*game, 0.033f); }) > 0)
          break;
      }
    }
    depot.m_open = 0;
  }
}

TEST_F(ContentTextFitTest, EveryWeaponNameFitsTheMunitionsDraft) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    ASSERT_TRUE(StartBattle(size.width, size.height, 2, 0)) << Error();
    PrepareMunitionsDraft(*game, TheBattle());
    game->SetState(StateMunitionsDeployment);
    MunitionsDraft& draft = game->m_munitionsDraft;
    for (i32 i = 0; i < Weapons().m_count; ++i) {
      draft.SelectNext();
      if (Check("the draft's pool, step " + std::to_string(i), [&] { Frame(); }) > 0) break;
    }
    ReleaseMunitionsDraft(*game);
  }
}

TEST_F(ContentTextFitTest, EveryMenuEntryAndValueFitsItsPage) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    ASSERT_TRUE(StartGame(size.width, size.height, screen_fixture::Content::Built)) << Error();
    OptionsMenu& menu = game->m_menu;
    for (i32 page = 0; page < menu.PageCount(); ++page) {
      menu.GoToPage(page);
      for (i32 index = 0; index < menu.ItemCount(page); ++index) {
        OptionItem* item = menu.GetItem(page, index);
        ASSERT_NE(item, nullptr);
        menu.SelectItem(index);
        const std::string what = "page " + std::to_string(page) + " \"" + item->m_label.CStr() + "\"";
        // The values to show: a choice's every one, a number's ends.
        std::vector<float> values;
        if (item->m_type == OptionChoice)
          for (float v = item->m_min; v <= item->m_max; v += 1.0f) values.push_back(v);
        else if (item->m_type == OptionInt || item->m_type == OptionFloat)
          values = {item->m_min, item->m_max};
        else if (item->m_type == OptionToggle)
          values = {0.0f, 1.0f};
        if (values.empty()) {
          Check(what, [&] { game->ScreenFor(StateMainMenu).Draw(g_screen); });
          continue;
        }
        for (const float v : values) {
          // Written to the setting itself: showing a value changes nothing else.
          i32 savedInt = 0;
          float savedFloat = 0.0f;
          u8 savedToggle = 0;
          if (item->m_type == OptionFloat) {
            savedFloat = *static_cast<float*>(item->m_variable);
            *static_cast<float*>(item->m_variable) = v;
          } else if (item->m_type == OptionToggle) {
            savedToggle = *static_cast<u8*>(item->m_variable);
            *static_cast<u8*>(item->m_variable) = static_cast<u8>(v);
          } else {
            savedInt = *static_cast<i32*>(item->m_variable);
            *static_cast<i32*>(item->m_variable) = static_cast<i32>(v);
          }
          menu.RefreshValueText(page, index);
          const int faults = Check(what + " = " + item->m_valueText.CStr(),
                                   [&] { game->ScreenFor(StateMainMenu).Draw(g_screen); });
          if (item->m_type == OptionFloat)
            *static_cast<float*>(item->m_variable) = savedFloat;
          else if (item->m_type == OptionToggle)
            *static_cast<u8*>(item->m_variable) = savedToggle;
          else
            *static_cast<i32*>(item->m_variable) = savedInt;
          menu.RefreshValueText(page, index);
          if (faults > 0) break;
        }
      }
    }
  }
}

// Every taunt the content has, in its bubble over a tank at the screen's
// left edge, in its middle and at its right edge.
TEST_F(ContentTextFitTest, EveryTauntFitsItsBubbleOnTheScreen) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(SizeName(size));
    ASSERT_TRUE(StartBattle(size.width, size.height, 1, 1, GameDeathmatch, 2)) << Error();
    game->m_chatter = 1;
    Battle& battle = TheBattle();
    Tank& tank = *Current();
    BattleProbe(battle).m_cameraX = static_cast<float>(Probe(battle).m_landscape.Width() - size.width) / 2.0f;
    BattleProbe(battle).m_cameraManual = 1;
    const i32 view = static_cast<i32>(battle.CameraX());
    for (const GrowArray<String>* lines : {&game->m_idleTaunts, &game->m_deathTaunts, &game->m_turnTaunts}) {
      bool failed = false;
      for (i32 i = 0; i < lines->m_count && !failed; ++i) {
        GrowArray<String> one;
        one.Add(lines->m_data[i]);
        for (const i32 x : {view + 4, view + size.width / 2, view + size.width - 4}) {
          tank.m_pos.x = static_cast<float>(x);
          game->m_speechPopups.Clear();
          battle.SayTaunt(&one, 100, &tank);
          ASSERT_EQ(game->m_speechPopups.Count(), 1);
          Popup& bubble = *game->m_speechPopups.Front();
          bubble.m_openClock = game->m_speechPopups.m_openTime;  // open: its text shows
          const std::string what = std::string("\"") + lines->m_data[i].CStr() + "\" at x " + std::to_string(x - view);
          if (Check(what, [&] { BattleScreenOf(*game).DrawPopups(); }) > 0) {
            failed = true;
            break;
          }
        }
      }
    }
  }
}

}  // namespace
