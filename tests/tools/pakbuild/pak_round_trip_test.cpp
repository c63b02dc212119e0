// The writer against the game's own reader: what pakbuild stores is what the
// loader finds, byte for byte.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/pak_archive.h"
#include "engine/resources/resource_loader.h"
#include "platform/win32.h"
#include "support/temp_dir.h"
#include "tools/pakbuild/pak_writer.h"

namespace {

using testing_support::TempDir;
using Bytes = std::vector<u8>;

// Copies each char into a byte, so std::string(3000, 'k') becomes 3000 bytes of 'k' and "" becomes
// an empty vector.
Bytes Data(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Writes the bytes to a host path, replacing any file there; the temporary stream is flushed and
// closed at the end of the statement, before the file is read.
void WriteHost(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file as raw bytes; if the file cannot be opened the stream fails at once and the
// result is empty.
Bytes ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The members are out of name order, and include a backslashed name with a space, a 3000-byte body
// and an empty body, so the reader's sorting, lookup and zero-size cases are all reached.
const std::vector<PakMember> kMembers = {
    {"zz", Data("last by length and bytes")},
    {"gui\\uc keyboard.bmp", Data(std::string(3000, 'k'))},
    {"a", Data("one letter")},
    {"bb", Data("")},
};

TEST(PakRoundTrip, EveryMemberLoadsBackExactlyWithEitherFlag) {
  Bytes image;
  std::string error;
  ASSERT_TRUE(BuildPakImage(kMembers, &image, &error)) << error;
  // Byte 4 is the header's flag byte, after the 4-byte count; each pass patches it into the same
  // image and reads every member back.
  for (u8 flag : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "flag " << int(flag));
    TempDir dir;
    image[4] = flag;
    WriteHost(dir.Host("data.pak"), image);
    // The file is written through its host path, but the loader is given the program-side path of
    // the same file.
    const std::string pakPath = plat::Narrow(dir.Program("data.pak").c_str());

    // Closing first makes the loader open this pass's file rather than an archive left open
    // earlier.
    g_pakArchive.Close();
    // Load reads from the archive only while the pak source is on; it is set back to 0 at the end
    // of the pass.
    ResourceLoader::EnablePakSource(1);
    for (const PakMember& m : kMembers) {
      u8* data = nullptr;
      u32 size = 0;
      ASSERT_EQ(ResourceLoader::Load(m.name.c_str(), pakPath.c_str(), &data, &size), S_OK) << m.name;
      EXPECT_EQ(Bytes(data, data + size), m.data) << m.name;
    }
    // The opened status shows the bytes above came from the archive.
    EXPECT_EQ(g_pakstatus, kPakOpened);
    const PakDirectory& d = g_pakArchive.Directory();
    ASSERT_EQ(d.Count(), 4);
    // The directory order puts the one-letter name at index 0 and the 19-byte gui name at index 3,
    // after "bb" and "zz".
    EXPECT_STREQ(d.Entry(0).name.CStr(), "a");  // one letter before every two-letter name
    EXPECT_STREQ(d.Entry(3).name.CStr(), "gui\\uc keyboard.bmp");
    g_pakArchive.Close();
    ResourceLoader::EnablePakSource(0);
  }
}

// With zero members the 5-byte header alone must still open, and a lookup then finds nothing.
TEST(PakRoundTrip, EmptyArchiveOpensAndFindsNothing) {
  Bytes image;
  std::string error;
  ASSERT_TRUE(BuildPakImage({}, &image, &error));
  PakDirectory d;
  EXPECT_EQ(d.ReadFromMemory(image.data(), image.size()), kPakOpened);
  // Null out-pointers are passed because the lookup is expected to fail; only its result is
  // checked.
  EXPECT_FALSE(d.Find("a", nullptr, nullptr, nullptr));
}

// Runs the built tool as a separate program and requires its file to equal the image BuildPakImage
// makes from the same members.
TEST(Pakbuild, BuildsFromAManifestAndRefusesBadOnes) {
  TempDir dir;
  std::filesystem::create_directories(dir.Host("art"));
  WriteHost(dir.Host("art/dialog.bmp"), Data("BMdialog"));
  WriteHost(dir.Host("weapons.txt"), Data("WeaponTable {\r\n}"));
  // Lines end in CRLF, a comment line comes first, and one source path is relative while the other
  // is absolute.
  WriteHost(dir.Host("manifest.txt"), Data("# test archive\r\n"
                                           "gui\\vesk\\dialog.bmp\tart/dialog.bmp\r\n"
                                           "weapons.txt\t" + dir.Host("weapons.txt") + "\r\n"));
  const std::string tool = PAKBUILD_PATH;
  // Each path is single-quoted for the shell, since temporary paths may hold spaces.
  const std::string command = "'" + tool + "' '" + dir.Host("manifest.txt") + "' '" + dir.Host("data.pak") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const Bytes built = ReadHost(dir.Host("data.pak"));
  Bytes expected;
  std::string error;
  // The members are listed in the reverse of the manifest's order; the writer's output does not
  // depend on order, so the images still match.
  ASSERT_TRUE(BuildPakImage({{"weapons.txt", Data("WeaponTable {\r\n}")}, {"gui\\vesk\\dialog.bmp", Data("BMdialog")}},
                            &expected, &error));
  EXPECT_EQ(built, expected);

  // A refused manifest leaves the old archive alone and no partial file.
  WriteHost(dir.Host("bad.txt"), Data("gui/dialog.bmp\tart/dialog.bmp\n"));
  const std::string bad = "'" + tool + "' '" + dir.Host("bad.txt") + "' '" + dir.Host("data.pak") + "' 2>/dev/null";
  EXPECT_NE(std::system(bad.c_str()), 0);
  EXPECT_EQ(ReadHost(dir.Host("data.pak")), built);
  EXPECT_FALSE(std::filesystem::exists(dir.Host("data.pak.partial")));
  // A source that does not exist must also make the tool exit nonzero.
  WriteHost(dir.Host("missing.txt"), Data("a\tno such file\n"));
  const std::string missing =
      "'" + tool + "' '" + dir.Host("missing.txt") + "' '" + dir.Host("data.pak") + "' 2>/dev/null";
  EXPECT_NE(std::system(missing.c_str()), 0);
}

}  // namespace
