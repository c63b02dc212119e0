/*
 * Checks PlayerRoster. AddPlayer adds new names up to the given limit and drops the first entry
 * when one more arrives, while a name already present (matched case-sensitively) only gets a new
 * colour. Setters ignore indexes out of range and getters return empty values for them. SetEntry
 * pads with empty entries, and Serialize reads only the version word of a record from another
 * version.
 */
#include "game/player_roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player_tables.h"
#include "engine/base/byte_stream.h"

namespace {

// Collects every name in index order, reusing one String buffer for each GetName call.
std::vector<std::string> Names(const PlayerRoster& r) {
  std::vector<std::string> out;
  String name;
  for (i32 i = 0; i < r.GetCount(); ++i) out.push_back(r.GetName(name, i).CStr());
  return out;
}

TEST(PlayerRoster, AddPlayerRecoloursKnownNamesAndDropsTheFirstWhenFull) {
  PlayerRoster r;
  // With 8 as the last argument, these eight adds fill the roster exactly.
  for (i32 i = 0; i < 8; ++i) ASSERT_TRUE(r.AddPlayer(DefaultPlayerName(i), "Green", i, 8));
  EXPECT_EQ(Names(r), (std::vector<std::string>{"Spider", "Ice", "Zoltar", "Keen", "Rex", "Flash", "Mavrick", "Bob"}));

  // An existing name (case-sensitive) only gets the colour.
  ASSERT_TRUE(r.AddPlayer("Rex", "MSPO", 99, 8));
  EXPECT_EQ(r.GetCount(), 8);
  EXPECT_EQ(r.GetColour(4), 99);
  String type;
  // The tank type stays "Green" even though "MSPO" was passed, because a known name only takes the
  // colour.
  EXPECT_STREQ(r.GetTankType(type, 4).CStr(), "Green");
  // "rex" differs from "Rex" in case, so it is a ninth name, and "Spider" at index 0 is dropped.
  ASSERT_TRUE(r.AddPlayer("rex", "MSPO", 5, 8));
  EXPECT_EQ(Names(r).back(), "rex");
  EXPECT_EQ(Names(r).front(), "Ice") << "the ninth name drops the first";

  // Out of range: nothing changes, reads give empty values.
  r.SetName(8, "Nope");
  r.SetName(-1, "Nope");
  r.SetTankType(100, "Nope");
  r.SetColour(8, 1);
  EXPECT_EQ(r.GetCount(), 8);
  // The buffer starts as "old", so an empty read shows GetName clears it when the index is out of
  // range.
  String name("old");
  EXPECT_STREQ(r.GetName(name, 8).CStr(), "");
  EXPECT_EQ(r.GetColour(-1), 0);
  r.SetName(0, "Ivy");
  EXPECT_STREQ(r.GetName(name, 0).CStr(), "Ivy");
}

TEST(PlayerRoster, SetEntryAppendsUpToTheIndex) {
  PlayerRoster r;
  r.SetEntry(2, "Cid", "MSPO", 3);
  ASSERT_EQ(r.GetCount(), 3);
  EXPECT_EQ(Names(r), (std::vector<std::string>{"", "", "Cid"}));
  EXPECT_EQ(r.GetColour(2), 3);
}

TEST(PlayerRoster, RecordOfAnotherVersionIsItsVersionWordAlone) {
  PlayerRoster w;
  w.AddPlayer("Ann", "Green", 1, 8);
  std::vector<u8> bytes(w.GetSerializedSize());
  ByteStream out;
  out.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), false);
  ASSERT_EQ(w.Serialize(out), static_cast<i32>(bytes.size()));
  // The size of a single-player record fixes the layout, which places the version word at the
  // start.
  ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 6 + 4 + 4);

  // Changing the first byte changes the version word, so reading stops after its four bytes and
  // "Kept" stays as the only entry.
  bytes[0] = 3;
  PlayerRoster r;
  r.AddPlayer("Kept", "MSPO", 2, 8);
  ByteStream in;
  in.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), true);
  EXPECT_EQ(r.Serialize(in), 4);
  EXPECT_EQ(Names(r), std::vector<std::string>{"Kept"});
}

}  // namespace
