/*
 * Checks the archive writer's exact byte layout, that its output ignores input order, which names
 * it refuses, and how the manifest parser splits lines. BuildPakImage turns name/data members into
 * an image: a little-endian 4-byte count and a flag byte, then per entry the complemented name, a
 * zero byte, and the complemented 4-byte size and offset, then the data in directory order.
 * CheckPakName returns an empty string for an acceptable name, and ParseManifest yields each
 * line's name, source and line number.
 */
#include "tools/pakbuild/pak_writer.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tools/pakbuild/manifest.h"

namespace {

using Bytes = std::vector<u8>;

Bytes Data(const char* text) { return Bytes(text, text + std::strlen(text)); }

TEST(BuildPakImage, WritesTheDirectoryComplementedInNameOrderThenTheData) {
  Bytes image;
  std::string error;
  // Given "b" before "a", the expected bytes put "a" first, with the zero byte after each name
  // left uncomplemented.
  ASSERT_TRUE(BuildPakImage({{"b", Data("XY")}, {"a", Data("Z")}}, &image, &error)) << error;
  // Directory: 5 + 2 x (1 + 1 + 8) = 25 bytes; "a" first, its data at 25.
  const Bytes expected = {
      0x02, 0x00, 0x00, 0x00, 0x01,                          // count 2, flag 1
      0x9E, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xE6, 0xFF, 0xFF, 0xFF,  // ~'a', size ~1, offset ~25
      0x9D, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0xE5, 0xFF, 0xFF, 0xFF,  // ~'b', size ~2, offset ~26
      'Z', 'X', 'Y'};
  EXPECT_EQ(image, expected);
}

// The same four members in reverse order must give identical images, so an archive does not change
// when manifest lines are reordered.
TEST(BuildPakImage, OutputDoesNotDependOnTheManifestOrder) {
  Bytes first, second;
  std::string error;
  ASSERT_TRUE(BuildPakImage({{"zz", Data("1")}, {"a", Data("22")}, {"gui\\uc keyboard.bmp", Data("")}, {"bb", Data("3")}},
                            &first, &error));
  ASSERT_TRUE(BuildPakImage({{"bb", Data("3")}, {"gui\\uc keyboard.bmp", Data("")}, {"a", Data("22")}, {"zz", Data("1")}},
                            &second, &error));
  EXPECT_EQ(first, second);
}

TEST(BuildPakImage, EmptyArchiveIsTheHeaderAlone) {
  Bytes image;
  std::string error;
  ASSERT_TRUE(BuildPakImage({}, &image, &error));
  // Count 0 and flag 1, with no directory entries or data.
  EXPECT_EQ(image, (Bytes{0, 0, 0, 0, 1}));
}

// Each case must fail with a non-empty message; a duplicate is refused even with another member
// between its two copies.
TEST(BuildPakImage, RefusesNamesTheGameCouldNotFind) {
  const struct {
    const char* why;
    std::vector<PakMember> members;
  } cases[] = {
      {"empty name", {{"", Data("x")}}},
      {"byte 0xFF", {{"a\xFF" "b", Data("x")}}},
      {"byte 0x00", {{std::string("a\0b", 3), Data("x")}}},
      {"forward slash", {{"gui/dialog.bmp", Data("x")}}},
      {"leading backslash", {{"\\weapons.txt", Data("x")}}},
      {"260 bytes", {{std::string(260, 'n'), Data("x")}}},
      {"duplicate", {{"sound\\click.wav", Data("x")}, {"a", Data("y")}, {"sound\\click.wav", Data("z")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Bytes image = {7};
    std::string error;
    EXPECT_FALSE(BuildPakImage(c.members, &image, &error));
    EXPECT_FALSE(error.empty());
  }
  // An empty result means accepted: 259 bytes is allowed where 260 is refused, and spaces and
  // backslashes are allowed in names.
  EXPECT_EQ(CheckPakName(std::string(259, 'n')), "");
  EXPECT_EQ(CheckPakName("fonts\\Arial 14.bmp"), "");
}

// The comment and blank lines are skipped but still counted, so the first member has lineNumber 3;
// the CR of a CRLF ending is not kept in the source, and a last line with no newline is still
// read.
TEST(ParseManifest, ReadsTabSeparatedLinesSkippingCommentsAndBlanks) {
  std::vector<ManifestLine> lines;
  std::string error;
  ASSERT_TRUE(ParseManifest("# data.pak\r\n\r\nweapons.txt\ttext/weapons.txt\r\n"
                            "gui\\uc keyboard.bmp\t/abs/uc keyboard.bmp\n"
                            "last\tno newline",
                            &lines, &error));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].name, "weapons.txt");
  EXPECT_EQ(lines[0].source, "text/weapons.txt");
  EXPECT_EQ(lines[0].lineNumber, 3);
  EXPECT_EQ(lines[1].name, "gui\\uc keyboard.bmp");
  EXPECT_EQ(lines[1].source, "/abs/uc keyboard.bmp");
  EXPECT_EQ(lines[2].source, "no newline");
}

TEST(ParseManifest, NamesTheFirstBadLine) {
  for (const char* text : {"a\tb\nno tab here\n", "a\tb\n\tsource only\n", "a\tb\nname only\t\n"}) {
    std::vector<ManifestLine> lines;
    std::string error;
    EXPECT_FALSE(ParseManifest(text, &lines, &error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
