/*
 * Tests the Impulse Tracker writer in three ways. It checks PackItPattern's row compression byte
 * for byte and WriteItModule's header layout and offset table. It checks that WriteItModule
 * returns an empty vector for modules the format cannot hold. It also round-trips written files
 * through libopenmpt, checking pattern cells, instrument and sample counts, duration and audible
 * output. TinyModule builds the valid baseline that each test alters. Player wraps libopenmpt
 * loading, gathers the library's log messages, and frees the module when it goes out of scope.
 */
#include "content/music/it_module.h"
#include "content/music/module_metadata.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_bytes.h"

namespace {

using content::ItCell;
using content::ItEffect;
using content::ItModule;
using content::ItPattern;
using content::kItNoteOff;
using content::PackItPattern;
using content::WriteItModule;

using content_test::Metadata;

using testing_support::U16At;
using testing_support::U32At;

ItCell NoteCell(int note, int instrument, int volume) {
  ItCell c;
  c.note = static_cast<uint8_t>(note);
  c.instrument = static_cast<uint8_t>(instrument);
  c.volume = static_cast<uint8_t>(volume);
  return c;
}

// A small but complete module: one looped 8-bit square wave, two channels.
ItModule TinyModule(int rows = 16) {
  ItModule m;
  m.title = "Tiny";
  m.channels = 2;
  m.initialTempo = 150;
  content::ItSample s;
  s.name = "Square";
  // 64 points per cycle played at a c5Speed of 64 × 262 samples per second gives about 262 cycles
  // per second at C-5. The loop covers the whole sample.
  for (int i = 0; i < 64; ++i) s.data.push_back(i < 32 ? 20000 : -20000);
  s.loop = true;
  s.loopEnd = 64;
  s.c5Speed = 64 * 262;
  m.samples.push_back(s);
  content::ItInstrument ins;
  ins.name = "Square";
  m.instruments.push_back(ins);
  ItPattern p(rows, 2);
  p.At(0, 0) = NoteCell(60, 1, 64);
  m.patterns.push_back(p);
  m.orders = {0};
  return m;
}

TEST(ItModule, PackingWritesMasksOnlyWhenTheyChangeAndReusesRepeatedValues) {
  ItPattern p(4, 2);
  p.At(0, 0) = NoteCell(60, 1, 40);  // new note, instrument, volume: mask 1|2|4
  p.At(1, 0) = NoteCell(60, 1, 40);  // all three repeat: mask 16|32|64
  p.At(2, 0) = NoteCell(62, 1, 40);  // new note only: mask 1|32|64
  p.At(2, 1).note = kItNoteOff;      // channel 2: a lone note-off, mask 1
  p.At(3, 0) = NoteCell(64, 1, 40);  // same mask as the row before: no mask byte
  p.At(3, 1).command = ItEffect('A');
  p.At(3, 1).param = 3;
  // Each channel byte is channel + 1, with 0x80 set when a mask byte follows. In row 3, channel
  // 1's mask 0x61 equals its previous mask, so only 0x01 and the note are written. Channel 2's
  // mask changes to 0x08 (command), so 0x82 is followed by the mask, then command 1 and parameter
  // 3. Each row ends with 0.
  const std::vector<uint8_t> expected = {
      0x81, 0x07, 60, 1, 40, 0,         // row 0
      0x81, 0x70, 0,                    // row 1
      0x81, 0x61, 62, 0x82, 0x01, 255, 0,  // row 2
      0x01, 64, 0x82, 0x08, 1, 3, 0,    // row 3
  };
  EXPECT_EQ(PackItPattern(p), expected);
}

TEST(ItModule, EmptyRowsPackToASingleZero) {
  // With 3 rows of 4 empty channels, no channel bytes are written, only one terminator per row.
  EXPECT_EQ(PackItPattern(ItPattern(3, 4)), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(ItModule, HeaderOffsetsPointAtEachPart) {
  ItModule m = TinyModule();
  m.message = "line one\nline two";
  const std::vector<uint8_t> f = WriteItModule(m);
  ASSERT_GT(f.size(), 0xC0u);
  EXPECT_EQ(std::memcmp(f.data(), "IMPM", 4), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data() + 4)), "Tiny");
  // The order list is written with its 255 end marker, so one order counts as 2.
  EXPECT_EQ(U16At(f, 0x20), 2u);  // orders, with the end marker
  EXPECT_EQ(U16At(f, 0x22), 1u);
  EXPECT_EQ(U16At(f, 0x24), 1u);
  EXPECT_EQ(U16At(f, 0x26), 1u);
  EXPECT_EQ(U16At(f, 0x28), 0x0214u);
  EXPECT_EQ(U16At(f, 0x2C) & 4, 4u) << "instrument mode";
  EXPECT_EQ(f[0x33], 150) << "tempo";
  // In the channel pan table, 32 is the centre, and 128 added marks a channel as disabled beyond
  // the module's 2 channels.
  EXPECT_EQ(f[0x40 + 1], 32) << "channel 2 enabled";
  EXPECT_EQ(f[0x40 + 2], 32 | 128) << "channel 3 disabled";
  EXPECT_EQ(f[0xC0], 0);
  EXPECT_EQ(f[0xC1], 255);
  // The offset table follows the order list. It holds the instrument offsets, then the sample
  // offsets, then the pattern offsets, one 32-bit entry each.
  const size_t table = 0xC2;
  const uint32_t instrument = U32At(f, table), sample = U32At(f, table + 4), pattern = U32At(f, table + 8);
  EXPECT_EQ(std::memcmp(f.data() + instrument, "IMPI", 4), 0);
  EXPECT_EQ(std::memcmp(f.data() + sample, "IMPS", 4), 0);
  EXPECT_EQ(U16At(f, pattern + 2), 16u) << "rows";
  EXPECT_EQ(U32At(f, sample + 0x30), 64u) << "sample length";
  const uint32_t data = U32At(f, sample + 0x48);
  ASSERT_LT(data + 64, f.size() + 1);
  // 16-bit sample values are scaled to 8 bits: 20000 / 256 = 78.125, stored as 78.
  EXPECT_EQ(static_cast<int8_t>(f[data]), 78) << "20000 / 256, rounded";
  EXPECT_EQ(static_cast<int8_t>(f[data + 63]), -78);
  const uint32_t message = U32At(f, 0x38);
  // The message is 17 characters plus its terminating zero, giving 18. The newline is stored as a
  // carriage return.
  EXPECT_EQ(U16At(f, 0x36), 18u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data() + message)), "line one\rline two");
}

// Each case breaks one rule of the TinyModule baseline. The writer must signal refusal by
// returning no bytes at all: an order past the patterns, a pattern width other than the module's
// channels, more than 200 rows, or an instrument naming sample 2 when only 1 exists.
TEST(ItModule, RefusesModulesOutsideTheFormat) {
  const struct {
    const char* what;
    void (*spoil)(ItModule&);
  } cases[] = {
      {"no orders", [](ItModule& m) { m.orders.clear(); }},
      {"order past the patterns", [](ItModule& m) { m.orders = {1}; }},
      {"no channels", [](ItModule& m) { m.channels = 0; }},
      {"pattern of another width", [](ItModule& m) { m.patterns[0] = ItPattern(16, 3); }},
      {"too many rows", [](ItModule& m) { m.patterns[0] = ItPattern(201, 2); }},
      {"instrument without its sample", [](ItModule& m) { m.instruments[0].sample = 2; }},
  };
  for (const auto& c : cases) {
    ItModule m = TinyModule();
    c.spoil(m);
    EXPECT_TRUE(WriteItModule(m).empty()) << c.what;
  }
}

// The log callback is given this Player as its user pointer. Messages are appended to this
// object's log for as long as the module lives.
struct Player {
  openmpt_module* module = nullptr;
  std::vector<std::string> log;
  explicit Player(const std::vector<uint8_t>& bytes) {
    module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), [](const char* m, void* user) { static_cast<Player*>(user)->log.push_back(m); }, this,
        nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  ~Player() {
    if (module) openmpt_module_destroy(module);
  }
  // Reads from pattern 0 only, which is the single pattern these tests build.
  int Cell(int row, int channel, int command) { return openmpt_module_get_pattern_row_channel_command(module, 0, row, channel, command); }
};

TEST(ItModule, PatternsReadBackThroughTheTrackerLibraryCellForCell) {
  ItModule m = TinyModule(8);
  ItPattern& p = m.patterns[0];
  p.At(0, 0) = NoteCell(48, 1, 64);
  p.At(1, 0) = NoteCell(48, 1, 64);
  p.At(2, 0) = NoteCell(50, 1, 30);
  p.At(3, 0).note = kItNoteOff;
  p.At(4, 0) = NoteCell(50, 1, 30);
  p.At(4, 0).command = ItEffect('H');
  p.At(4, 0).param = 0x44;
  p.At(5, 0) = NoteCell(50, 1, 30);
  p.At(5, 0).command = ItEffect('H');
  p.At(5, 0).param = 0x44;
  p.At(6, 1) = NoteCell(72, 1, 10);
  p.At(7, 1).note = content::kItNoteCut;
  Player player(WriteItModule(m));
  ASSERT_NE(player.module, nullptr);
  EXPECT_EQ(Metadata(player.module, "type"), "it");
  for (int row = 0; row < 8; ++row)
    for (int ch = 0; ch < 2; ++ch) {
      SCOPED_TRACE("row " + std::to_string(row) + " channel " + std::to_string(ch));
      const ItCell& c = p.At(row, ch);
      // The library counts notes from 1 (C-0) and keeps 255 and 254 for off and cut.
      const int note = c.note == content::kItNoNote ? 0 : (c.note >= 254 ? c.note : c.note + 1);
      EXPECT_EQ(player.Cell(row, ch, OPENMPT_MODULE_COMMAND_NOTE), note);
      EXPECT_EQ(player.Cell(row, ch, OPENMPT_MODULE_COMMAND_INSTRUMENT), c.instrument);
      // Volume and parameter are compared only when the cell sets them, since an empty field has
      // no defined read-back.
      if (c.volume != content::kItNoVolume) {
        EXPECT_EQ(player.Cell(row, ch, OPENMPT_MODULE_COMMAND_VOLUME), c.volume);
      }
      if (c.command) {
        EXPECT_EQ(player.Cell(row, ch, OPENMPT_MODULE_COMMAND_PARAMETER), c.param);
      }
    }
}

TEST(ItModule, TheTrackerLibraryPlaysItWithoutComplaint) {
  ItModule m = TinyModule();
  m.instruments[0].volume.enabled = true;
  m.instruments[0].volume.sustain = true;
  m.instruments[0].volume.nodes = {{0, 64}, {10, 32}, {20, 0}};
  // The note-off at row 8 releases the sustained envelope, exercising its release through nodes 32
  // and 0.
  m.patterns[0].At(8, 0).note = kItNoteOff;
  Player player(WriteItModule(m));
  ASSERT_NE(player.module, nullptr);
  // gtest evaluates the streamed message only when the check fails, so front() is reached only
  // when the log is non-empty.
  EXPECT_TRUE(player.log.empty()) << player.log.front();
  EXPECT_EQ(openmpt_module_get_num_instruments(player.module), 1);
  EXPECT_EQ(openmpt_module_get_num_samples(player.module), 1);
  // 16 rows of 6 ticks at tempo 150 (2.5 / 150 s a tick): 1.6 seconds.
  EXPECT_NEAR(openmpt_module_get_duration_seconds(player.module), 1.6, 0.01);
  std::vector<float> out(44100);
  const size_t n = openmpt_module_read_float_mono(player.module, 44100, out.size(), out.data());
  float peak = 0.0f;
  for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(out[i]));
  // A peak above 0.05 over the first second shows the looped square actually sounds.
  EXPECT_GT(peak, 0.05f);
}

}  // namespace
