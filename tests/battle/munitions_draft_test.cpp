// The munitions draft: turns of picks into the tanks' inventories, computer
// players picking at once, random and selected picks, taps on the two lists,
// the pool selection keys, and a draft with no tanks to pick for.
#include "battle/munitions_draft.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/font_strip_fixture.h"
#include "engine/graphics/surface.h"
#include "support/text_capture.h"

namespace {

// Tests a munitions draft that deals a pool of weapons, one pick per turn, into the inventories of
// a list of tanks. A fixture builds the tanks, a 10-pixel font and a target surface, then resets
// the draft and sets its layout, colours, players, random source and pool before each test. Picks
// come through PickRandom, PickAllRandom, PickSelected after moving the selection, or OnClick taps
// at computed list coordinates. The checks cover inventory counts, the pool list, whose turn it
// is, when the draft is done, and what Draw puts on the target.
constexpr u16 kBack = 0x0841;
constexpr u16 kMore = 0x1082;
constexpr u16 kSelect = 0x2104;

// A draft area at (0, 0), 300 x 130, on a font 10 pixels high: each list is
// 100 wide from y 10 to 130, twelve rows, so ten items between the arrows.
class Draft : public ::testing::Test {
 protected:
  // kW and kH are the draft area passed to SetLayout; kLine is both the font height and the height
  // of one list row.
  static constexpr i32 kW = 300, kH = 130, kLine = 10;

  void SetUp() override {
    // The target is larger than the draft area, so drawing at the area's edges stays inside it.
    font_fixture::BuildFullStrip(font, kLine);
    font_fixture::MakeTarget(target, 320, 160);
  }
  void TearDown() override {
    // Called by hand in the case loop below, so the count is zeroed right after each call to keep
    // the automatic call from deleting the same tanks twice.
    for (i32 i = 0; i < tanks.m_count; ++i) delete tanks.m_data[i];
  }

  // Tanks of these computer levels (0 a person), named "P0", "P1"...
  void MakeTanks(const std::vector<i32>& levels) {
    // Names follow the current count, so a second call continues the numbering instead of starting
    // again at "P0".
    for (i32 level : levels) {
      Tank* t = new Tank;
      t->m_name = String(("P" + std::to_string(tanks.m_count)).c_str());
      t->m_computerLevel = level;
      tanks.Add(t);
    }
  }
  // A draft of n weapons "W0", "W1"... for the tanks.
  void Prepare(i32 n, bool withTanks = true) {
    // Every step runs each time, so Prepare can be called again within one test (as in
    // TheLastPickThenAnyTapFinishes) to start a new draft on the same tanks.
    draft.Reset();
    draft.SetLayout(&target, &font, 0, 0, kW, kH);
    draft.SetColours(kBack, kMore, kSelect);
    // With withTanks false no tank list is set at all; with an empty tanks array an empty list is
    // set. The no-tanks test uses both.
    if (withTanks) draft.SetPlayers(&tanks);
    draft.SetRandom(&random);
    for (i32 i = 0; i < tanks.m_count; ++i) tanks.m_data[i]->m_inventory.m_count = 0;  // they point at the old pool
    // Runs after the inventories are emptied, so no tank still holds one of the WeaponDefs
    // destroyed here.
    weapons.clear();
    for (i32 i = 0; i < n; ++i) {
      auto w = std::make_unique<WeaponDef>();
      w->name = String(("W" + std::to_string(i)).c_str());
      // A failed add returns from Prepare only, so the calling test continues on a short pool.
      ASSERT_TRUE(draft.AddToPool(w.get(), nullptr));
      weapons.push_back(std::move(w));
    }
  }
  std::vector<i32> Counts() const {
    std::vector<i32> out;
    for (i32 i = 0; i < tanks.m_count; ++i) out.push_back(tanks.m_data[i]->m_inventory.m_count);
    return out;
  }
  std::vector<std::string> Names(const ListBox& list) const {
    std::vector<std::string> out;
    for (i32 i = 0; i < list.Count(); ++i) out.push_back(list.m_texts.m_data[i].CStr());
    return out;
  }
  // The centre of the k-th item row of the pool list (arrow rows above and below).
  static i32 PoolX() { return kW / 3 + 20; }
  // Row 0 (y 10..20) holds the up arrow, so item k spans y 20+10k to 30+10k. For example, ItemY(2)
  // is 10+10+20+5 = 45, the middle of the third item row.
  static i32 ItemY(i32 k) { return kLine + kLine + k * kLine + kLine / 2; }

  BitmapFont font;
  Surface target;
  GrowArray<Tank*> tanks;
  std::vector<std::unique_ptr<WeaponDef>> weapons;
  plat::Random random{12345};
  MunitionsDraft draft;
};

TEST_F(Draft, PicksGoRoundTheTanksFromTheCurrentPicker) {
  struct Case {
    const char* what;
    std::vector<i32> levels;
    i32 pool;
    void (*act)(MunitionsDraft&);
    std::vector<i32> counts;
    i32 left;
    bool done;
    i32 nextPicker;
  };
  // Example for the first case: 7 items dealt in turn from P0 give P0 items 1, 4 and 7 and P1 and
  // P2 two each, hence {3, 2, 2}. After 7 picks the turn is 7 % 3 = 1.
  const Case cases[] = {
      {"all computers: the first random pick empties the pool", {3, 5, 1}, 7,
       [](MunitionsDraft& d) { d.PickRandom(); }, {3, 2, 2}, 0, true, 1},
      {"people: a random pick is one pick", {0, 0, 0}, 7, [](MunitionsDraft& d) { d.PickRandom(); }, {1, 0, 0}, 6,
       false, 1},
      {"people: all random deals everything", {0, 0, 0}, 7, [](MunitionsDraft& d) { d.PickAllRandom(); }, {3, 2, 2},
       0, true, 1},
      {"a person's pick lets the computers after it pick at once", {0, 4, 4}, 7,
       [](MunitionsDraft& d) { d.PickRandom(); }, {1, 1, 1}, 4, false, 0},
      {"a selected pick too", {0, 4, 4}, 7,
       [](MunitionsDraft& d) {
         d.SelectNext();
         d.PickSelected();
       },
       {1, 1, 1}, 4, false, 0},
      {"computers stop at the next person", {4, 0, 4}, 7, [](MunitionsDraft& d) { d.PickRandom(); }, {1, 0, 0}, 6,
       false, 1},
      {"one tank takes everything", {2}, 4, [](MunitionsDraft& d) { d.PickRandom(); }, {4}, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    tanks.m_count = 0;
    MakeTanks(c.levels);
    Prepare(c.pool);
    c.act(draft);
    EXPECT_EQ(Counts(), c.counts);
    EXPECT_EQ(draft.PoolList().Count(), c.left);
    EXPECT_EQ(draft.IsDone(), c.done);
    EXPECT_EQ(draft.CurrentPickerIndex(), c.nextPicker);
  }
}

TEST_F(Draft, ARandomPickTakesTheItemTheGeneratorNames) {
  MakeTanks({0, 0});
  Prepare(5);
  // A second generator with the draft's seed predicts each pick, provided each random pick takes
  // one Next() modulo the current pool size and the pool keeps its order after an item is removed.
  plat::Random same{12345};
  const i32 first = same.Next() % 5;
  const i32 second = same.Next() % 4;
  std::vector<std::string> pool = Names(draft.PoolList());
  const std::string firstName = pool[first];
  pool.erase(pool.begin() + first);
  const std::string secondName = pool[second];

  draft.PickRandom();
  draft.PickRandom();
  ASSERT_EQ(Counts(), (std::vector<i32>{1, 1}));
  EXPECT_STREQ(tanks.m_data[0]->m_inventory.m_data[0]->name.CStr(), firstName.c_str());
  EXPECT_STREQ(tanks.m_data[1]->m_inventory.m_data[0]->name.CStr(), secondName.c_str());
}

TEST_F(Draft, APickIsAppendedAndSelectsTheFirstEntry) {
  MakeTanks({0, 0});
  Prepare(3);
  Tank* first = tanks.m_data[0];
  WeaponDef owned;
  owned.name = String("Shell");
  first->m_inventory.Add(&owned);
  first->m_selected = -1;

  draft.SelectNext();
  // From no selection the first SelectNext lands on index 0 and the second on index 1.
  draft.SelectNext();  // "W1"
  draft.PickSelected();
  ASSERT_EQ(first->m_inventory.m_count, 2);
  EXPECT_EQ(first->m_inventory.m_data[0], &owned);
  EXPECT_EQ(first->m_inventory.m_data[1], weapons[1].get());
  // The inventory's selection goes to its first entry, "Shell", not to the weapon just appended.
  EXPECT_EQ(first->m_selected, 0);
  EXPECT_EQ(Names(draft.PoolList()), (std::vector<std::string>{"W0", "W2"}));
}

TEST_F(Draft, APersonsPickShowsTheNextPickersInventoryButARandomPickDoesNot) {
  MakeTanks({0, 0});
  Prepare(4);
  draft.RefreshPicked();
  EXPECT_TRUE(Names(draft.PickedList()).empty());

  draft.SelectNext();  // "W0" to P0; the list now shows P1's (empty) inventory
  draft.PickSelected();
  EXPECT_TRUE(Names(draft.PickedList()).empty());
  draft.SelectNext();  // "W1" to P1; the list shows P0's
  draft.PickSelected();
  EXPECT_EQ(Names(draft.PickedList()), (std::vector<std::string>{"W0"}));

  draft.PickRandom();  // to P0: the picked list stays as it was
  EXPECT_EQ(tanks.m_data[0]->m_inventory.m_count, 2);
  EXPECT_EQ(Names(draft.PickedList()), (std::vector<std::string>{"W0"}));
}

TEST_F(Draft, WithoutTanksNothingIsPickedAndNothingBreaks) {
  for (bool emptyList : {false, true}) {
    SCOPED_TRACE(emptyList ? "an empty tank list" : "no tank list");
    Prepare(3, emptyList);
    draft.SelectNext();
    draft.PickSelected();
    draft.PickRandom();
    draft.PickAllRandom();
    draft.OnClick(PoolX(), ItemY(0));
    draft.RefreshPicked();
    draft.Draw();
    EXPECT_EQ(draft.PoolList().Count(), 3);
    EXPECT_FALSE(draft.IsDone());
    EXPECT_EQ(draft.CurrentPicker(), nullptr);
  }
}

TEST_F(Draft, TapsPickFromThePoolAndTheArrowsOnlyScroll) {
  MakeTanks({0, 0});
  Prepare(12);
  // The pool's up arrow row: the selection moves, nothing is picked.
  EXPECT_EQ(draft.OnClick(PoolX(), kLine + 2), ListBoxHitUp);
  EXPECT_EQ(draft.PoolList().Count(), 12);
  // The picked list's down arrow.
  EXPECT_EQ(draft.OnClick(20, kH - 2), ListBoxHitDown);
  EXPECT_EQ(Counts(), (std::vector<i32>{0, 0}));
  // Outside both lists.
  EXPECT_EQ(draft.OnClick(kW - 10, ItemY(0)), ListBoxHitNone);
  EXPECT_EQ(draft.PoolList().Count(), 12);

  // The third pool item goes to P0.
  EXPECT_EQ(draft.OnClick(PoolX(), ItemY(2)), 2);
  ASSERT_EQ(tanks.m_data[0]->m_inventory.m_count, 1);
  EXPECT_EQ(tanks.m_data[0]->m_inventory.m_data[0], weapons[2].get());
  EXPECT_EQ(draft.PoolList().Count(), 11);
  EXPECT_FALSE(draft.IsDone());
}

TEST_F(Draft, TheLastPickThenAnyTapFinishes) {
  MakeTanks({0});
  Prepare(1);
  EXPECT_EQ(draft.OnClick(PoolX(), ItemY(0)), 0);
  EXPECT_EQ(draft.PoolList().Count(), 0);
  // The tap that empties the pool sets done at once.
  EXPECT_TRUE(draft.IsDone()) << "the tap that empties the pool finishes the draft";

  Prepare(1);
  draft.SelectNext();
  draft.PickSelected();
  // A key pick that empties the pool leaves the draft open until the next PickSelected.
  EXPECT_FALSE(draft.IsDone()) << "a key pick ends only on the next one";
  draft.PickSelected();
  EXPECT_TRUE(draft.IsDone());

  Prepare(0);
  EXPECT_EQ(draft.OnClick(kW - 10, 5), ListBoxHitNone);
  EXPECT_TRUE(draft.IsDone()) << "a tap anywhere on an empty pool";
}

TEST_F(Draft, ThePoolSelectionWrapsBothWays) {
  struct Case {
    const char* what;
    i32 pool;
    i32 from;
    bool up;
    i32 want;
  };
  const Case cases[] = {
      {"up from none", 4, -1, true, 3},   {"up from the first", 4, 0, true, 3}, {"up", 4, 2, true, 1},
      {"up on empty", 0, 2, true, -1},    {"down from none", 4, -1, false, 0},  {"down", 4, 1, false, 2},
      {"down from the last", 4, 3, false, 0},
  };
  MakeTanks({0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.pool);
    // PoolList returns a const reference, so the start selection is forced through a cast.
    const_cast<ListBox&>(draft.PoolList()).SetSelection(c.from);
    if (c.up)
      draft.SelectPrevious();
    else
      draft.SelectNext();
    EXPECT_EQ(draft.PoolList().GetSelection(), c.want);
  }
}

TEST_F(Draft, DrawShowsThePickerOverThePickedColumn) {
  MakeTanks({0, 0});
  Prepare(2);
  draft.SelectNext();
  draft.PickSelected();  // P1 picks next
  testing_support::TextCapture texts;
  draft.Draw();
  const testing_support::CapturedText* name = texts.Find("P1");
  ASSERT_NE(name, nullptr) << texts.Dump();
  // kW / 6 = 50 is the middle of the picked list, which spans x 0..100.
  EXPECT_EQ(name->x, kW / 6);
  EXPECT_EQ(name->y, 0);
  EXPECT_EQ(name->flags, TextCenter);
  // x 250 is in the band right of the two lists; row 5 shows kBack, while row 0 is its outline.
  EXPECT_EQ(target.GetPixel(kW - 50, 5), kBack) << "the header band right of the lists";
  EXPECT_EQ(target.GetPixel(kW - 50, 0), 0) << "its black outline";
  EXPECT_TRUE(texts.FindContaining("W1")) << "the pool's remaining weapon";
}

}  // namespace
