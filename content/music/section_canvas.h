// One section of a song as it is being written: a grid of rows (sixteenth
// notes, four to a beat) by channels, later cut into patterns of four bars.
// Writers place notes, note-offs and effects by step; a later write to a
// cell replaces what was there.
#pragma once

#include <vector>

#include "content/music/it_module.h"

namespace content {

// Channels of every song, by role.
enum Channel : int {
  kChanKick, kChanSnare, kChanHats, kChanPercussion, kChanBass,
  kChanPad1, kChanPad2, kChanPad3, kChanArp, kChanLead, kChanEcho,
  kChannelCount
};

// Instruments of every song, numbered as the module numbers them (from 1).
enum Instrument : int {
  kInsKick = 1, kInsSnare, kInsClap, kInsClosedHat, kInsOpenHat, kInsCrash, kInsTom, kInsShaker,
  kInsBass, kInsPad, kInsArp, kInsLead, kInsBridge,
  kInstrumentCount = kInsBridge
};

constexpr int kStepsPerBeat = 4;
constexpr int kBarsPerPattern = 4;

// A note of a line: start step, length in steps, MIDI note, volume 0..64.
struct LineNote {
  int step, length, note, volume;
};

class SectionCanvas {
 public:
  SectionCanvas(int bars, int beatsPerBar);

  int Bars() const { return m_bars; }
  int StepsPerBar() const { return m_beatsPerBar * kStepsPerBeat; }
  int Steps() const { return m_bars * StepsPerBar(); }
  int BeatsPerBar() const { return m_beatsPerBar; }

  void Note(int step, int channel, int note, int instrument, int volume);
  void Off(int step, int channel);
  void Effect(int step, int channel, uint8_t command, uint8_t param);
  bool HasNote(int step, int channel) const;

  // Writes the notes of a line and a note-off after each note that is not
  // followed at once by the next (nor ends the section).
  void Line(int channel, int instrument, const std::vector<LineNote>& notes);

  // Patterns of kBarsPerPattern bars each.
  std::vector<ItPattern> ToPatterns() const;

 private:
  ItCell& Cell(int step, int channel);

  int m_bars, m_beatsPerBar;
  std::vector<ItCell> m_cells;
};

}  // namespace content
