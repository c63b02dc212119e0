/*
 * Tests the mapping of the program's backslash-separated names onto host paths under a root, where
 * a trailing slash on the root adds no extra separator. It also checks that WriteFileBytes creates
 * missing folders on the way and fails when an existing file stands where a folder is needed.
 */
#include "content/common/file_output.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(FileOutput, ProgramNamesBecomePathsUnderTheRoot) {
  const char* cases[][3] = {{"out", "sound\\click.wav", "out/sound/click.wav"},
                            {"out/", "gui\\vesk\\dialog.bmp", "out/gui/vesk/dialog.bmp"},
                            {"/abs", "about.txt", "/abs/about.txt"}};
  for (const auto& c : cases) EXPECT_EQ(content::HostPathUnder(c[0], c[1]), c[2]);
}

TEST(FileOutput, WritesCreateMissingFolders) {
  testing_support::TempDir dir;
  const std::string path = content::HostPathUnder(dir.Host(), "a\\b\\c.bin");
  const uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(content::WriteFileBytes(path, bytes));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), (std::vector<uint8_t>{1, 2, 3}));
  // Here c.bin is already a file, so it cannot also be a folder.
  EXPECT_FALSE(content::WriteFileBytes(path + "/cannot", bytes)) << "a file stands where a folder would go";
}

}  // namespace
