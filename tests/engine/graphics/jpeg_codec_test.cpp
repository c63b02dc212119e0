/*
 * Exercises the 5-6-5 image codecs: the channel expansion tables, SaveJpegFile and SaveBmpFile
 * writing into a temporary folder, and DecodeJpeg on built, truncated, hostile and scan-flooded
 * files. Saved files are written through a program-side path and read back through the host path
 * of the same TempDir, then decoded and compared channel by channel at 8-bit scale. Failures must
 * come back as E_FAIL or E_INVALIDARG without leaving a file behind or handing out pixels.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/image_limits.h"
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/rgb565.h"
#include "platform/win32.h"
#include "support/decoded_image.h"
#include "support/image_builders.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::JpegSpec;
using testing_support::MakeJpeg;
using testing_support::TempDir;

using testing_support::Decoded;

// The size argument lets a test hand the decoder only the first bytes of a file, to model
// truncation.
Decoded Decode(const Bytes& file, size_t size) { return testing_support::DecodeWith(DecodeJpeg, file, size); }
Decoded Decode(const Bytes& file) { return Decode(file, file.size()); }

Bytes ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns the folder's program-side path for the file into a narrow string, the form that
// SaveJpegFile and SaveBmpFile take.
std::string ProgramPath(const TempDir& dir, const std::string& file) { return plat::Narrow(dir.Program(file).c_str()); }

// A smooth 5-6-5 gradient: red across, green down, blue diagonal.
std::vector<u16> Gradient(i32 w, i32 h) {
  std::vector<u16> px(static_cast<size_t>(w) * h);
  // w and h must be at least 2, or the divisors w - 1 and h - 1 are zero. The last column gets red
  // 255 and the last row gets green 255.
  for (i32 y = 0; y < h; ++y)
    for (i32 x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = Rgb888To565(x * 255 / (w - 1), y * 255 / (h - 1), (x + y) * 255 / (w + h - 2));
  return px;
}

int ChannelError(u16 a, u16 b) {
  const int dr = std::abs(Expand5To8[a >> 11] - Expand5To8[b >> 11]);
  const int dg = std::abs(Expand6To8[(a >> 5) & 63] - Expand6To8[(b >> 5) & 63]);
  const int db = std::abs(Expand5To8[a & 31] - Expand5To8[b & 31]);
  // Returns the largest per-channel difference after expanding both pixels to 8 bits, so 5-bit red
  // 1 against 0 counts as 8.
  return std::max(dr, std::max(dg, db));
}

TEST(ExpandTables, RoundDownAndReachFullScale) {
  EXPECT_EQ(Expand5To8[0], 0);
  EXPECT_EQ(Expand5To8[1], 8);    // 255 / 31 = 8.2
  EXPECT_EQ(Expand5To8[16], 131);  // 4080 / 31 = 131.6
  EXPECT_EQ(Expand5To8[31], 255);
  EXPECT_EQ(Expand6To8[1], 4);     // 255 / 63 = 4.05
  EXPECT_EQ(Expand6To8[32], 129);  // 8160 / 63 = 129.5
  EXPECT_EQ(Expand6To8[63], 255);
  EXPECT_EQ(Rgb888To565(0xFF, 0xFF, 0xFF), 0xFFFF);
  // Conversion truncates: 7 and 3 fall below one 5-bit and one 6-bit step, while 8, 4, 8 give 1 in
  // each field, which is 0x0821.
  EXPECT_EQ(Rgb888To565(0x07, 0x03, 0x07), 0x0000);
  EXPECT_EQ(Rgb888To565(0x08, 0x04, 0x08), 0x0821);
}

TEST(SaveJpegFile, GradientSurvivesTheRoundTripWithinJpegError) {
  TempDir dir;
  const i32 w = 37, h = 23;  // not multiples of the 8 x 8 blocks
  const std::vector<u16> source = Gradient(w, h);
  ASSERT_EQ(SaveJpegFile(ProgramPath(dir, "shot0000.jpg").c_str(), source.data(), w, h, 90), S_OK);
  const Decoded d = Decode(ReadHostFile(dir.Host("shot0000.jpg")));
  ASSERT_EQ(d.result, S_OK);
  ASSERT_EQ(d.width, w);
  ASSERT_EQ(d.height, h);
  int worst = 0;
  for (size_t i = 0; i < source.size(); ++i) worst = std::max(worst, ChannelError(source[i], d.pixels[i]));
  // A limit of 24 on the 8-bit scale covers both the loss from quality-90 encoding and the 5-6-5
  // rounding.
  EXPECT_LE(worst, 24);
}

TEST(SaveJpegFile, WritesBaselineColourJpeg) {
  TempDir dir;
  const std::vector<u16> source = Gradient(16, 16);
  ASSERT_EQ(SaveJpegFile(ProgramPath(dir, "a.jpg").c_str(), source.data(), 16, 16, 90), S_OK);
  const Bytes file = ReadHostFile(dir.Host("a.jpg"));
  ASSERT_GT(file.size(), 4u);
  EXPECT_EQ(file[0], 0xFF);
  EXPECT_EQ(file[1], 0xD8);
  // The returned offset points at the frame's height field, so 4 bytes back is the frame marker's
  // type byte and 4 bytes on is the component count; 0 means no frame was found.
  const size_t sof = testing_support::JpegFrameSizeOffset(file);
  ASSERT_NE(sof, 0u);
  EXPECT_EQ(file[sof - 4], 0xC0);  // SOF0: baseline
  EXPECT_EQ(file[sof + 4], 3);     // three components
}

TEST(SaveJpegFile, FailsWithoutEndingTheProgramWhenTheFileCannotBeMade) {
  TempDir dir;
  const std::vector<u16> source = Gradient(8, 8);
  // Program paths use backslash separators, and a file in a folder that does not exist cannot be
  // created.
  EXPECT_EQ(SaveJpegFile(ProgramPath(dir, "no such folder\\x.jpg").c_str(), source.data(), 8, 8, 90), E_FAIL);
  EXPECT_EQ(SaveJpegFile(ProgramPath(dir, "").c_str(), source.data(), 8, 8, 90), E_FAIL);  // a folder
  EXPECT_EQ(SaveJpegFile(nullptr, source.data(), 8, 8, 90), E_INVALIDARG);
  EXPECT_EQ(SaveJpegFile(ProgramPath(dir, "b.jpg").c_str(), nullptr, 8, 8, 90), E_INVALIDARG);
  EXPECT_EQ(SaveJpegFile(ProgramPath(dir, "b.jpg").c_str(), source.data(), 0, 8, 90), E_INVALIDARG);
  // All the argument checks fail before any file is made, so b.jpg never appears.
  EXPECT_FALSE(std::filesystem::exists(dir.Host("b.jpg")));
}

// A file-size limit makes writes fail as a full disk would.
TEST(SaveJpegFile, WriteErrorRemovesThePartialFileAndFails) {
  TempDir dir;
  const std::vector<u16> source = Gradient(200, 200);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ is ignored so that an oversize write returns an error instead of ending the process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const HRESULT result = SaveJpegFile(ProgramPath(dir, "full.jpg").c_str(), source.data(), 200, 200, 90);
  // The old limit and handler are restored before any expectation runs, so the limit does not
  // outlive this test.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(dir.Host("full.jpg")));
}

TEST(DecodeJpeg, TruncatedFileGivesAPartialPictureAtFullSize) {
  const Bytes file = MakeJpeg(JpegSpec{64, 48, 3, 90, false});
  const Decoded d = Decode(file, file.size() / 2);
  ASSERT_EQ(d.result, S_OK);
  EXPECT_EQ(d.width, 64);
  EXPECT_EQ(d.height, 48);
}

TEST(DecodeJpeg, EveryTruncationEndsInAResultAndNoLeak) {
  for (bool progressive : {false, true}) {
    const Bytes file = MakeJpeg(JpegSpec{24, 16, 3, 75, progressive});
    // Tries every prefix length, from 0 bytes to the whole file, for both baseline and progressive
    // files.
    for (size_t n = 0; n <= file.size(); ++n) {
      const Decoded d = Decode(file, n);
      ASSERT_TRUE(d.result == S_OK || d.result == E_FAIL) << n;
      if (d.result == S_OK) {
        EXPECT_EQ(d.width, 24);
        EXPECT_EQ(d.height, 16);
      }
    }
    EXPECT_EQ(Decode(file).result, S_OK);
  }
}

TEST(DecodeJpeg, RejectsWhatItCannotDecode) {
  Bytes garbage = {0xFF, 0xD8};
  for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<u8>(i * 7 + 3));
  Bytes huge = MakeJpeg(JpegSpec{16, 16, 3, 90, false});
  // Each of these cases changes only the frame size of a valid 16 x 16 file.
  testing_support::SetJpegFrameSize(huge, 65500, 65500);
  Bytes overCap = MakeJpeg(JpegSpec{16, 16, 3, 90, false});
  testing_support::SetJpegFrameSize(overCap, 4097, 4097);
  Bytes wideOnly = MakeJpeg(JpegSpec{16, 16, 3, 90, true});
  testing_support::SetJpegFrameSize(wideOnly, 32768, 1);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty input", {}},
      {"SOI only", {0xFF, 0xD8}},
      {"not a JPEG", {'B', 'M', 0, 0, 0, 0}},
      {"garbage after SOI", garbage},
      {"grayscale", MakeJpeg(JpegSpec{8, 8, 1, 90, false})},
      {"65500 x 65500 header", huge},
      {"4097 x 4097 is over the pixel cap", overCap},
      {"side 32768", wideOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.file);
    EXPECT_EQ(d.result, E_FAIL);
    // Each case must fail with width still at -7, the same outcome the scan-limit test reads as
    // nothing handed out.
    EXPECT_EQ(d.width, -7);
  }
}

TEST(DecodeJpeg, DecodesProgressiveColourFiles) {
  const Decoded d = Decode(MakeJpeg(JpegSpec{33, 17, 3, 90, true}));
  ASSERT_EQ(d.result, S_OK);
  EXPECT_EQ(d.width, 33);
  EXPECT_EQ(d.height, 17);
}

// Thousands of scans that carry nothing still cost a walk over every block
// each: past the limit a file is refused as its next scan begins.
TEST(DecodeJpeg, RefusesFilesOfMoreScansThanTheLimit) {
  const Decoded atLimit = Decode(testing_support::MakeScanFloodJpeg(64, 48, kMaxJpegScans));
  // Exactly kMaxJpegScans scans still decode, so the limit is inclusive.
  EXPECT_EQ(atLimit.result, S_OK);
  EXPECT_EQ(atLimit.width, 64);
  EXPECT_EQ(atLimit.height, 48);
  const Decoded past = Decode(testing_support::MakeScanFloodJpeg(64, 48, kMaxJpegScans + 1));
  EXPECT_EQ(past.result, E_FAIL);
  EXPECT_EQ(past.width, -7);  // nothing handed out
  // The hostile form: thousands of scans in a file of some tens of kilobytes
  // (the benchmarks time it at the largest picture allowed).
  const testing_support::Bytes flood = testing_support::MakeScanFloodJpeg(512, 512, 5000);
  EXPECT_LT(flood.size(), 100000u);
  EXPECT_EQ(Decode(flood).result, E_FAIL);
}

TEST(SaveBmpFile, WritesWhatTheBmpReaderReadsBack) {
  TempDir dir;
  const std::vector<u16> source = Gradient(5, 3);  // 15-byte rows: one padding byte each
  ASSERT_EQ(SaveBmpFile(ProgramPath(dir, "g.bmp").c_str(), source.data(), 5, 3), S_OK);
  const Bytes file = ReadHostFile(dir.Host("g.bmp"));
  // A 54-byte header plus three 16-byte rows of 24-bit pixels.
  EXPECT_EQ(file.size(), 54u + 3 * 16);
  u16* block = nullptr;
  i32 w = 0, h = 0;
  ASSERT_EQ(DecodeBmp(file.data(), static_cast<u32>(file.size()), &block, &w, &h), S_OK);
  EXPECT_EQ(std::vector<u16>(block, block + 15), source);  // 5-6-5 → 8 → 5-6-5 is exact
  FreePixels(block);
  // The folder x does not exist, so the file cannot be made.
  EXPECT_EQ(SaveBmpFile(ProgramPath(dir, "x\\g.bmp").c_str(), source.data(), 5, 3), E_FAIL);
  EXPECT_EQ(SaveBmpFile(ProgramPath(dir, "g.bmp").c_str(), source.data(), 0, 3), E_INVALIDARG);
}

}  // namespace
