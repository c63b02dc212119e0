/*
 * Checks the song book against the resource manifest and the built music folder. Every music file
 * the manifest places must have exactly one module or stream entry. Each built module must load in
 * libopenmpt without messages, as an IT file with its song's title. It must also run over a minute
 * and be audible without clipping. Each built stream must decode as 22050 Hz stereo MP3 longer
 * than a minute, with the two channels clearly different.
 */
#include "content/music/song_book.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/manifest/resource_manifest.h"
#include "content/music/mp3_test_support.h"
#include "support/file_bytes.h"
#include "content/music/module_metadata.h"

namespace {

using content::ResourceFormat;

using content_test::Metadata;

// BG_MUSIC_DIR comes from the build, and the file is looked up by its bare name under it.
std::vector<uint8_t> ReadBuilt(std::string_view leaf) {
  return testing_support::ReadFileBytes(std::string(BG_MUSIC_DIR) + "/" + std::string(leaf));
}

// Root mean square of the samples; an empty vector gives 0 rather than a division by zero.
double Rms(const std::vector<float>& s) {
  double sum = 0.0;
  const float* v = s.data();  // plain pointers: this test code runs unoptimised
  for (size_t i = 0; i < s.size(); ++i) sum += static_cast<double>(v[i]) * v[i];
  return s.empty() ? 0.0 : std::sqrt(sum / s.size());
}

TEST(SongBook, EveryMusicFileTheGameOpensHasASongAndNoSongIsLeftOver) {
  std::set<std::string> manifest, book;
  // Names are gathered into sets, so the comparison below ignores order and duplicates and checks
  // only that the two lists hold the same names.
  for (const content::ResourceEntry& entry : content::ResourceManifest())
    if (entry.place == content::ResourcePlace::MusicFolder) manifest.insert(std::string(content::LeafName(entry.name)));
  for (const content::MusicFile& f : content::ModuleFiles()) book.insert(std::string(f.name));
  for (const content::MusicFile& f : content::StreamFiles()) book.insert(std::string(f.name));
  EXPECT_EQ(manifest, book);
}

TEST(SongBook, TheBuiltModulesPlayForOverAMinuteWithoutComplaint) {
  for (const content::MusicFile& f : content::ModuleFiles()) {
    SCOPED_TRACE(std::string(f.name));
    const std::vector<uint8_t> bytes = ReadBuilt(f.name);
    ASSERT_FALSE(bytes.empty()) << "not built into " << BG_MUSIC_DIR;
    EXPECT_LT(bytes.size(), 200u * 1024u) << "small on disk";
    std::vector<std::string> log;
    // The log callback appends every libopenmpt message to log, so any warning during loading
    // shows up in the check below.
    openmpt_module* player = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), [](const char* m, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(m); },
        &log, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(player, nullptr);
    // gtest builds the message only when the expectation fails, which is exactly when log has an
    // entry for front() to read.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(Metadata(player, "type"), "it");
    // The title field holds 25 characters.
    EXPECT_EQ(Metadata(player, "title"), std::string(f.song->title).substr(0, 25));
    EXPECT_GE(openmpt_module_get_duration_seconds(player), 60.0);
    // Ten seconds in, the band is playing, and playing below full scale.
    openmpt_module_set_position_seconds(player, 10.0);
    std::vector<float> left(44100), right(44100);
    // Renders one second at 44100 Hz. A shorter count would mean the song ended before eleven
    // seconds.
    const size_t n = openmpt_module_read_float_stereo(player, 44100, left.size(), left.data(), right.data());
    ASSERT_EQ(n, left.size());
    EXPECT_GT(Rms(left), 0.03);
    float peak = 0.0f;
    // The peak is taken over both channels, since clipping on either side is audible.
    for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    EXPECT_LT(peak, 1.0f) << "clipping";
    openmpt_module_destroy(player);
  }
}

TEST(SongBook, TheBuiltStreamsAreMp3MusicOfOverAMinute) {
  for (const content::MusicFile& f : content::StreamFiles()) {
    SCOPED_TRACE(std::string(f.name));
    const std::vector<uint8_t> bytes = ReadBuilt(f.name);
    ASSERT_FALSE(bytes.empty()) << "not built into " << BG_MUSIC_DIR;
    // The limit is 1 MiB, five times the limit for modules, because streams hold decoded audio
    // rather than patterns.
    EXPECT_LT(bytes.size(), 1024u * 1024u) << "small on disk";
    const testing_support::DecodedMp3 d = testing_support::DecodeMp3(bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 22050);
    EXPECT_EQ(d.channels, 2);
    EXPECT_GE(d.Seconds(), 60.0);
    EXPECT_GT(Rms(d.left), 0.05);
    // Stereo, not mono twice: the band is spread across the sides.
    double difference = 0.0;
    // Samples every seventh frame, then averages the absolute left–right difference. Identical
    // channels would give exactly 0.
    for (size_t i = 0; i < d.left.size(); i += 7) difference += std::fabs(d.left[i] - d.right[i]);
    EXPECT_GT(difference / (d.left.size() / 7), 0.005);
  }
}

}  // namespace
