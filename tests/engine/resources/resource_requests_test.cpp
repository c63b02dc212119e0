/*
 * Tests ResourceRequests, a switchable log of resource names asked for, each kept with whether it
 * was found. Notes made while the log is off are not kept, and it is empty once switched on. While
 * on, Note keeps each name once per outcome in first-seen order, skips null names, and stops at
 * kMaxNames while counting the rest as Dropped. ResourceLoader::Load notes each name it is asked
 * for, found or not.
 */
#include "engine/resources/resource_requests.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/resource_loader.h"

namespace {

// Turns the log into "found name" or "missing name" lines so a test compares the whole log at
// once.
std::vector<std::string> Recorded() {
  std::vector<std::string> out;
  for (i32 i = 0; i < ResourceRequests::Count(); ++i) {
    const ResourceRequest r = ResourceRequests::At(i);
    out.push_back(std::string(r.found ? "found " : "missing ") + r.name.CStr());
  }
  return out;
}

class ResourceRequestsTest : public ::testing::Test {
 protected:
  // Switches the log off so loads in other tests are not recorded here.
  void TearDown() override { ResourceRequests::Enable(false); }
};

TEST_F(ResourceRequestsTest, KeepsEachNameOncePerOutcomeInTheOrderAskedAndNothingWhileOff) {
  ResourceRequests::Enable(false);
  ResourceRequests::Note("before.bmp", true);
  ResourceRequests::Enable(true);
  EXPECT_EQ(ResourceRequests::Count(), 0) << "switching on starts empty";
  const struct {
    const char* name;
    bool found;
  } kNotes[] = {
      {"sound\\click.wav", true}, {"gui\\a.bmp", false}, {"sound\\click.wav", true},
      {"gui\\a.bmp", true},       {nullptr, true},      {"gui\\a.bmp", false},
  };
  for (const auto& n : kNotes) ResourceRequests::Note(n.name, n.found);
  // Repeats of a name with the same outcome are dropped; "gui\\a.bmp" appears once as missing and
  // once as found, and the null name is skipped.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"found sound\\click.wav", "missing gui\\a.bmp", "found gui\\a.bmp"}));
  ResourceRequests::Enable(false);
  ResourceRequests::Note("after.bmp", true);
  EXPECT_EQ(ResourceRequests::Count(), 3) << "off: nothing more is kept";
}

TEST_F(ResourceRequestsTest, StopsAtItsLimitAndCountsWhatItDropped) {
  ResourceRequests::Enable(true);
  for (i32 i = 0; i < ResourceRequests::kMaxNames + 3; ++i)
    ResourceRequests::Note(("n" + std::to_string(i)).c_str(), true);
  // The log holds exactly kMaxNames, and the three extra notes are only counted.
  EXPECT_EQ(ResourceRequests::Count(), ResourceRequests::kMaxNames);
  EXPECT_EQ(ResourceRequests::Dropped(), 3);
  EXPECT_STREQ(ResourceRequests::At(0).name.CStr(), "n0");
  // Indexing past the end returns an empty name instead of failing.
  EXPECT_EQ(ResourceRequests::At(ResourceRequests::kMaxNames).name.Length(), 0u) << "past the end: empty";
}

TEST_F(ResourceRequestsTest, EveryLoadNotesItsNameWithWhetherItWasFound) {
  // With no source switched on nothing can be found: the load fails and
  // its name is kept as missing.
  const u8 pak = ResourceLoader::EnablePakSource(0);
  const u8 loose = ResourceLoader::EnableLooseFileSource(0);
  ResourceRequests::Enable(true);
  u8* data = nullptr;
  u32 size = 0;
  // With both sources off the load fails, yet its name is still noted.
  EXPECT_TRUE(FAILED(ResourceLoader::Load("gui\\nowhere.bmp", "no.pak", &data, &size)));
  ResourceLoader::EnablePakSource(pak);
  ResourceLoader::EnableLooseFileSource(loose);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"missing gui\\nowhere.bmp"}));
}

}  // namespace
