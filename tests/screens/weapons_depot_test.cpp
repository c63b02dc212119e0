// The weapons depot on the game: drawing (texts, columns, quantities, the
// purse, the smartphone legend, the help boxes, tooltips), taps on the
// headers, rows and buttons, the scroll bar's drag, the keys and the wheel,
// and the money: a purse changes only by what was bought and sold, and a
// weapon switched off cannot be bought from the depot.
#include "screens/weapons_depot.h"

#include <string>
#include <vector>

#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "game/control_actions.h"
#include "game/screen_fixture.h"
#include "screens/battle_fixture.h"
#include "game/text_fit.h"

namespace {

using namespace battle_fixture;

using screen_fixture::Content;
using screen_fixture::ScreenTest;

struct Arms {
  const char* name;
  float cost;
  const char* type;
  float radius;
  float damage;
};

class Depot : public ScreenTest {
 protected:
  // A game at w x h on the built data, its arsenal replaced by the
  // "Shell" and `count` weapons "Gun 00", "Gun 01"... costing 100, 200...,
  // one person "Ann" with `credits` whose turn it is, the depot open.
  bool Open(int w, int h, int count, float credits) {
    if (!StartGame(w, h, Content::Built)) return false;
    WeaponCatalogue& arsenal = game->m_weaponCatalogue;
    arsenal.Clear();
    Add({"Shell", 0.0f, "Shell", 20.0f, 50.0f});
    for (int i = 0; i < count; ++i) {
      names.push_back("Gun " + std::string(i < 10 ? "0" : "") + std::to_string(i));
      Add({names.back().c_str(), 100.0f * static_cast<float>(i + 1), "Missile", 40.0f, 10.0f * static_cast<float>(i)});
    }
    return AddPerson("Ann", credits);
  }
  void Add(const Arms& a) {
    WeaponDef* w = new WeaponDef;
    w->name = String(a.name);
    w->type = String(a.type);
    w->weaponClass = WeaponClassOf(a.type);
    w->cost = a.cost;
    w->radius = a.radius;
    w->damage = a.damage;
    w->desc = String(("About " + std::string(a.name)).c_str());
    w->id = static_cast<u16>(game->m_weaponCatalogue.m_weapons.m_count + 1);
    // Every row shows the shell's icon (the built data has none of these names).
    if (!icon) game->AcquireImage("icons\\12x12\\shell.bmp", &icon);
    w->iconImage = icon;
    w->ComputeDerived();
    game->m_weaponCatalogue.m_weapons.Add(w);
    game->m_weaponCatalogue.BuildEnabledWeaponList();
  }
  bool AddPerson(const char* name, float credits) {
    Tank* t = game->m_battle.CreatePlayer(1, 0, String(name), String("Green"), 0);
    if (!t) return false;
    t->m_credits = credits;
    Probe(game->m_battle).m_currentTank = 0;
    DepotOf(*game).m_open = 1;
    return true;
  }
  Tank& Ann() { return *Probe(game->m_battle).m_tanks.m_data[0]; }
  GrowArray<WeaponDef*>& Enabled() { return game->m_weaponCatalogue.m_enabledWeapons; }
  DepotLayout L() { return DepotOf(*game).Layout(); }

  // One depot frame: the draw call as the battle frame makes it.
  void Draw() {
    texts.Clear();
    DrawDepot(*game, 0.033f);
  }
  // A pointer event routed to the depot; a used one clicks, as routing does.
  bool Event(i32 event, int x, int y) {
    game->m_pointer.SetPointer(x, y);
    game->m_pointer.left = event == PointerLeftDown || (event == PointerMove && game->m_pointer.left) ? 1 : 0;
    game->m_pointerEvent = event;
    const bool used = DepotOf(*game).Pointer();
    if (used) game->PlaySound("click.wav", false, false);
    AdvanceMs(100);  // past the sound throttle
    return used;
  }
  bool TapAt(int x, int y) {
    Event(PointerLeftDown, x, y);
    return Event(PointerLeftUp, x, y);
  }
  bool TapRect(const Rect& r) { return TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // The centre of the k-th row shown.
  int RowY(int k) { return L().rowsTop + k * L().rowHeight + L().rowHeight / 2; }
  int RowX() { return (L().columnX[1] + L().columnX[2]) / 2; }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (i32 i = 0; i < Enabled().m_count; ++i) out.push_back(Enabled().m_data[i]->name.CStr());
    return out;
  }
  int Owned(const char* name) {
    int n = 0;
    for (i32 i = 0; i < Ann().m_inventory.m_count; ++i) n += Ann().m_inventory.m_data[i]->name.Equals(name);
    return n;
  }
  void DepotKey(i32 key) {
    DepotOf(*game).Key(key);
    AdvanceMs(100);
  }

  void ExpectPurseAndLegend(int w, int h, bool keysOnly, bool cleared);
  void ExpectHelp(bool keysOnly);

  std::vector<std::string> names;
  Surface* icon = nullptr;
};

TEST_F(Depot, DrawsTheTableOfTheEnabledWeaponsWithThePurse) {
  ASSERT_TRUE(Open(480, 640, 3, 250.0f)) << Error();
  Ann().m_inventory.Add(Enabled().m_data[1]);  // one "Gun 00"
  Ann().m_inventory.Add(Enabled().m_data[1]);
  Draw();
  const DepotLayout l = L();
  for (const char* title : {"WEAPONS DEPOT", "Auto buy is on", "Qty", "Name", "Type", "Power", "Cost", "Ann",
                            "Credits 250", "Buy", "Sell", "Auto Buy", "Stats", "Close", "?", "A"})
    EXPECT_TRUE(texts.Has(title)) << title << "\n" << texts.Dump();
  EXPECT_FALSE(texts.Has("Rad"));
  // Row 1: "Gun 00", two owned, costing 100, in the columns.
  const testing_support::CapturedText* name = texts.Find("Gun 00");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, l.columnX[1]);
  EXPECT_EQ(name->y, l.rowsTop + l.rowHeight);
  EXPECT_EQ(Enabled().m_data[1]->quantity, 2.0f) << "the quantity column's field";
  bool quantityTwo = false;
  for (const auto& t : texts.Texts()) quantityTwo |= t.text == "2" && t.x == l.columnX[0] && t.y == name->y;
  EXPECT_TRUE(quantityTwo) << texts.Dump();
  EXPECT_EQ(texts.Count("Missile"), 3);
  // A row is tinted red while it is too dear and green once it is not.
  const int x = l.columnX[3] - 2, y = l.rowsTop + 3 * l.rowHeight + l.rowHeight / 2;  // "Gun 02": 300
  const u16 dear = Pixel(x, y);
  Ann().m_credits = 300.0f;
  Draw();
  const u16 afford = Pixel(x, y);
  EXPECT_GT(afford & 0x07E0, dear & 0x07E0);
  EXPECT_GT(dear & 0xF800, afford & 0xF800);

  // "Stats" shows the second column set.
  DepotOf(*game).m_stats = 1;
  Draw();
  for (const char* title : {"Rad", "Damage", "Var"}) EXPECT_TRUE(texts.Has(title)) << title;
  EXPECT_FALSE(texts.Has("Cost"));
}

// A device of keys alone: the purse line and the key legend instead of the
// purse rows and the buttons. A stylus device: the purse rows and the
// buttons, on a narrow screen too, where its digits work nothing.
void Depot::ExpectPurseAndLegend(int w, int h, bool keysOnly, bool cleared) {
  ASSERT_TRUE(Open(w, h, 3, 500.0f)) << Error();
  game->m_keysOnly = keysOnly ? 1 : 0;
  g_screen.Fill(0xFFFF);
  Draw();
  EXPECT_EQ(texts.Has("Ann - Credits 500"), keysOnly) << texts.Dump();
  EXPECT_EQ(texts.Has("Credits 500"), !keysOnly) << texts.Dump();
  for (const char* word : {"BUY", "SELL", "STAT", "UP", "AUTO BUY", "HELP", "DOWN", "EXIT", "AUTO TGLE"})
    EXPECT_EQ(texts.Has(word), keysOnly) << word;
  EXPECT_EQ(texts.Has("Close"), !keysOnly) << "buttons only with a stylus";
  EXPECT_EQ(Pixel(w - 1, 0), cleared ? 0 : 0xFFFF) << "narrow screens are cleared first";
}

TEST_F(Depot, ANarrowStylusScreenIsClearedAndShowsThePurseAndTheButtons) {
  ExpectPurseAndLegend(176, 220, false, true);
}

TEST_F(Depot, AKeysOnlyDeviceShowsThePurseAndTheLegend) { ExpectPurseAndLegend(240, 320, true, false); }

// "?" (or the key '6') makes the next draw add the help boxes instead.
void Depot::ExpectHelp(bool keysOnly) {
  ASSERT_TRUE(Open(240, 320, 3, 0.0f)) << Error();
  game->m_keysOnly = keysOnly ? 1 : 0;
  if (keysOnly) {
    DepotKey('6');
  } else {
    EXPECT_TRUE(TapRect(L().help));
  }
  EXPECT_EQ(DepotOf(*game).m_helpPending, 1);
  Draw();
  EXPECT_FALSE(texts.Has("WEAPONS DEPOT")) << "no depot this frame";
  EXPECT_EQ(game->m_helpPopups.Count(), keysOnly ? 3 : 5);
  EXPECT_EQ(DepotOf(*game).m_helpPending, 0);
  Draw();
  EXPECT_TRUE(texts.Has("WEAPONS DEPOT"));
  // A key takes the front box away and does nothing else.
  const i32 selected = DepotOf(*game).m_selected;
  DepotKey(KeyOf(ControlDown));
  EXPECT_EQ(game->m_helpPopups.Count(), keysOnly ? 2 : 4);
  EXPECT_EQ(DepotOf(*game).m_selected, selected);
}

TEST_F(Depot, HelpWithAStylus) { ExpectHelp(false); }

TEST_F(Depot, HelpOnAKeysOnlyDevice) { ExpectHelp(true); }

TEST_F(Depot, HeaderTapsSortAndARepeatedTapTurnsTheOrder) {
  ASSERT_TRUE(Open(480, 640, 3, 1000.0f)) << Error();
  WeaponCatalogue& arsenal = game->m_weaponCatalogue;
  const DepotLayout l = L();
  const int header = l.tableTop + l.rowHeight / 2;
  auto tapColumn = [&](int k) { return TapAt(l.columnX[k] + 3, header); };

  EXPECT_EQ(Order(), (std::vector<std::string>{"Shell", "Gun 00", "Gun 01", "Gun 02"})) << "by cost";
  EXPECT_TRUE(tapColumn(1));  // "Name", ascending
  EXPECT_EQ(Order(), (std::vector<std::string>{"Gun 00", "Gun 01", "Gun 02", "Shell"}));
  EXPECT_EQ(sounds.Count("click.wav"), 1);
  EXPECT_TRUE(tapColumn(1));  // again: descending
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shell", "Gun 02", "Gun 01", "Gun 00"}));
  EXPECT_EQ(arsenal.m_weaponSortDescending, 1);
  EXPECT_TRUE(tapColumn(4));  // another column keeps the direction
  EXPECT_EQ(Order(), (std::vector<std::string>{"Gun 02", "Gun 01", "Gun 00", "Shell"}));
  EXPECT_EQ(arsenal.m_weaponSortKey.field, 34);
  EXPECT_EQ(arsenal.m_weaponSortKey.column, 4);
  EXPECT_EQ(arsenal.m_weaponSortKey.kind, SortByNumber);
  EXPECT_TRUE(tapColumn(4));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shell", "Gun 00", "Gun 01", "Gun 02"}));

  // "Qty" sorts by the counts of the last draw, not by what is owned since.
  Ann().m_inventory.Add(Enabled().m_data[2]);  // "Gun 01"
  Draw();
  Ann().m_inventory.Add(Enabled().m_data[3]);  // "Gun 02", not drawn yet
  Ann().m_inventory.Add(Enabled().m_data[3]);
  EXPECT_TRUE(tapColumn(0));  // ascending, as the flag stands
  EXPECT_EQ(Order().back(), "Gun 01");
  Draw();
  EXPECT_TRUE(tapColumn(0));  // descending by the new counts
  EXPECT_EQ(Order().front(), "Gun 02");

  EXPECT_FALSE(TapAt(l.left + 1, header)) << "left of the first column";
}

TEST_F(Depot, ARowTapSelectsAndASecondTapBuys) {
  ASSERT_TRUE(Open(240, 320, 3, 250.0f)) << Error();
  Draw();
  EXPECT_TRUE(TapAt(RowX(), RowY(1)));  // "Gun 00", 100
  EXPECT_EQ(DepotOf(*game).m_selected, 1);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"click.wav"}));
  sounds.Clear();

  EXPECT_FALSE(TapAt(RowX(), RowY(1))) << "a buy is not a click";
  EXPECT_EQ(Owned("Gun 00"), 1);
  EXPECT_FLOAT_EQ(Ann().m_credits, 150.0f);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"Panel1.wav"}));
  sounds.Clear();

  // "Gun 02" costs 300: the Buy button is drawn disabled, a tap still tries.
  EXPECT_TRUE(TapAt(RowX(), RowY(3)));
  sounds.Clear();
  EXPECT_FALSE(TapRect(L().buy));
  EXPECT_EQ(Owned("Gun 02"), 0);
  EXPECT_FLOAT_EQ(Ann().m_credits, 150.0f);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"Panel3.wav"}));

  // Below the last row, above the table: not used.
  EXPECT_FALSE(TapAt(RowX(), L().rowsBottom + 1));
}

TEST_F(Depot, ButtonsBuySellShopCloseAndToggle) {
  ASSERT_TRUE(Open(320, 240, 4, 1000.0f)) << Error();
  DepotOf(*game).m_selected = 2;  // "Gun 01", 200
  Draw();
  EXPECT_FALSE(TapRect(L().buy));
  EXPECT_FALSE(TapRect(L().buy));
  EXPECT_EQ(Owned("Gun 01"), 2);
  EXPECT_FLOAT_EQ(Ann().m_credits, 600.0f);
  EXPECT_FALSE(TapRect(L().sell));
  EXPECT_EQ(Owned("Gun 01"), 1);
  EXPECT_FLOAT_EQ(Ann().m_credits, 700.0f) << "half back at the default rate";
  EXPECT_EQ(sounds.Count("click.wav"), 0);
  EXPECT_EQ(sounds.Count("Panel1.wav"), 3);

  EXPECT_TRUE(TapRect(L().stats));
  EXPECT_EQ(DepotOf(*game).m_stats, 1);
  EXPECT_TRUE(TapRect(L().toggle));
  EXPECT_EQ(game->m_buyTime, BuyAnytime);
  EXPECT_TRUE(TapRect(L().toggle));
  EXPECT_EQ(game->m_buyTime, BuyAutomatic);

  sounds.Clear();
  const i32 before = Ann().m_inventory.m_count;
  EXPECT_FALSE(TapRect(L().autoBuy));
  EXPECT_GT(Ann().m_inventory.m_count, before) << "two or more affordable weapons: it shops";
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"Panel1.wav"}));

  EXPECT_TRUE(TapRect(L().close));
  EXPECT_EQ(DepotOf(*game).m_open, 0);
  // Outside the square nothing is used.
  EXPECT_FALSE(TapAt(2, 2));
}

// The automatic buyer, by its button and by the keys-only '5', shops for
// the tank the depot shows, and sounds the battle's answer; in a computer's
// turn offline the depot shows no tank, and neither buys nor sounds.
TEST_F(Depot, AutoBuyActsOnTheShownTankAndSoundsTheBattlesAnswer) {
  struct Case {
    const char* what;
    bool key;
    bool host;      // a host with its own tank, in another person's turn
    bool computer;  // offline, the depot left open in a computer's turn
    bool annShops;
    const char* sound;  // null: none
  };
  const Case cases[] = {
      {"the button on a host", false, true, false, true, "Panel1.wav"},
      {"'5' on a host", true, true, false, true, "Panel1.wav"},
      {"the button in a computer's turn", false, false, true, false, nullptr},
      {"'5' in a computer's turn", true, false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Open(320, 240, 4, 1000.0f)) << Error();
    Tank* other = game->m_battle.CreatePlayer(2, c.computer ? 3 : 0, String("Bob"), String("Green"), 0);
    ASSERT_NE(other, nullptr);
    other->m_credits = 1000.0f;
    Probe(game->m_battle).m_currentTank = 1;
    Probe(game->m_battle).m_localTank = &Ann();
    game->m_isNetworkGame = c.host ? 1 : 0;
    game->m_isServer = c.host ? 1 : 0;
    game->m_keysOnly = c.key ? 1 : 0;
    const i32 annHad = Ann().m_inventory.m_count, otherHad = other->m_inventory.m_count;
    Draw();
    sounds.Clear();
    if (c.key)
      DepotKey('5');
    else
      EXPECT_FALSE(TapRect(L().autoBuy));
    EXPECT_EQ(Ann().m_inventory.m_count > annHad, c.annShops);
    EXPECT_EQ(other->m_inventory.m_count, otherHad) << "never the other tank";
    EXPECT_EQ(sounds.Played(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    game->m_isNetworkGame = game->m_isServer = game->m_keysOnly = 0;
  }
}

TEST_F(Depot, TheThumbDragScrollsToEitherEnd) {
  ASSERT_TRUE(Open(240, 320, 40, 0.0f)) << Error();
  Draw();
  const DepotLayout l = L();
  ASSERT_LT(l.visibleRows, 41);
  const int x = l.right + 3;
  Event(PointerLeftDown, x, l.rowsTop + 1);
  Event(PointerMove, x, l.rowsBottom - 1);
  EXPECT_EQ(DepotOf(*game).m_firstRow, 41 - l.visibleRows);
  Draw();
  EXPECT_TRUE(texts.Has("Gun 39")) << "the last row shows";
  Event(PointerMove, x, l.rowsTop + 1);
  EXPECT_EQ(DepotOf(*game).m_firstRow, 0);
  EXPECT_FALSE(Event(PointerLeftUp, x, l.rowsTop + 1)) << "dragging clicks nothing";
  Draw();
  EXPECT_TRUE(texts.Has("Shell"));
}

TEST_F(Depot, AListThatFitsWholeNeverScrolls) {
  ASSERT_TRUE(Open(480, 640, 2, 0.0f)) << Error();
  Draw();
  const DepotLayout l = L();
  ASSERT_EQ(l.visibleRows, 3);
  const int x = l.right + 3;
  Event(PointerLeftDown, x, l.rowsTop + 1);
  Event(PointerMove, x, l.rowsBottom - 1);
  EXPECT_EQ(DepotOf(*game).m_firstRow, 0);
  Draw();
  // The thumb fills the track.
  EXPECT_EQ(Pixel(l.thumbLeft, l.rowsTop + 1), 0xFFFF);
  EXPECT_EQ(Pixel(l.thumbLeft, l.rowsBottom - 2), 0xFFFF);
}

TEST_F(Depot, KeysAndTheWheelMoveTheSelectionAndTheRowsFollow) {
  ASSERT_TRUE(Open(240, 320, 40, 1000.0f)) << Error();
  Draw();
  const i32 visible = DepotOf(*game).m_visibleRows;
  for (int i = 0; i < visible + 2; ++i) DepotKey(KeyOf(ControlDown));
  EXPECT_EQ(DepotOf(*game).m_selected, visible + 2);
  EXPECT_EQ(DepotOf(*game).m_firstRow, 3) << "the selection stays in view";
  DepotOf(*game).Wheel(2);
  EXPECT_EQ(DepotOf(*game).m_selected, visible);
  DepotOf(*game).Wheel(-100);
  Draw();
  EXPECT_EQ(DepotOf(*game).m_selected, 40) << "held to the last row";
  EXPECT_EQ(DepotOf(*game).m_firstRow, 41 - visible);
  DepotOf(*game).Wheel(100);
  Draw();
  EXPECT_EQ(DepotOf(*game).m_selected, 0);
  EXPECT_EQ(DepotOf(*game).m_firstRow, 0);

  DepotKey(KeyOf(ControlDown));  // "Gun 00"
  DepotKey(KeyOf(ControlFireCannon));
  EXPECT_EQ(Owned("Gun 00"), 1);
  DepotKey(KeyOf(ControlRight));
  EXPECT_EQ(Owned("Gun 00"), 2);
  DepotKey(KeyOf(ControlLeft));
  EXPECT_EQ(Owned("Gun 00"), 1);
  game->m_keysOnly = 1;
  DepotKey('1');
  EXPECT_EQ(Owned("Gun 00"), 2);
  DepotKey('2');
  EXPECT_EQ(Owned("Gun 00"), 1);
  DepotKey('3');
  EXPECT_EQ(DepotOf(*game).m_stats, 1);
  DepotKey('9');
  EXPECT_EQ(game->m_buyTime, BuyAnytime);
  DepotKey('7');
  EXPECT_EQ(DepotOf(*game).m_selected, 2);
  DepotKey('4');
  EXPECT_EQ(DepotOf(*game).m_selected, 1);
  DepotKey('8');
  EXPECT_EQ(DepotOf(*game).m_open, 0);
  game->m_keysOnly = 0;
  DepotOf(*game).m_open = 1;
  EXPECT_FALSE(DepotOf(*game).Key('8')) << "digits only on a keys-only device";
  DepotKey(KeyOf(ControlExit));
  EXPECT_EQ(DepotOf(*game).m_open, 0);
}

TEST_F(Depot, TooltipsForHeadersAfterARestAndForAWeaponsIcon) {
  ASSERT_TRUE(Open(480, 640, 3, 0.0f)) << Error();
  const DepotLayout l = L();
  game->m_pointer.SetPointer(l.columnX[4] + 5, l.tableTop + 2);
  game->m_pointerIdleTime = 0.5f;
  Draw();
  EXPECT_EQ(game->m_tooltipPopups.Count(), 0) << "not before the pointer rested a second";
  game->m_pointerIdleTime = 1.5f;
  Draw();
  ASSERT_EQ(game->m_tooltipPopups.Count(), 1);
  EXPECT_STREQ(game->m_tooltipPopups.Front()->m_text.CStr(),
               "The number of credits required to buy each weapon.  (You can change economy options in the "
               "settings.)");
  game->m_tooltipPopups.Clear();

  game->m_pointerIdleTime = 0.0f;
  game->m_pointer.SetPointer((l.columnX[0] + l.columnX[1]) / 2, l.rowsTop + l.rowHeight + 2);  // "Gun 00"'s icon
  Draw();
  ASSERT_EQ(game->m_tooltipPopups.Count(), 1);
  EXPECT_STREQ(game->m_tooltipPopups.Front()->m_text.CStr(),
               "Gun 00\r\nAbout Gun 00  A weapon with a medium radius which does a tiny amount of damage.  Missiles "
               "explode on contact and typically fire more than one round.");
}

TEST_F(Depot, WithoutAValidCurrentTankNothingIsDrawnOrUsed) {
  ASSERT_TRUE(Open(320, 240, 2, 0.0f)) << Error();
  // No valid current tank: nothing is drawn and no tap is used.
  DepotOf(*game).m_open = 1;
  Probe(game->m_battle).m_currentTank = 7;
  Draw();
  EXPECT_FALSE(texts.Has("WEAPONS DEPOT"));
  EXPECT_FALSE(TapRect(L().close));
  EXPECT_EQ(DepotOf(*game).m_open, 1);
}

TEST(DepotTooltip, TheTextNamesRadiusAndDamageByType) {
  struct Case {
    const char* type;
    float radius;
    float rating;
    const char* want;
  };
  const Case cases[] = {
      {"Utility", 500.0f, 900.0f, "A utility weapon does no damage."},
      {"Mine", 0.0f, 0.0f,
       "Mines only detonate when a tank rolls over them.  They can be destroyed with weapon fire and they will not "
       "detonate."},
      {"Tracer", 0.0f, 0.0f, ""},
      {"Sentry", 0.0f, 0.0f, ""},
      {"Bomb", 9.9f, 49.0f,
       "A weapon with a tiny radius which does a tiny amount of damage.  Bombs explode on contact with the land or a "
       "tank."},
      {"Roller", 10.0f, 50.0f,
       "A weapon with a small radius which does a small amount of damage.  Rollers travel along the land surface on "
       "contact until a hill or tank is met."},
      {"NUKE", 119.0f, 499.0f,
       "A weapon with a large radius which does a large amount of damage.  Nuclear bombs are the most deadly "
       "weapons, causing DOT over a large area."},
      {"Digger", 120.0f, 500.0f,
       "A weapon with a huge radius which does a huge amount of damage.  Diggers travel through ground on their "
       "descent."},
      {"Beam", 135.0f, 600.0f,
       "A weapon with a massive radius which does a massive amount of damage.  Beam weapons travel straight through "
       "land and damage all tanks in the beams path."},
      {"Laser", 30.0f, 100.0f, "A weapon with a medium radius which does a medium amount of damage.  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WeaponDef w;
    w.type = String(c.type);
    w.radius = c.radius;
    w.damageRating = c.rating;
    EXPECT_STREQ(WeaponsDepot::WeaponTooltipText(w).CStr(), c.want);
  }
}

// Money is never made or lost by the depot: whatever is tapped, the purse
// equals its start minus what was bought plus what was sold back, the
// battle reports every change, and a weapon switched off is never bought.
TEST_F(Depot, ThePurseMovesOnlyByPurchasesAndSales) {
  ASSERT_TRUE(Open(240, 320, 5, 1200.0f)) << Error();
  game->m_sellBackRate = 30.0f;
  WeaponDef* off = Enabled().m_data[4];  // "Gun 03", 400
  off->enabled = 0;
  // The list the depot shows still holds it until rebuilt: what a stale row
  // or a client would ask for.
  Draw();

  float bought = 0.0f, sold = 0.0f;
  auto owned = [&](const WeaponDef* w) { return Battle::CountOwned(Ann(), w); };
  // Select a row, then buy, buy, sell, sell on an empty hand, buy what is
  // too dear, buy the switched-off weapon, auto buy.
  for (i32 row : {1, 2, 3, 4, 5, 0}) {
    DepotOf(*game).m_selected = row;
    WeaponDef* w = Enabled().m_data[row];
    for (int step = 0; step < 4; ++step) {
      const float before = Ann().m_credits;
      const i32 had = owned(w);
      if (step == 2 || step == 3)
        TapRect(L().sell);
      else
        TapRect(L().buy);
      const i32 delta = owned(w) - had;
      if (delta > 0) bought += w->cost;
      if (delta < 0) sold += w->cost * 0.3f;
      EXPECT_FLOAT_EQ(Ann().m_credits, before - (delta > 0 ? w->cost : 0.0f) + (delta < 0 ? w->cost * 0.3f : 0.0f))
          << w->name.CStr() << " step " << step;
    }
  }
  EXPECT_EQ(owned(off), 0) << "a weapon switched off is never bought";
  EXPECT_FLOAT_EQ(Ann().m_credits, 1200.0f - bought + sold);
  EXPECT_GE(Ann().m_credits, 0.0f);
  EXPECT_EQ(owned(Enabled().m_data[0]), 1) << "one Shell: never a second, never sold";
}

// Every way of trading in the depot acts for the tank the depot shows, the
// one this device's player commands, whoever's turn it is: offline the
// person whose turn it is, in a network game this device's own tank.
TEST_F(Depot, EveryTradeIsForTheTankTheDepotShows) {
  struct Case {
    const char* what;
    bool network;
    bool server;
    bool annTrades;     // else Bob, whose turn it is
    bool autoBuysHere;  // a client's automatic buyer only asks its host
  };
  const Case cases[] = {
      {"offline: the person whose turn it is", false, false, false, true},
      {"a host with its own tank, another person's turn", true, true, true, true},
      {"a client, another person's turn", true, false, true, false},
  };
  ASSERT_TRUE(Open(240, 320, 4, 1000.0f)) << Error();
  Tank* bob = game->m_battle.CreatePlayer(2, 0, String("Bob"), String("Green"), 0);
  ASSERT_NE(bob, nullptr);
  Probe(game->m_battle).m_localTank = &Ann();
  Probe(game->m_battle).m_currentTank = 1;
  game->m_keysOnly = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Tank* t : {&Ann(), bob}) {
      t->m_inventory.m_count = 0;
      t->m_credits = 1000.0f;
    }
    game->m_isNetworkGame = c.network;
    game->m_isServer = c.server;
    Tank& trader = c.annTrades ? Ann() : *bob;
    const Tank& other = c.annTrades ? *bob : Ann();
    DepotOf(*game).m_open = 1;
    Draw();
    ASSERT_EQ(DepotOf(*game).DepotTank(), &trader);

    DepotOf(*game).m_selected = 1;  // "Gun 00", 100
    DepotKey('1');
    EXPECT_EQ(Battle::CountOwned(trader, Enabled().m_data[1]), 1) << "the buy key";
    TapRect(L().buy);
    EXPECT_EQ(Battle::CountOwned(trader, Enabled().m_data[1]), 2) << "the Buy button";
    DepotKey('2');
    EXPECT_EQ(Battle::CountOwned(trader, Enabled().m_data[1]), 1) << "the sell key";
    if (c.autoBuysHere) {
      const i32 before = trader.m_inventory.m_count;
      DepotKey('5');
      EXPECT_GT(trader.m_inventory.m_count, before) << "the Auto Buy key";
    }
    EXPECT_EQ(other.m_inventory.m_count, 0) << "nothing for the other person";
    EXPECT_FLOAT_EQ(other.m_credits, 1000.0f);
  }
}

// The depot trades by the weapon of its row, and the weapon selector shows
// what was bought at once.
TEST_F(Depot, ATradeRefreshesTheWeaponSelector) {
  ASSERT_TRUE(Open(320, 240, 2, 1000.0f)) << Error();
  Draw();
  DepotOf(*game).m_selected = 2;  // "Gun 01"
  TapRect(L().buy);
  EXPECT_EQ(Owned("Gun 01"), 1);
  ASSERT_EQ(game->m_weaponList.Count(), 1) << "the selector lists the new weapon";
}

}  // namespace

namespace {

// A smartphone (176 x 220, keys alone, small buy fonts) on the built data
// and its fonts: the battle's band and the depot over it keep every text
// clear of the others and on the screen. Before, the depot's purse line lay
// under the key band, "AUTO BUY" ran into "HELP" and a long weapon's name
// into "PWR".
TEST_F(Depot, OnASmartphoneTheBandAndTheDepotKeepTheirTextsApart) {
  ASSERT_TRUE(Open(176, 220, 3, 500.0f)) << Error();
  game->m_smartphone = 1;
  game->m_keysOnly = 1;
  game->m_smallBuyFonts = 1;
  game->m_buyTime = BuyAutomatic;
  Add({"Missile Swarm", 900.0f, "Missile", 40.0f, 10.0f});
  Ann().m_inventory.Add(game->m_weaponCatalogue.m_weapons.m_data[game->m_weaponCatalogue.m_weapons.m_count - 1]);
  Ann().m_selected = Ann().m_inventory.m_count - 1;
  Ann().m_power = 544.0f;

  for (const bool depot : {false, true}) {
    SCOPED_TRACE(depot ? "the depot" : "the band");
    const TextFitRecord drawn = RecordTexts([&] {
      DepotOf(*game).m_open = 0;
      DrawPanel(*game);
      if (depot) {
        DepotOf(*game).m_open = 1;
        DrawDepot(*game, 0.033f);
      }
    });
    std::string all;
    for (const TextFitItem& t : drawn.items) all += t.text + "|";
    EXPECT_NE(all.find("PWR 544"), std::string::npos) << all;
    for (const std::string& fault : CheckTextFit(drawn)) ADD_FAILURE() << fault;
    if (!depot) continue;
    // The purse line stands clear of the key band laid over the panel.
    const TextFitItem* purse = nullptr;
    const TextFitItem* band = nullptr;
    for (const TextFitItem& t : drawn.items) {
      if (t.text.find("Ann - Credits") != std::string::npos) purse = &t;
      if (t.kind == TextFitItem::Cover) band = &t;
    }
    ASSERT_NE(purse, nullptr) << all;
    ASSERT_NE(band, nullptr);
    EXPECT_LE(purse->rect.bottom, band->rect.top);
  }
}

}  // namespace
