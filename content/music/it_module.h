// Impulse Tracker modules (".it", format 2.14) built in memory and written
// out: the header with its order list, instruments with their envelopes and
// filters, samples (8- or 16-bit signed PCM, uncompressed) and packed
// patterns. Only what the game's music needs is modelled; every field the
// format has is written, the unused ones as a tracker would leave them.
//
// Limits: 64 channels, 200 rows a pattern, 25 envelope nodes, names cut to
// 25 characters, at most 99 instruments and samples, 256 orders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kItMaxChannels = 64;
constexpr int kItMaxRows = 200;
constexpr int kItMaxEnvelopeNodes = 25;
constexpr int kItMaxOrders = 256;

constexpr uint8_t kItNoNote = 253;  // an empty note slot while building (never written)
constexpr uint8_t kItNoteOff = 255;
constexpr uint8_t kItNoteCut = 254;
constexpr uint8_t kItNoVolume = 255;  // empty volume column

// Effect letters as the format numbers them: A = 1, ... Z = 26.
constexpr uint8_t ItEffect(char letter) { return static_cast<uint8_t>(letter - 'A' + 1); }

struct ItSample {
  std::string name;
  std::vector<int16_t> data;  // mono PCM at full 16-bit scale
  bool sixteenBit = false;    // stored as 16-bit; else as 8-bit (data >> 8)
  uint32_t c5Speed = 8363;    // rate at which the sample plays its C-5
  bool loop = false;
  uint32_t loopStart = 0, loopEnd = 0;  // loopEnd is one past the last looped sample
  uint8_t globalVolume = 64;  // 0..64
  uint8_t defaultVolume = 64; // 0..64
  // Auto-vibrato: speed 0..64, depth 0..32 (in 1/64 semitone units x 4),
  // sweep (rate) 0..255, waveform 0 sine.
  uint8_t vibratoSpeed = 0, vibratoDepth = 0, vibratoSweep = 0, vibratoWave = 0;
};

struct ItEnvelope {
  bool enabled = false;
  bool loop = false, sustain = false;
  bool filter = false;  // the pitch envelope drives the filter cutoff instead
  uint8_t loopStart = 0, loopEnd = 0, sustainStart = 0, sustainEnd = 0;
  struct Node {
    uint16_t tick;
    int8_t value;  // volume 0..64; panning and pitch -32..32
  };
  std::vector<Node> nodes;
};

enum class ItNewNoteAction : uint8_t { Cut = 0, Continue = 1, NoteOff = 2, NoteFade = 3 };

struct ItInstrument {
  std::string name;
  ItNewNoteAction newNoteAction = ItNewNoteAction::Cut;
  uint16_t fadeOut = 0;        // 0..256 per tick after note-off (scaled by the player)
  uint8_t globalVolume = 128;  // 0..128
  int defaultPan = -1;         // 0..64, or -1 for the channel's own
  int sample = 1;              // 1-based sample played for every note
  int transpose = 0;           // semitones added between the note played and the sample's
  int filterCutoff = -1;       // 0..127, or -1 when the filter is off
  int filterResonance = -1;    // 0..127, or -1
  ItEnvelope volume, panning, pitch;
};

struct ItCell {
  uint8_t note = kItNoNote;      // 0..119 (C-0..B-9), kItNoteOff, kItNoteCut
  uint8_t instrument = 0;        // 1-based; 0 = none
  uint8_t volume = kItNoVolume;  // 0..64 volume, 128..192 panning
  uint8_t command = 0, param = 0;
  bool Empty() const { return note == kItNoNote && instrument == 0 && volume == kItNoVolume && command == 0; }
};

struct ItPattern {
  int rows = 64;
  int channels = 0;
  std::vector<ItCell> cells;  // rows x channels, row-major
  ItPattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(static_cast<size_t>(rowCount) * channelCount) {}
  ItCell& At(int row, int channel) { return cells[static_cast<size_t>(row) * channels + channel]; }
  const ItCell& At(int row, int channel) const { return cells[static_cast<size_t>(row) * channels + channel]; }
};

struct ItModule {
  std::string title;
  std::string message;  // shown by trackers; lines separated by '\n'
  int channels = 8;
  uint8_t initialSpeed = 6, initialTempo = 125;
  uint8_t globalVolume = 128, mixVolume = 48, separation = 128;
  uint8_t channelPan[kItMaxChannels] = {};     // 0..64 (32 = centre)
  uint8_t channelVolume[kItMaxChannels] = {};  // 0..64
  std::vector<uint8_t> orders;  // pattern numbers; the list ends at its last entry
  std::vector<ItInstrument> instruments;
  std::vector<ItSample> samples;
  std::vector<ItPattern> patterns;

  ItModule() {
    for (int c = 0; c < kItMaxChannels; ++c) {
      channelPan[c] = 32;
      channelVolume[c] = 64;
    }
  }
};

// The file's bytes. Fails (empty result) on a module outside the limits.
std::vector<uint8_t> WriteItModule(const ItModule& module);

// The packed form of one pattern (without its 8-byte header), as the writer
// stores it: a channel byte per cell, a mask only when it changed, and the
// channel's last note, instrument, volume or command reused when repeated.
std::vector<uint8_t> PackItPattern(const ItPattern& pattern);

}  // namespace content
