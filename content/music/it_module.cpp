/*
 * Turns an ItModule into the bytes of an Impulse Tracker file. WriteItModule checks the limits
 * first. It then writes the header and order list, reserves a table of 32-bit offsets, and appends
 * instruments, sample headers and packed patterns in that order, patching each part's offset into
 * the table as it starts. Sample data and the message come last, and their positions are patched
 * back into the sample headers and the header's message field. ByteWriter appends every value
 * little-endian and can overwrite a 32-bit slot it has already written.
 */
#include "content/music/it_module.h"

#include <algorithm>
#include <cstring>

namespace content {
namespace {

// Every instrument record is padded to this size. The fields come to 550 bytes: 64 of header, a
// 240-byte note table and three 82-byte envelopes. Four zero bytes follow them.
constexpr int kInstrumentSize = 554;
constexpr int kSampleHeaderSize = 80;
constexpr uint16_t kFormatVersion = 0x0214;

// Grows a byte buffer least significant byte first. PatchU32 rewrites four bytes already written,
// which lets an offset be filled in once it is known.
class ByteWriter {
 public:
  void U8(uint32_t v) { m_bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(tag[i]));
  }
  // A fixed-size text field: cut to size - 1 characters, NUL-padded.
  void Text(const std::string& text, size_t size) {
    // For size 26 and a 30-character name, n is 25, so 25 characters and one NUL go out and the
    // field ends in NUL.
    const size_t n = std::min(text.size(), size - 1);
    for (size_t i = 0; i < size; ++i) U8(i < n ? static_cast<uint8_t>(text[i]) : 0);
  }
  void Zeros(size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }
  void Bytes(const std::vector<uint8_t>& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
  size_t Size() const { return m_bytes.size(); }
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t> Take() { return std::move(m_bytes); }

 private:
  std::vector<uint8_t> m_bytes;
};

// A DOS 8.3 file name for the header fields trackers show.
std::string DosName(const std::string& name, const char* extension) {
  std::string base;
  // Keeps only letters and digits, upper-cases the letters and stops at eight. For example, "Bass
  // saw 2" gives "BASSSAW2" before the extension.
  for (char c : name) {
    if (base.size() == 8) break;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) base += c;
    else if (c >= 'a' && c <= 'z') base += static_cast<char>(c - 'a' + 'A');
  }
  if (base.empty()) base = "NONAME";
  return base + extension;
}

// Writes one envelope as 82 bytes: flags, node count, loop and sustain node indices, 25 three-byte
// node slots (value, then 16-bit tick) and a trailing zero. Nodes past the 25th are dropped, and
// unused slots stay zero.
void WriteEnvelope(ByteWriter& out, const ItEnvelope& env) {
  const int n = std::min<int>(static_cast<int>(env.nodes.size()), kItMaxEnvelopeNodes);
  uint8_t flags = 0;
  // The enabled bit needs at least one node, so an enabled envelope with no nodes is written as
  // off.
  if (env.enabled && n > 0) flags |= 1;
  if (env.loop) flags |= 2;
  if (env.sustain) flags |= 4;
  if (env.filter) flags |= 0x80;
  out.U8(flags);
  out.U8(static_cast<uint32_t>(n));
  out.U8(env.loopStart);
  out.U8(env.loopEnd);
  out.U8(env.sustainStart);
  out.U8(env.sustainEnd);
  for (int i = 0; i < kItMaxEnvelopeNodes; ++i) {
    if (i < n) {
      out.U8(static_cast<uint8_t>(env.nodes[i].value));
      out.U16(env.nodes[i].tick);
    } else {
      out.Zeros(3);
    }
  }
  out.U8(0);
}

void WriteInstrument(ByteWriter& out, const ItInstrument& ins) {
  const size_t start = out.Size();
  out.Tag("IMPI");
  out.Text(DosName(ins.name, ".ITI"), 12);
  out.U8(0);
  out.U8(static_cast<uint8_t>(ins.newNoteAction));
  out.U8(0);  // duplicate check: off
  out.U8(0);
  out.U16(ins.fadeOut);
  out.U8(0);   // pitch-pan separation
  out.U8(60);  // pitch-pan centre: C-5
  out.U8(ins.globalVolume);
  // A negative pan writes 32 with the high bit set (160), which the format reads as "no default
  // pan". Otherwise the pan is capped at 64.
  out.U8(ins.defaultPan >= 0 ? static_cast<uint32_t>(std::min(ins.defaultPan, 64)) : 32 | 128);
  out.U8(0);  // random volume swing
  out.U8(0);  // random panning swing
  out.U16(kFormatVersion);
  out.U8(1);  // samples used
  out.U8(0);
  out.Text(ins.name, 26);
  // The high bit switches the value on, and -1 writes 0. A cutoff of 200 is capped to 127 and
  // written as 255.
  out.U8(ins.filterCutoff >= 0 ? 0x80 | static_cast<uint32_t>(std::min(ins.filterCutoff, 127)) : 0);
  out.U8(ins.filterResonance >= 0 ? 0x80 | static_cast<uint32_t>(std::min(ins.filterResonance, 127)) : 0);
  out.U8(0);  // MIDI channel
  out.U8(0);  // MIDI program
  out.U16(0xFFFF);  // MIDI bank: none
  // Maps each of the 120 playable notes to note + transpose, clamped to 0..119, always on the
  // instrument's one sample. With transpose -12, note 60 plays as 48 and notes 0..11 all play as
  // 0.
  for (int note = 0; note < 120; ++note) {
    out.U8(static_cast<uint32_t>(std::clamp(note + ins.transpose, 0, 119)));
    out.U8(static_cast<uint32_t>(ins.sample));
  }
  WriteEnvelope(out, ins.volume);
  WriteEnvelope(out, ins.panning);
  WriteEnvelope(out, ins.pitch);
  out.Zeros(kInstrumentSize - (out.Size() - start));
}

}  // namespace

std::vector<uint8_t> PackItPattern(const ItPattern& pattern) {
  std::vector<uint8_t> out;
  // Per-channel memory of the values last written. Each starts at -1, so the first cell on a
  // channel always writes its mask and values in full.
  int lastMask[kItMaxChannels], lastNote[kItMaxChannels], lastInstrument[kItMaxChannels], lastVolume[kItMaxChannels],
      lastCommand[kItMaxChannels];
  std::fill(std::begin(lastMask), std::end(lastMask), -1);
  std::fill(std::begin(lastNote), std::end(lastNote), -1);
  std::fill(std::begin(lastInstrument), std::end(lastInstrument), -1);
  std::fill(std::begin(lastVolume), std::end(lastVolume), -1);
  std::fill(std::begin(lastCommand), std::end(lastCommand), -1);
  for (int row = 0; row < pattern.rows; ++row) {
    for (int ch = 0; ch < pattern.channels; ++ch) {
      const ItCell& cell = pattern.At(row, ch);
      if (cell.Empty()) continue;
      int mask = 0;
      const int command = cell.command ? (cell.command << 8) | cell.param : -1;
      // Each present field sets a low bit (1, 2, 4, 8) to write a new value, or a high bit (16,
      // 32, 64, 128) to reuse the channel's last one. Example: note 60 with instrument 1 on rows
      // 0, 1 and 2 of channel 0 packs as 0x81 3 60 1, then 0x81 48, then just 0x01.
      if (cell.note != kItNoNote) mask |= cell.note == lastNote[ch] ? 16 : 1;
      if (cell.instrument) mask |= cell.instrument == lastInstrument[ch] ? 32 : 2;
      if (cell.volume != kItNoVolume) mask |= cell.volume == lastVolume[ch] ? 64 : 4;
      if (command >= 0) mask |= command == lastCommand[ch] ? 128 : 8;
      // When the mask repeats, the channel byte alone, without 0x80, tells the player to reuse the
      // last mask.
      if (mask == lastMask[ch]) {
        out.push_back(static_cast<uint8_t>(ch + 1));
      } else {
        out.push_back(static_cast<uint8_t>((ch + 1) | 0x80));
        out.push_back(static_cast<uint8_t>(mask));
        lastMask[ch] = mask;
      }
      if (mask & 1) out.push_back(cell.note), lastNote[ch] = cell.note;
      if (mask & 2) out.push_back(cell.instrument), lastInstrument[ch] = cell.instrument;
      if (mask & 4) out.push_back(cell.volume), lastVolume[ch] = cell.volume;
      if (mask & 8) {
        out.push_back(cell.command);
        out.push_back(cell.param);
        lastCommand[ch] = command;
      }
    }
    out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> WriteItModule(const ItModule& m) {
  // A module outside the limits yields an empty vector, never partial bytes. The order list must
  // leave room for the 255 end marker, so 255 entries is the most it can hold.
  if (m.channels < 1 || m.channels > kItMaxChannels || m.orders.empty() || m.orders.size() >= kItMaxOrders ||
      m.instruments.size() > 99 || m.samples.size() > 99 || m.patterns.size() > 200)
    return {};
  for (const ItPattern& p : m.patterns)
    if (p.rows < 1 || p.rows > kItMaxRows || p.channels != m.channels) return {};
  for (uint8_t order : m.orders)
    if (order >= m.patterns.size()) return {};
  for (const ItInstrument& ins : m.instruments)
    if (ins.sample < 1 || ins.sample > static_cast<int>(m.samples.size())) return {};

  ByteWriter out;
  out.Tag("IMPM");
  out.Text(m.title, 26);
  out.U8(4);   // row highlight: beat
  out.U8(16);  // row highlight: bar
  const uint32_t orderCount = static_cast<uint32_t>(m.orders.size()) + 1;  // with the end marker
  out.U16(orderCount);
  out.U16(static_cast<uint32_t>(m.instruments.size()));
  out.U16(static_cast<uint32_t>(m.samples.size()));
  out.U16(static_cast<uint32_t>(m.patterns.size()));
  out.U16(kFormatVersion);
  out.U16(kFormatVersion);
  out.U16(1 | 4 | 8);  // stereo, instruments, linear slides
  out.U16(m.message.empty() ? 0 : 1);
  out.U8(m.globalVolume);
  out.U8(m.mixVolume);
  out.U8(m.initialSpeed);
  out.U8(m.initialTempo);
  out.U8(m.separation);
  out.U8(0);  // pitch wheel depth
  std::string message;
  for (char c : m.message) message += c == '\n' ? '\r' : c;
  out.U16(message.empty() ? 0 : static_cast<uint32_t>(message.size() + 1));
  const size_t messageOffsetAt = out.Size();
  out.U32(0);
  out.U32(0);  // reserved
  // Channels beyond m.channels get pan 32 with the high bit set, which marks them disabled.
  for (int c = 0; c < kItMaxChannels; ++c) out.U8(c < m.channels ? std::min<uint32_t>(m.channelPan[c], 64) : 32 | 128);
  for (int c = 0; c < kItMaxChannels; ++c) out.U8(std::min<uint32_t>(m.channelVolume[c], 64));
  for (uint8_t order : m.orders) out.U8(order);
  out.U8(255);

  // Reserves one zeroed offset per instrument, then per sample, then per pattern. index runs
  // across all three, so the k-th sample's slot is instruments.size() + k.
  const size_t tableAt = out.Size();
  out.Zeros(4 * (m.instruments.size() + m.samples.size() + m.patterns.size()));
  auto patchTable = [&](size_t index, size_t offset) { out.PatchU32(tableAt + 4 * index, static_cast<uint32_t>(offset)); };

  size_t index = 0;
  for (const ItInstrument& ins : m.instruments) {
    patchTable(index++, out.Size());
    WriteInstrument(out, ins);
  }
  std::vector<size_t> samplePointerAt;
  for (const ItSample& s : m.samples) {
    patchTable(index++, out.Size());
    const size_t start = out.Size();
    out.Tag("IMPS");
    out.Text(DosName(s.name, ".WAV"), 12);
    out.U8(0);
    out.U8(std::min<uint32_t>(s.globalVolume, 64));
    uint8_t flags = s.data.empty() ? 0 : 1;
    if (s.sixteenBit) flags |= 2;
    // The loop bit needs a non-empty range inside the data. Otherwise no loop is flagged, although
    // loopStart and loopEnd are still written.
    if (s.loop && s.loopEnd > s.loopStart && s.loopEnd <= s.data.size()) flags |= 16;
    out.U8(flags);
    out.U8(std::min<uint32_t>(s.defaultVolume, 64));
    out.Text(s.name, 26);
    out.U8(1);   // signed samples
    out.U8(32);  // default pan, not used
    out.U32(static_cast<uint32_t>(s.data.size()));
    out.U32(s.loopStart);
    out.U32(s.loopEnd);
    out.U32(s.c5Speed);
    out.U32(0);
    out.U32(0);
    samplePointerAt.push_back(out.Size());
    out.U32(0);
    out.U8(s.vibratoSpeed);
    out.U8(s.vibratoDepth);
    out.U8(s.vibratoSweep);
    out.U8(s.vibratoWave);
    out.Zeros(kSampleHeaderSize - (out.Size() - start));
  }
  for (const ItPattern& p : m.patterns) {
    patchTable(index++, out.Size());
    const std::vector<uint8_t> packed = PackItPattern(p);
    out.U16(static_cast<uint32_t>(packed.size()));
    out.U16(static_cast<uint32_t>(p.rows));
    out.U32(0);
    out.Bytes(packed);
  }
  for (size_t i = 0; i < m.samples.size(); ++i) {
    const ItSample& s = m.samples[i];
    out.PatchU32(samplePointerAt[i], static_cast<uint32_t>(out.Size()));
    for (int16_t v : s.data) {
      if (s.sixteenBit) {
        out.U16(static_cast<uint16_t>(v));
      } else {
        // 8-bit data keeps the top byte, rounded to nearest. For 32767, (32767 + 128) >> 8 = 128,
        // which the clamp holds at 127. For 300 the result is 1.
        out.U8(static_cast<uint8_t>(static_cast<int8_t>(std::clamp((v + 128) >> 8, -128, 127))));
      }
    }
  }
  // The message goes after all sample data, with its NUL, and its offset is patched into the
  // header.
  if (!message.empty()) {
    out.PatchU32(messageOffsetAt, static_cast<uint32_t>(out.Size()));
    for (char c : message) out.U8(static_cast<uint8_t>(c));
    out.U8(0);
  }
  return out.Take();
}

}  // namespace content
