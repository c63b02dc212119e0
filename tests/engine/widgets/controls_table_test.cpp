/*
 * Tests ControlsTable, which holds named actions with a key and a flag each, saves and loads them
 * as a controls.dat image, and turns key codes into names. The image is version 1, then a counted
 * array of keys, then a counted array of flags, each value a 32-bit little-endian word. Loading is
 * all or nothing: a wrong version, a cut file or an impossible count leaves every binding as it
 * was, while a good file replaces keys and flags and fills in -1 and 0 for actions it lacks. The
 * helpers build images byte by byte and read m_keys and m_actionFlags directly, so the tests see
 * exactly what Serialize read or wrote.
 */
#include "engine/widgets/controls_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/byte_stream.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<u8>;

void PutU32(Bytes& out, u32 v) {
  // Lowest byte first, e.g. 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

// A controls.dat image: version, counted keys, counted flags.
Bytes FileImage(u32 version, const std::vector<i32>& keys, const std::vector<i32>& flags) {
  Bytes out;
  PutU32(out, version);
  PutU32(out, static_cast<u32>(keys.size()));
  for (i32 k : keys) PutU32(out, static_cast<u32>(k));
  PutU32(out, static_cast<u32>(flags.size()));
  for (i32 f : flags) PutU32(out, static_cast<u32>(f));
  return out;
}

i32 ReadFrom(ControlsTable& table, Bytes bytes) {
  ByteStream stream;
  // true makes the stream read from the bytes; Serialize returns the bytes used, or a negative
  // value on failure.
  stream.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), true);
  return table.Serialize(stream);
}

Bytes WriteOut(ControlsTable& table) {
  // The vector is sized by GetSerializedSize, and Serialize must fill it exactly.
  Bytes bytes(table.GetSerializedSize());
  ByteStream stream;
  stream.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), false);
  EXPECT_EQ(table.Serialize(stream), static_cast<i32>(bytes.size()));
  return bytes;
}

std::vector<i32> Keys(const ControlsTable& table) {
  // Copies the first m_count keys, which is how many the table holds.
  return std::vector<i32>(table.m_keys.m_data, table.m_keys.m_data + table.m_keys.m_count);
}
std::vector<i32> Flags(const ControlsTable& table) {
  return std::vector<i32>(table.m_actionFlags.m_data, table.m_actionFlags.m_data + table.m_actionFlags.m_count);
}

// A table of thirteen actions bound as a game binds its defaults with the
// gx library's list: start 9, C 27, left 37, up 38, right 39, down 40, A 114,
// B 113, one action fixed on F11.
constexpr i32 kActionCount = 13;
constexpr i32 kScreenShotAction = 9;
// -1 leaves an action unbound; thirteen keys and flags make 4 + 4 + 52 + 4 + 52 = 116 bytes.
const std::vector<i32> kDefaultKeys = {9, -1, 27, 37, 38, 39, 40, 114, -1, -1, 113, 122, -1};
const std::vector<i32> kDefaultFlags = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
// The same actions bound without a gx library: its keys are all 0.
const std::vector<i32> kNoGxKeys = {0, -1, 0, 0, 0, 0, 0, 0, -1, -1, 0, 122, -1};

void SetActions(ControlsTable& table, const std::vector<i32>& keys) {
  // Clearing first makes the thirteen actions take indices 0 to 12 whatever the table held.
  table.ClearActions();
  for (i32 i = 0; i < kActionCount; ++i) {
    const std::string name = "Action " + std::to_string(i);
    ASSERT_TRUE(table.AddAction(name.c_str(), keys[static_cast<size_t>(i)], kDefaultFlags[static_cast<size_t>(i)]));
  }
}

class ControlsTableTest : public ::testing::Test {
 protected:
  void SetUp() override { SetActions(table, kDefaultKeys); }
  ControlsTable table;
};

TEST_F(ControlsTableTest, SavedDefaultsAreTheExact116ByteImage) {
  const Bytes bytes = WriteOut(table);
  ASSERT_EQ(bytes.size(), 116u);
  EXPECT_EQ(bytes, FileImage(1, kDefaultKeys, kDefaultFlags));
}

TEST_F(ControlsTableTest, FileRoundTripsByteForByte) {
  testing_support::TempDir dir;
  const std::string host = dir.Host("controls.dat");
  const std::wstring wide = dir.Program("controls.dat");
  // The wide path is copied one code unit at a time into a narrow string for Save and Load.
  const std::string path(wide.begin(), wide.end());
  ASSERT_EQ(table.Save(path.c_str()), 116);

  // Loaded into a table whose defaults differ, then saved again.
  ControlsTable other;
  SetActions(other, kNoGxKeys);
  // Load returns the bytes it read, and the keys that differed from this table's defaults are
  // replaced.
  ASSERT_EQ(other.Load(path.c_str()), 116);
  EXPECT_EQ(Keys(other), kDefaultKeys);
  EXPECT_EQ(Flags(other), kDefaultFlags);

  // A file with more entries than actions keeps them through load and save.
  std::vector<i32> keys = kDefaultKeys, flags = kDefaultFlags;
  keys.insert(keys.end(), {200, 201});
  flags.insert(flags.end(), {0, 1});
  const Bytes longer = FileImage(1, keys, flags);
  {
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(longer.data()), static_cast<std::streamsize>(longer.size()));
  }
  // Fifteen keys and fifteen flags make 4 + 4 + 60 + 4 + 60 = 132 bytes, all read.
  ASSERT_EQ(other.Load(path.c_str()), static_cast<i32>(longer.size()));
  // Save writes the two extra entries back, so the file survives unchanged.
  ASSERT_EQ(other.Save(path.c_str()), static_cast<i32>(longer.size()));
  std::ifstream in(host, std::ios::binary);
  const Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, longer);
  EXPECT_EQ(other.FindActionByKey(200), -1) << "entries beyond the actions are no actions";
}

TEST_F(ControlsTableTest, MissingOrOtherVersionFileLeavesTheDefaults) {
  testing_support::TempDir dir;
  const std::wstring wide = dir.Program("controls.dat");
  const std::string path(wide.begin(), wide.end());
  // A missing file is reported as SerializeOpenFailed.
  EXPECT_EQ(table.Load(path.c_str()), SerializeOpenFailed);

  const Bytes v2 = FileImage(2, {48, 48, 48}, {0, 0, 0});
  {
    std::ofstream out(dir.Host("controls.dat"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(v2.data()), static_cast<std::streamsize>(v2.size()));
  }
  // Any version but 1 is refused with -1 before a key is taken.
  EXPECT_EQ(table.Load(path.c_str()), -1);
  EXPECT_EQ(Keys(table), kDefaultKeys);
  EXPECT_EQ(Flags(table), kDefaultFlags);
}

TEST_F(ControlsTableTest, LoadingReplacesKeysAndPadsWhatTheFileLacks) {
  struct Case {
    const char* name;
    std::vector<i32> keys, flags;
    std::vector<i32> wantKeys, wantFlags;
  };
  std::vector<i32> screenShotZero = kDefaultKeys;
  // Action 9's key is 9 by default and 48 here, so the load must visibly replace it.
  screenShotZero[kScreenShotAction] = 48;
  const std::vector<i32> unbound8(8, -1), zero8(8, 0);
  std::vector<i32> fiveKeys = {1, 2, 3, 4, 5};
  std::vector<i32> fivePadded = fiveKeys;
  fivePadded.insert(fivePadded.end(), unbound8.begin(), unbound8.end());
  std::vector<i32> fiveFlags = {1, 0, 1, 0, 1};
  std::vector<i32> fiveFlagsPadded = fiveFlags;
  fiveFlagsPadded.insert(fiveFlagsPadded.end(), zero8.begin(), zero8.end());
  const Case cases[] = {
      {"13 keys, '0' on screen shot", screenShotZero, kDefaultFlags, screenShotZero, kDefaultFlags},
      // Full screen is then no longer fixed.
      {"5 keys and 5 flags", fiveKeys, fiveFlags, fivePadded, fiveFlagsPadded},
      {"5 keys, no flags", fiveKeys, {}, fivePadded, std::vector<i32>(13, 0)},
      {"no keys at all", {}, {}, std::vector<i32>(13, -1), std::vector<i32>(13, 0)},
  };
  for (const Case& c : cases) {
    ControlsTable loaded;
    SetActions(loaded, kDefaultKeys);
    const Bytes bytes = FileImage(1, c.keys, c.flags);
    // Each valid image is read whole, padded or not.
    EXPECT_EQ(ReadFrom(loaded, bytes), static_cast<i32>(bytes.size())) << c.name;
    EXPECT_EQ(Keys(loaded), c.wantKeys) << c.name;
    EXPECT_EQ(Flags(loaded), c.wantFlags) << c.name;
  }
}

TEST_F(ControlsTableTest, DamagedOrHostileFileIsRefusedAndTheDefaultsStay) {
  // Builds a version 1 image with a key count and some keys but no flag array, for counts that do
  // not match the data.
  auto withCount = [](u32 keyCount, size_t keysPresent) {
    Bytes out;
    PutU32(out, 1);
    PutU32(out, keyCount);
    for (size_t i = 0; i < keysPresent; ++i) PutU32(out, 65);
    return out;
  };
  Bytes flagsTooMany = withCount(2, 2);
  // A flag count far larger than the bytes left in the file.
  PutU32(flagsTooMany, 0xFFFFFFF0u);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"version 2", FileImage(2, kDefaultKeys, kDefaultFlags)},
      {"cut after 2 of 5 keys", withCount(5, 2)},
      {"key count 0x7FFFFFFF in 20 bytes", withCount(0x7FFFFFFF, 3)},
      {"key count with the top bit set", withCount(0xFFFFFFFF, 3)},
      {"flag count beyond the file", flagsTooMany},
      {"no flag count", withCount(2, 2)},
  };
  for (const auto& c : cases) {
    // Every damaged image gives a negative result and leaves keys and flags exactly as they were.
    EXPECT_LT(ReadFrom(table, c.bytes), 0) << c.name;
    EXPECT_EQ(Keys(table), kDefaultKeys) << c.name;
    EXPECT_EQ(Flags(table), kDefaultFlags) << c.name;
  }

  // Every cut of a good file fails the same way.
  const Bytes good = FileImage(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, kDefaultFlags);
  // Every prefix from 0 to 115 bytes is short of something, so each must be refused; only the full
  // image reads.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_LT(ReadFrom(table, Bytes(good.begin(), good.begin() + static_cast<long>(n))), 0) << n << " bytes";
    EXPECT_EQ(Keys(table), kDefaultKeys) << n << " bytes";
  }
}

// Both counted arrays cut before, inside and after their end, and with
// counts below zero, zero and too large: the file is taken whole or not at
// all, and the next save writes the bindings the table holds.
TEST_F(ControlsTableTest, ACountedArrayThatDoesNotReadWholeChangesNoBinding) {
  const std::vector<i32> storedKeys = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 65, 66, 67};
  const std::vector<i32> storedFlags = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  const Bytes good = FileImage(1, storedKeys, storedFlags);
  // Keys start after the 4-byte version; flags start at 4 + 4 + 52 = 60.
  const size_t keysAt = 4, flagsAt = keysAt + 4 + 4 * storedKeys.size();
  struct Span {
    const char* name;
    size_t start, end;
  };
  const Span spans[] = {{"keys", keysAt, flagsAt}, {"flags", flagsAt, good.size()}};
  auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
  auto withCount = [&](size_t at, u32 count) {
    Bytes b = good;
    // Overwrites one count in place, lowest byte first, leaving the rest of the image as it was.
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<u8>(count >> (8 * i));
    return b;
  };
  for (const Span& span : spans) {
    // Cutting right after the flags gives the complete file, so "cut after its end" reads whole
    // only for the flags; for the keys it still lacks the flag count.
    const bool last = span.end == good.size();
    const struct {
      const char* name;
      Bytes bytes;
      bool whole;
    } cases[] = {
        {"cut before it", cut(span.start), false},
        {"cut inside its count", cut(span.start + 2), false},
        {"cut inside its first element", cut(span.start + 4 + 1), false},
        {"cut one byte before its end", cut(span.end - 1), false},
        {"cut after its end", cut(span.end), last},
        {"count -1", withCount(span.start, 0xFFFFFFFF), false},
        {"count 0x80000000", withCount(span.start, 0x80000000), false},
        {"count 0x7FFFFFFF", withCount(span.start, 0x7FFFFFFF), false},
    };
    for (const auto& c : cases) {
      const std::string what = std::string(span.name) + ", " + c.name;
      ControlsTable loaded;
      SetActions(loaded, kDefaultKeys);
      const i32 result = ReadFrom(loaded, c.bytes);
      if (c.whole) {
        EXPECT_EQ(result, static_cast<i32>(c.bytes.size())) << what;
      } else {
        EXPECT_LT(result, 0) << what;
      }
      EXPECT_EQ(Keys(loaded), c.whole ? storedKeys : kDefaultKeys) << what;
      EXPECT_EQ(Flags(loaded), c.whole ? storedFlags : kDefaultFlags) << what;
      // After a refused load, the next save writes the defaults the table still holds.
      EXPECT_EQ(WriteOut(loaded), c.whole ? good : FileImage(1, kDefaultKeys, kDefaultFlags)) << what;
    }
  }

  // A count of 0 without its elements: the file reads whole, and the
  // actions it leaves out are unbound and unflagged.
  const struct {
    const char* name;
    Bytes bytes;
    std::vector<i32> keys, flags;
  } emptied[] = {
      {"no keys", FileImage(1, {}, storedFlags), std::vector<i32>(13, -1), storedFlags},
      {"no flags", FileImage(1, storedKeys, {}), storedKeys, std::vector<i32>(13, 0)},
  };
  for (const auto& e : emptied) {
    ControlsTable loaded;
    SetActions(loaded, kDefaultKeys);
    // A count of 0 reads whole: missing keys become -1 and missing flags 0, and saving writes
    // those padded values.
    EXPECT_EQ(ReadFrom(loaded, e.bytes), static_cast<i32>(e.bytes.size())) << e.name;
    EXPECT_EQ(Keys(loaded), e.keys) << e.name;
    EXPECT_EQ(Flags(loaded), e.flags) << e.name;
    EXPECT_EQ(WriteOut(loaded), FileImage(1, e.keys, e.flags)) << e.name;
  }
}

TEST_F(ControlsTableTest, BytesAfterTheFlagsAreIgnored) {
  Bytes bytes = FileImage(1, {70, 71}, {0, 1});
  const i32 used = static_cast<i32>(bytes.size());
  bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE});
  // Only the version, the counts and their elements are consumed: 4 + 4 + 8 + 4 + 8 = 28 bytes,
  // with trailing bytes left unread.
  EXPECT_EQ(ReadFrom(table, bytes), used);
  EXPECT_EQ(table.GetKey(0), 70);
  // The file held two keys, so action 2 is padded to -1.
  EXPECT_EQ(table.GetKey(2), -1);
}

TEST(ControlsTable, KeyNamesComeFromTheTableThenTheCode) {
  ControlsTable table;
  // Names from the table come first, even in numeric mode, as the cases for -1 show.
  table.AddKeyName(-1, "Unassigned");
  table.AddKeyName(37, "Left");
  table.AddKeyName(37, "Dir left");  // a code named twice keeps its first name
  const struct {
    i32 code;
    u8 numeric;
    const char* want;
  } cases[] = {
      {65, 0, "A"},      {126, 0, "~"},         {33, 0, "!"},     {32, 0, "0x20"},
      {127, 0, "0x7f"},  {200, 0, "0xc8"},      {8, 0, "0x08"},   {-1, 0, "Unassigned"},
      {37, 0, "Left"},   {200, 1, "200"},       {65, 1, "65"},    {-1, 1, "Unassigned"},
      {-2, 1, "-2"},
  };
  for (const auto& c : cases) {
    table.m_numericNames = c.numeric;
    // The passed String is overwritten, so "old" never shows through.
    String name("old");
    EXPECT_STREQ(table.GetKeyName(name, c.code).CStr(), c.want) << c.code << " numeric " << int(c.numeric);
  }
  table.ClearKeyNames();
  table.m_numericNames = 0;
  String name;
  // With the table cleared, -1 falls back to hex of its 32-bit pattern.
  EXPECT_STREQ(table.GetKeyName(name, -1).CStr(), "0xffffffff");
}

TEST(ControlsTable, KeysBeyondTheActionsAnswerTheFallback) {
  ControlsTable table;
  table.AddAction("Left", 37, 0);
  table.AddAction("Also left", 37, 0);
  table.AddAction("Fire", 13, 0);
  // A key bound to more than one action maps to the lowest index.
  EXPECT_EQ(table.FindActionByKey(37), 0) << "the first action bound wins";
  EXPECT_STREQ(table.GetActionNameForKey(13), "Fire");
  EXPECT_EQ(table.FindActionByKey(99), -1);
  EXPECT_EQ(table.GetActionNameForKey(99), nullptr);

  const struct {
    i32 action, want;
  } cases[] = {{0, 37}, {2, 13}, {3, 0}, {-1, 0}, {1000, 0}};
  // Any action outside 0 to 2, negative or too large, answers the fallback key, which starts at 0.
  for (const auto& c : cases) EXPECT_EQ(table.GetKey(c.action), c.want) << c.action;

  // Rebinding past the end sets the fallback key instead of writing outside.
  table.SetKey(7, 55);
  EXPECT_EQ(table.GetKey(7), 55);
  EXPECT_EQ(table.m_keys.m_count, 3);
  table.SetKey(0, -1);
  EXPECT_EQ(table.GetKey(0), -1);
  // Unbinding action 0 makes action 1 the first one bound to 37.
  EXPECT_EQ(table.FindActionByKey(37), 1);

  table.ClearActions();
  EXPECT_EQ(table.ActionCount(), 0);
  // ClearActions removes every action, and no key finds one.
  EXPECT_EQ(table.FindActionByKey(13), -1);
}

TEST(ControlsTable, OnlyKeysInsideTheStateTableAreHeld) {
  u8 keyDown[kKeyStateCount] = {};
  keyDown[0] = keyDown[38] = keyDown[255] = 1;
  const struct {
    i32 key;
    bool held;
  } cases[] = {{-1, false}, {0, true}, {38, true}, {39, false}, {255, true}, {256, false}, {100000, false}};
  // Keys -1 and 100000 lie outside the state table and are reported as not held instead of being
  // read.
  for (const auto& c : cases) EXPECT_EQ(IsKeyHeld(keyDown, c.key), c.held) << c.key;
  // A null state table means no key is held.
  EXPECT_FALSE(IsKeyHeld(nullptr, 38));
}

}  // namespace
