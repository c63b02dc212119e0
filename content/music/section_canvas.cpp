/*
 * Stores a section as a flat vector of cells, kChannelCount per step, one step after another.
 * Writes to steps outside the section are ignored. Line turns timed notes into note and note-off
 * cells, and ToPatterns copies the grid out in pattern-sized slices.
 */
#include "content/music/section_canvas.h"

#include <algorithm>

namespace content {

SectionCanvas::SectionCanvas(int bars, int beatsPerBar)
    : m_bars(bars), m_beatsPerBar(beatsPerBar), m_cells(static_cast<size_t>(bars * beatsPerBar * kStepsPerBeat) * kChannelCount) {}

// Does no bounds check of its own: callers test the step first, and channel must be below
// kChannelCount.
ItCell& SectionCanvas::Cell(int step, int channel) { return m_cells[static_cast<size_t>(step) * kChannelCount + channel]; }

void SectionCanvas::Note(int step, int channel, int note, int instrument, int volume) {
  if (step < 0 || step >= Steps()) return;
  ItCell& c = Cell(step, channel);
  // Note and volume are clamped to 0..119 and 0..64 before being narrowed to a byte.
  c.note = static_cast<uint8_t>(std::clamp(note, 0, 119));
  c.instrument = static_cast<uint8_t>(instrument);
  c.volume = static_cast<uint8_t>(std::clamp(volume, 0, 64));
}

void SectionCanvas::Off(int step, int channel) {
  if (step < 0 || step >= Steps()) return;
  ItCell& c = Cell(step, channel);
  if (c.note != kItNoNote) return;  // a note starting here already ends the last one
  c.note = kItNoteOff;
}

void SectionCanvas::Effect(int step, int channel, uint8_t command, uint8_t param) {
  if (step < 0 || step >= Steps()) return;
  ItCell& c = Cell(step, channel);
  c.command = command;
  c.param = param;
}

bool SectionCanvas::HasNote(int step, int channel) const {
  if (step < 0 || step >= Steps()) return false;
  const uint8_t n = m_cells[static_cast<size_t>(step) * kChannelCount + channel].note;
  return n != kItNoNote && n != kItNoteOff && n != kItNoteCut;
}

void SectionCanvas::Line(int channel, int instrument, const std::vector<LineNote>& notes) {
  for (size_t i = 0; i < notes.size(); ++i) {
    const LineNote& n = notes[i];
    Note(n.step, channel, n.note, instrument, n.volume);
    const int end = n.step + n.length;
    // A next note that starts at or before this note's end cuts it off, so no off is written. A
    // 4-step note at step 0 followed at step 4 gets none; followed at step 6, it gets an off at
    // step 4.
    const bool followed = i + 1 < notes.size() && notes[i + 1].step <= end;
    if (!followed && end < Steps()) Off(end, channel);
  }
}

std::vector<ItPattern> SectionCanvas::ToPatterns() const {
  std::vector<ItPattern> patterns;
  const int rows = kBarsPerPattern * StepsPerBar();
  // In 4/4 a pattern is 64 rows. A 6-bar section (96 steps) therefore yields one 64-row pattern
  // and one 32-row pattern.
  for (int first = 0; first < Steps(); first += rows) {
    const int count = std::min(rows, Steps() - first);
    ItPattern p(count, kChannelCount);
    for (int r = 0; r < count; ++r)
      for (int ch = 0; ch < kChannelCount; ++ch) p.At(r, ch) = m_cells[static_cast<size_t>(first + r) * kChannelCount + ch];
    patterns.push_back(std::move(p));
  }
  return patterns;
}

}  // namespace content
