/*
 * Builds a throwaway tree with one empty file for each data.pak member in the manifest, placed
 * under the fonts, widgets or stage root its maker uses. MakePakList must return one line per pak
 * entry: the pak name, a tab, and an absolute path to an existing source file. Stray stage files
 * must follow the members, sorted and written with backslashes. If members are removed, the error
 * must name each one.
 */
#include "content/pak/pak_list.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "content/common/file_output.h"
#include "content/manifest/resource_manifest.h"
#include "support/temp_dir.h"

namespace {

// Parent folders are created first because ofstream does not create directories. The file receives
// one byte.
void Touch(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << "x";
}

// Every data.pak entry of the manifest, made as an empty file.
void StageEverything(const testing_support::TempDir& dir) {
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.place != content::ResourcePlace::DataPak) continue;
    // Font strips are stored by their bare name only. Widget art, content and land keep their full
    // manifest name under their own root.
    switch (content::MakerOf(entry)) {
      case content::ResourceMaker::FontStrips: Touch(dir.Host("fonts/" + std::string(content::LeafName(entry.name)))); break;
      case content::ResourceMaker::WidgetArt: Touch(content::HostPathUnder(dir.Host("widgets"), entry.name)); break;
      case content::ResourceMaker::Content:
      case content::ResourceMaker::Land: Touch(content::HostPathUnder(dir.Host("stage"), entry.name)); break;
    }
  }
}

TEST(PakList, ListsEveryManifestMemberWithItsSourceThenTheStagesOtherFiles) {
  testing_support::TempDir dir;
  StageEverything(dir);
  // These two files are not in the manifest, so they are expected at the end of the list, after
  // every member.
  Touch(dir.Host("stage/notes.txt"));
  Touch(dir.Host("stage/extra/09.bmp"));
  const content::PakListResult list = content::MakePakList(dir.Host("stage"), dir.Host("fonts"), dir.Host("widgets"));
  ASSERT_EQ(list.error, "");
  std::istringstream lines(list.text);
  std::string line;
  std::vector<std::string> names;
  while (std::getline(lines, line)) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    names.push_back(line.substr(0, tab));
    const std::string source = line.substr(tab + 1);
    // Every source path must be absolute and must point to a real file in the staged tree.
    EXPECT_TRUE(std::filesystem::path(source).is_absolute()) << source;
    EXPECT_TRUE(std::filesystem::is_regular_file(source)) << source;
  }
  size_t pakEntries = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest()) pakEntries += entry.place == content::ResourcePlace::DataPak;
  // The extra 2 entries are notes.txt and extra/09.bmp.
  ASSERT_EQ(names.size(), pakEntries + 2);
  // Sorted order puts "extra\\09.bmp" before "notes.txt", and the stage's forward slash becomes a
  // backslash.
  EXPECT_EQ(names[names.size() - 2], "extra\\09.bmp") << "extra files sorted, with backslashes";
  EXPECT_EQ(names.back(), "notes.txt");
  EXPECT_NE(std::find(names.begin(), names.end(), "fonts\\Arial 14.bmp"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "gui\\vesk\\tt arrow up.bmp"), names.end());
}

TEST(PakList, NamesEveryMissingMember) {
  testing_support::TempDir dir;
  StageEverything(dir);
  // One member is removed from each root. The widget file must be reported with its widgets/
  // prefix, and the stage file by its path relative to the stage.
  std::filesystem::remove(dir.Host("stage/sound/missle.wav"));
  std::filesystem::remove(dir.Host("fonts/Arial 14.bmp"));
  std::filesystem::remove(dir.Host("widgets/gui/vesk/dialog.bmp"));
  const content::PakListResult list = content::MakePakList(dir.Host("stage"), dir.Host("fonts"), dir.Host("widgets"));
  EXPECT_NE(list.error.find("sound/missle.wav"), std::string::npos) << list.error;
  EXPECT_NE(list.error.find("Arial 14.bmp"), std::string::npos) << list.error;
  EXPECT_NE(list.error.find("widgets/gui/vesk/dialog.bmp"), std::string::npos) << list.error;
}

}  // namespace
