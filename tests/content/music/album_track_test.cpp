// The album's tracks: the whole chain from plan to MP3 bytes, on an excerpt
// short enough to run in every test pass. The full album is rendered twice
// and compared by the soak run (ContentGenerators.SameSourcesGiveSameBytes_streams).
#include "content/music/album_track.h"

#include <gtest/gtest.h>

#include "content/music/song_book.h"
#include "mp3_test_support.h"

namespace {

TEST(AlbumTrack, RenderingAnExcerptTwiceGivesTheSameBytes) {
  const content::AlbumTrack excerpt{content::StreamFiles()[0].song, 1, 2};
  std::string error;
  const std::vector<uint8_t> first = content::RenderAlbumTrack(excerpt, error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(content::RenderAlbumTrack(excerpt, error), first);
  const testing_support::DecodedMp3 d = testing_support::DecodeMp3(first);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rate, 22050);
  EXPECT_EQ(d.channels, 2);
  EXPECT_GT(d.Seconds(), 1.0);
  EXPECT_LT(d.Seconds(), 60.0) << "an excerpt, not the whole song";
}

}  // namespace
