/*
 * Tests the program path helpers with the program folder redirected through a settings override to
 * a fresh TempDir, so results can be compared with Folder(), the folder's narrow path plus a
 * trailing backslash. The pure string helpers FileNameOfPath, StripExtension, StripLeadingSlash
 * and the text-buffer conversions run without that fixture.
 */
#include "engine/base/program_paths.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "platform/win32.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Points the program's folder at a fresh temp folder for one test.
class ProgramFolder : public testing::Test {
 protected:
  void SetUp() override { plat::OverrideSetting(plat::Setting::ProgramDir, m_dir.Host().c_str()); }
  void TearDown() override { plat::ClearSettingOverride(plat::Setting::ProgramDir); }
  std::string Folder() const { return plat::Narrow(m_dir.Program().c_str()) + "\\"; }
  TempDir m_dir;
};

TEST_F(ProgramFolder, ProgramDirectoryEndsInABackslash) {
  EXPECT_EQ(std::string(GetProgramDirectory().CStr()), Folder());
  String path;
  MakeProgramPath(path, "music\\theme.it", false);
  EXPECT_EQ(std::string(path.CStr()), Folder() + "music\\theme.it");
  // With the last argument true, the given path is kept as it stands.
  MakeProgramPath(path, "\\abs\\x.it", true);
  EXPECT_EQ(std::string(path.CStr()), "\\abs\\x.it");
}

TEST_F(ProgramFolder, ProfileDirectoryCreatesEachMissingLevel) {
  const wchar_t* plain = GetProfileDirectory(nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plat::Narrow(plain), Folder());
  // Each missing level under the folder is created and the returned wide path ends in a backslash;
  // a level that exists as a file makes the call return null.
  const wchar_t* nested = GetProfileDirectory(nullptr, L"saves\\one");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(plat::Narrow(nested), Folder() + "saves\\one\\");
  EXPECT_TRUE(std::filesystem::is_directory(m_dir.Host("saves/one")));
  EXPECT_NE(GetProfileDirectory(nullptr, L"saves\\one"), nullptr);  // existing levels are fine
  std::ofstream(m_dir.Host("file")) << "x";
  EXPECT_EQ(GetProfileDirectory(nullptr, L"file\\below"), nullptr);  // a level that is a file
}

TEST_F(ProgramFolder, UnusedFileNameTakesTheFirstFreeNumber) {
  const std::string folder = Folder();
  char name[MAX_PATH];
  // Returns 1 and writes folder + prefix + the number zero-padded to the given width + extension,
  // trying 0 upward; with 0000 and 0002 taken, 0001 is chosen.
  ASSERT_EQ(MakeUnusedFileName(folder.c_str(), "shot", ".jpg", 4, name), 1);
  EXPECT_EQ(std::string(name), folder + "shot0000.jpg");
  std::ofstream(m_dir.Host("shot0000.jpg")) << "x";
  std::ofstream(m_dir.Host("shot0002.jpg")) << "x";
  ASSERT_EQ(MakeUnusedFileName(folder.c_str(), "shot", ".jpg", 4, name), 1);
  EXPECT_EQ(std::string(name), folder + "shot0001.jpg");
}

TEST_F(ProgramFolder, UnusedFileNameGivesUpWhenEveryNumberIsTaken) {
  const std::string folder = Folder();
  for (int i = 0; i < 10; ++i) std::ofstream(m_dir.Host("s" + std::to_string(i))) << "x";
  char name[MAX_PATH] = "untouched";
  // One digit allows only s0 to s9, all present, so it returns 0 and leaves name alone; an
  // over-long prefix also returns 0.
  EXPECT_EQ(MakeUnusedFileName(folder.c_str(), "s", "", 1, name), 0);
  EXPECT_EQ(MakeUnusedFileName(folder.c_str(), "s", "", 0, name), 0);  // 1 or less: ten numbers too
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(MakeUnusedFileName(folder.c_str(), std::string(300, 'n').c_str(), "", 4, name), 0);
}

TEST_F(ProgramFolder, FileExistsForFilesAndFolders) {
  std::ofstream(m_dir.Host("here.dat")) << "x";
  EXPECT_TRUE(FileExists((Folder() + "here.dat").c_str()));
  EXPECT_FALSE(FileExists((Folder() + "gone.dat").c_str()));
  EXPECT_FALSE(FileExists(nullptr));
}

TEST(FileNameOfPath, KeepsTheSeparatorAndCutsLongComponents) {
  // The name starts at the last slash or backslash and keeps it; longer names are cut to 259
  // characters, separator included, plus the terminator.
  const struct {
    std::string path;
    std::string name;
  } cases[] = {
      {"gui\\vesk\\dialog.bmp", "\\dialog.bmp"},
      {"bg/03.jpg", "/03.jpg"},
      {"a/b\\c", "\\c"},
      {"plain.bmp", "plain.bmp"},
      {"\\" + std::string(300, 'x'), "\\" + std::string(258, 'x')},
      {std::string(300, 'y'), std::string(259, 'y')},
  };
  for (const auto& c : cases) {
    char dst[kFileNameMax + 8];
    std::memset(dst, '#', sizeof dst);
    FileNameOfPath(c.path.c_str(), dst);
    EXPECT_EQ(std::string(dst), c.name);
    EXPECT_EQ(dst[kFileNameMax], '#');  // nothing written past the 260 bytes
  }
}

TEST(PathEdits, StripExtensionAndLeadingSlash) {
  // StripExtension drops everything from the last dot; StripLeadingSlash drops one leading
  // separator; strings with neither come back unchanged.
  const struct {
    const char* in;
    const char* noExtension;
    const char* noSlash;
  } cases[] = {
      {"\\dialog.bmp", "\\dialog", "dialog.bmp"},
      {"/a.b.c", "/a.b", "a.b.c"},
      {"none", "none", "none"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    char a[32], b[32];
    std::strcpy(a, c.in);
    std::strcpy(b, c.in);
    StripExtension(a);
    StripLeadingSlash(b);
    EXPECT_STREQ(a, c.noExtension);
    EXPECT_STREQ(b, c.noSlash);
  }
}

TEST(TextBuffers, ConvertThroughThePlatformAndCutToFit) {
  wchar_t wide[8];
  // Both helpers convert into the given 8-character buffer and return it; a null source gives an
  // empty string.
  EXPECT_EQ(std::wstring(MultiByteToWideBuffer(wide, "caf\xE9", 8, 0)), L"caf\u00E9");
  char narrow[8];
  EXPECT_STREQ(WideToMultiByteBuffer(narrow, L"caf\u00E9", 8, 0), "caf\xE9");
  // Too small: the conversion fails and the empty string stays.
  EXPECT_STREQ(WideToMultiByteBuffer(narrow, L"much too long", 8, 0), "");
  EXPECT_EQ(std::wstring(MultiByteToWideBuffer(wide, nullptr, 8, 0)), L"");
}

}  // namespace
