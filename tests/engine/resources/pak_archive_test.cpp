/*
 * Tests PakDirectory and PakArchive. PakDirectory parses an archive's member directory from memory
 * or from a path and keeps the entries sorted. PakArchive opens a file, reports the outcome in
 * g_pakstatus and forgets everything on Close. Archives are built in memory by SimplePak from
 * names and contents, or by RawPakDirectory with a hand-set count, sizes and offsets. For
 * path-based reads they are first written into a TempDir. The tests cover exact-name lookup, the
 * sort order, refusal of damaged or truncated directories with nothing kept, and the checks Read
 * makes on a path.
 */
#include "engine/resources/pak_archive.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "support/pak_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RawPakDirectory;
using testing_support::RawPakEntry;
using testing_support::SimplePak;
using testing_support::TempDir;
using Bytes = std::vector<u8>;

// Entries are listed in stored order, which is the sorted order.
std::vector<std::string> Names(const PakDirectory& d) {
  std::vector<std::string> out;
  for (i32 i = 0; i < d.Count(); ++i) out.emplace_back(d.Entry(i).name.CStr());
  return out;
}

// The bytes are written at the host path, and the function returns the program path narrowed to
// char, the form Read takes.
std::string WriteFile(const TempDir& dir, const std::string& file, const Bytes& bytes) {
  std::ofstream(dir.Host(file), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
  return plat::Narrow(dir.Program(file).c_str());
}

TEST(PakDirectory, FindsEveryMemberByItsExactName) {
  const Bytes pak = SimplePak({{"weapons.txt", "table"}, {"gui\\uc keyboard.bmp", "BMxx"}, {"a", ""}});
  PakDirectory d;
  ASSERT_EQ(d.ReadFromMemory(pak.data(), pak.size()), kPakOpened);
  u32 size = 0, offset = 0;
  i32 index = -1;
  ASSERT_TRUE(d.Find("gui\\uc keyboard.bmp", &size, &offset, &index));
  EXPECT_EQ(size, 4u);
  // The offset counts from the start of the archive bytes, so the member's contents can be cut
  // straight out of pak.
  EXPECT_EQ(std::string(pak.begin() + offset, pak.begin() + offset + size), "BMxx");
  EXPECT_EQ(d.Entry(index).name.CStr(), std::string("gui\\uc keyboard.bmp"));
  ASSERT_TRUE(d.Find("a", &size, &offset, &index));
  EXPECT_EQ(size, 0u);
  // Lookup is exact: case, slash direction and a null name all fail.
  EXPECT_FALSE(d.Find("Weapons.txt", &size, &offset, &index));  // case-sensitive
  EXPECT_FALSE(d.Find("gui/uc keyboard.bmp", &size, &offset, &index));
  EXPECT_FALSE(d.Find(nullptr, &size, &offset, &index));
}

TEST(PakDirectory, SortsByLengthFirstThenBytes) {
  const Bytes pak = SimplePak({{"zz", "1"}, {"b", "2"}, {"aa", "3"}, {"a", "4"}, {"\xE9", "5"}, {"Zz", "6"}});
  PakDirectory d;
  ASSERT_EQ(d.ReadFromMemory(pak.data(), pak.size()), kPakOpened);
  // Bytes compare unsigned: 0xE9 sorts after the letters.
  EXPECT_EQ(Names(d), (std::vector<std::string>{"a", "b", "\xE9", "Zz", "aa", "zz"}));
}

TEST(PakDirectory, SortMatchesAReferenceOrderOnLargeShuffledDirectories) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::pair<std::string, std::string>> members;
    const int n = 1 + static_cast<int>(rng() % 700);
    for (int i = 0; i < n; ++i) {
      std::string name(1 + rng() % 4, 'a');
      // Only 1 to 4 letters from a to c are used, so a few hundred names repeat often and equal
      // keys are stressed.
      for (char& c : name) c = static_cast<char>('a' + rng() % 3);  // many equal names
      members.push_back({name, ""});
    }
    const Bytes pak = SimplePak(members);
    PakDirectory d;
    ASSERT_EQ(d.ReadFromMemory(pak.data(), pak.size()), kPakOpened);
    std::vector<std::string> expected;
    for (const auto& m : members) expected.push_back(m.first);
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    ASSERT_EQ(Names(d), expected) << "round " << round;
    // Null output pointers are accepted, and every duplicate is still found.
    for (const std::string& name : expected) EXPECT_TRUE(d.Find(name.c_str(), nullptr, nullptr, nullptr));
  }
}

TEST(PakDirectory, DirectoryOfEqualNamesSortsWithoutDegrading) {
  // 100000 identical names must still sort and all be kept.
  std::vector<std::pair<std::string, std::string>> members(100000, {"x", ""});
  const Bytes pak = SimplePak(members);
  PakDirectory d;
  ASSERT_EQ(d.ReadFromMemory(pak.data(), pak.size()), kPakOpened);
  EXPECT_EQ(d.Count(), 100000);
}

TEST(PakDirectory, FlagByteIsIgnoredAndAnEmptyArchiveOpens) {
  for (u8 flag : {0, 1, 0xAB}) {
    const Bytes pak = SimplePak({{"bb", "22"}, {"a", "1"}}, flag);
    PakDirectory d;
    ASSERT_EQ(d.ReadFromMemory(pak.data(), pak.size()), kPakOpened) << int(flag);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"a", "bb"}));
  }
  const Bytes empty = SimplePak({});
  PakDirectory d;
  EXPECT_EQ(d.ReadFromMemory(empty.data(), empty.size()), kPakOpened);
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.Find("a", nullptr, nullptr, nullptr));
}

TEST(PakDirectory, DamagedDirectoriesAreRefusedWhole) {
  Bytes cutInName = RawPakDirectory({{"abcdef", 0, 0}});
  // The file ends at 8 bytes, inside the 6-byte name.
  cutInName.resize(8);
  Bytes cutInNumbers = RawPakDirectory({{"a", 0, 0}});
  cutInNumbers.resize(cutInNumbers.size() - 3);
  // The count claims 1e9 entries, but the file is 20 bytes padded with 0x55.
  Bytes hugeCount = RawPakDirectory({{"a", 0, 0}}, 1000000000);
  hugeCount.resize(20, 0x55);
  Bytes longName = RawPakDirectory({{std::string(5000, 'n'), 0, 0}});
  Bytes maxName = RawPakDirectory({{std::string(kPakMaxReadNameLength, 'n'), 0, 0}});
  Bytes overName = RawPakDirectory({{std::string(kPakMaxReadNameLength + 1, 'n'), 0, 0}});
  const struct {
    const char* name;
    Bytes pak;
    i32 status;
  } cases[] = {
      {"3-byte file", {1, 0, 0}, kPakDamaged},
      {"count 1e9 in a 20-byte file", hugeCount, kPakDamaged},
      {"count -1", RawPakDirectory({}, -1 & 0xFFFFFFFFll), kPakDamaged},
      {"count 2 with one entry", RawPakDirectory({{"a", 0, 0}}, 2), kPakDamaged},
      {"file ends inside a name", cutInName, kPakDamaged},
      {"file ends inside size and offset", cutInNumbers, kPakDamaged},
      // The directory of one one-letter entry is the whole 15-byte file.
      {"member past the end", RawPakDirectory({{"a", 1, 15}}), kPakDamaged},
      {"member offset past the end", RawPakDirectory({{"a", 0, 16}}), kPakDamaged},
      {"size + offset wraps in 32 bits", RawPakDirectory({{"a", 0xFFFFFFFF, 2}}), kPakDamaged},
      {"name of 5000 bytes", longName, kPakDamaged},
      {"name of 1024 bytes", overName, kPakDamaged},
      {"name holding a byte 0 (stored 0xFF)", RawPakDirectory({{std::string("a\0b", 3), 0, 0}}), kPakDamaged},
      {"name of 1023 bytes", maxName, kPakOpened},
      {"member ending exactly at the end", RawPakDirectory({{"a", 1, 14}}), kPakOpened},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PakDirectory d;
    EXPECT_EQ(d.ReadFromMemory(c.pak.data(), c.pak.size()), c.status);
    // A refused directory keeps no entries.
    if (c.status != kPakOpened) {
      EXPECT_EQ(d.Count(), 0);
    }
  }
}

TEST(PakDirectory, EveryTruncationOfAValidArchiveIsDamaged) {
  const Bytes pak = SimplePak({{"sound\\click.wav", "RIFF...."}, {"a", "x"}, {"bb", "yy"}});
  // Every prefix shorter than the whole archive is damaged, down to the empty one.
  for (size_t n = 0; n < pak.size(); ++n) {
    PakDirectory d;
    EXPECT_EQ(d.ReadFromMemory(pak.data(), n), kPakDamaged) << n;
  }
}

TEST(PakDirectory, ReadChecksThePathBeforeOpening) {
  TempDir dir;
  PakDirectory d;
  // A null path is refused before anything is opened.
  EXPECT_EQ(d.Read(nullptr), kPakNoPath);
  const Bytes pak = SimplePak({{"a", "1"}});
  // A .zip path fails with kPakBadExtension and a missing file with kPakCannotOpen; the other two
  // paths open.
  EXPECT_EQ(d.Read(WriteFile(dir, "data.zip", pak).c_str()), kPakBadExtension);
  EXPECT_EQ(d.Read(plat::Narrow(dir.Program("missing.pak").c_str()).c_str()), kPakCannotOpen);
  EXPECT_EQ(d.Read(WriteFile(dir, "settings.dat", pak).c_str()), kPakOpened);
  EXPECT_EQ(d.Read(WriteFile(dir, "data.pak.old", pak).c_str()), kPakOpened);  // ".pak" anywhere in the path
}

TEST(PakDirectory, ReadsDirectoriesLargerThanItsFirstRead) {
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> members;
  for (int i = 0; i < 9000; ++i) members.push_back({"icons\\12x12\\w" + std::to_string(i) + ".bmp", "d"});
  const Bytes pak = SimplePak(members);
  // Over 200000 bytes of directory must be read in full, and the last of the 9000 names must be
  // found.
  ASSERT_GT(pak.size(), 200000u);
  PakDirectory d;
  ASSERT_EQ(d.Read(WriteFile(dir, "data.pak", pak).c_str()), kPakOpened);
  EXPECT_EQ(d.Count(), 9000);
  EXPECT_TRUE(d.Find("icons\\12x12\\w8999.bmp", nullptr, nullptr, nullptr));
  Bytes cut = pak;
  cut.resize(150000);  // inside the directory, beyond the first read
  EXPECT_EQ(d.Read(WriteFile(dir, "cut.pak", cut).c_str()), kPakDamaged);
  // The failed read also drops the 9000 entries held from the previous read.
  EXPECT_EQ(d.Count(), 0);
}

TEST(PakArchive, OpenReportsItsStatusAndCloseForgetsEverything) {
  TempDir dir;
  PakArchive archive;
  // Open returns false for a damaged file, sets g_pakstatus to kPakDamaged and leaves the archive
  // closed.
  EXPECT_FALSE(archive.Open(WriteFile(dir, "bad.pak", {1, 2, 3}).c_str()));
  EXPECT_EQ(g_pakstatus, kPakDamaged);
  EXPECT_FALSE(archive.IsOpen());
  const std::string path = WriteFile(dir, "data.pak", SimplePak({{"a", "1"}}));
  ASSERT_TRUE(archive.Open(path.c_str()));
  EXPECT_EQ(g_pakstatus, kPakOpened);
  EXPECT_TRUE(archive.IsOpen());
  EXPECT_TRUE(archive.Path().Equals(path.c_str()));
  // Close returns 0 and clears the open state, the directory and the stored path.
  EXPECT_EQ(archive.Close(), 0);
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_EQ(archive.Directory().Count(), 0);
  EXPECT_EQ(archive.Path().Length(), 0u);
}

}  // namespace
