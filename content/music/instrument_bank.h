// The instruments the composer writes for: each voice is a synthesised
// sample plus the tracker instrument that plays it (volume envelope, new-note
// action, auto-vibrato, level in the mix).
//
// Drums are one-shot samples from the sound-effect synthesiser. Pitched
// voices are additive syntheses of an exact number of waveform periods, so
// the loop repeats without a seam: an attack whose timbre settles, then one
// looped period (or a detuned ensemble whose voices all complete whole
// cycles over the loop).
#pragma once

#include "content/music/it_module.h"

namespace content {

enum class Voice {
  Kick, Snare, Clap, ClosedHat, OpenHat, Crash, Tom, Shaker,
  BassSaw, BassRound, BassGrit,
  PadStrings, PadChoir, Organ,
  LeadSquare, LeadBrass, Flute,
  Pluck, Bell, Sitar,
};

// How samples are stored: the game's modules keep 8-bit samples at a modest
// rate; the album's studio renders use 16-bit samples at twice the rate.
struct SampleQuality {
  int rate;
  bool sixteenBit;
};
constexpr SampleQuality kGameQuality{22050, false};
constexpr SampleQuality kStudioQuality{44100, true};

struct VoiceTone {
  ItSample sample;
  ItInstrument instrument;
};

// tempo: the module's tempo, which sets how long an envelope tick is.
VoiceTone MakeVoice(Voice voice, const SampleQuality& quality, int tempo);

bool IsDrum(Voice voice);

}  // namespace content
