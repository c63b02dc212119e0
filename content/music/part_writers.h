// The parts of a section, each written by its own writer onto the section's
// canvas: drums, bass, harmony (pads and arpeggio) and melody (lead, its
// echo, and the bridge voice). They share the section's context: the song,
// the section's plan and place in the form, its scale and its random source.
#pragma once

#include "content/common/seeded_random.h"
#include "content/music/section_canvas.h"
#include "content/music/song_plan.h"

namespace content {

struct SectionContext {
  const SongPlan& song;
  const SectionPlan& plan;
  const Scale& scale;
  bool first;  // the song's first section: no crash to open it
  bool last;   // the song's last section: no fill, ends on the tonic
  SeededRandom& random;

  Chord ChordAt(int bar) const;
  // How hard the section plays, 0..1: the verse holds back, the chorus does not.
  float Intensity() const;
  int Volume(int base) const;
};

void WriteDrums(SectionCanvas& canvas, const SectionContext& context);
void WriteBass(SectionCanvas& canvas, const SectionContext& context);
void WriteHarmony(SectionCanvas& canvas, const SectionContext& context);
void WriteMelody(SectionCanvas& canvas, const SectionContext& context);

}  // namespace content
