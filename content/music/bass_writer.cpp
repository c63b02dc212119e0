// Bass: the chord's root in the low register, in the song's style: held
// roots, octave jumps, driving eighths, a walking line, or a syncopated
// sparse figure. Lines lean into the next chord with a passing note.
#include <vector>

#include "content/music/part_writers.h"

namespace content {
namespace {

// IntoRange moves a note by whole octaves until it falls in [low, high]; for example 62 with the
// bass range becomes 50 and then 38.
constexpr int kBassLow = 31, kBassHigh = 43;  // G1 .. G2: the root's home

int IntoRange(int note, int low, int high) {
  while (note < low) note += 12;
  while (note > high) note -= 12;
  return note;
}

// The scale note next to `target` on the side `from` comes from: a leading note.
int Approach(const Scale& scale, int from, int target) {
  // d is the degree nearest the target. Coming from below gives the scale note one degree under
  // it. Coming from above, or from the target itself, gives the note one degree over it.
  const int d = scale.NearestDegree(target);
  return from < target ? scale.Note(d - 1) : scale.Note(d + 1);
}

}  // namespace

// Builds the whole section's bass as one list of notes, one bar at a time from firstBar. Each
// entry is a step, a length in steps, a pitch and a volume.
void WriteBass(SectionCanvas& canvas, const SectionContext& context) {
  const SectionKind kind = context.plan.kind;
  const Scale& scale = context.scale;
  const int n = canvas.StepsPerBar();
  std::vector<LineNote> line;
  // For an 8-bar intro the bass plays bars 4 to 7. A 1-bar intro gives 1 / 2 = 0, so the bass
  // plays from the start.
  const int firstBar = kind == SectionKind::Intro ? canvas.Bars() / 2 : 0;  // intros bring the bass in halfway
  BassStyle style = context.song.bass;
  // Breakdowns and bridges ignore the song's bass style and always play held roots.
  if (kind == SectionKind::Breakdown || kind == SectionKind::Bridge) style = BassStyle::Roots;
  for (int bar = firstBar; bar < canvas.Bars(); ++bar) {
    const int base = bar * n;
    const Chord chord = context.ChordAt(bar);
    const Chord next = context.ChordAt(bar + 1);
    const int root = IntoRange(scale.Note(chord.degree), kBassLow, kBassHigh);
    // The third and fifth are placed in the octave just above the root, so they sit 0 to 11
    // semitones over it.
    const int third = IntoRange(scale.Note(chord.degree + 2), root, root + 11);
    const int fifth = IntoRange(scale.Note(chord.degree + 4), root, root + 11);
    const int nextRoot = IntoRange(scale.Note(next.degree), kBassLow, kBassHigh);
    const int v = context.Volume(56), soft = context.Volume(46);
    // Only the last bar of the last section takes this path: one root held for the full bar, with
    // no passing note.
    const bool finalBar = context.last && bar == canvas.Bars() - 1;
    if (finalBar) {
      line.push_back({base, n, root, v});
      continue;
    }
    switch (style) {
      case BassStyle::Roots:
        // In a 16-step bar the notes fill steps 0–6, 8–13 and 14–15. Other bar lengths get a
        // single root that leaves the bar's last step empty.
        if (n == 16) {
          line.push_back({base, 7, root, v});
          line.push_back({base + 8, 6, root, soft});
          line.push_back({base + 14, 2, Approach(scale, root, nextRoot), soft});
        } else {
          line.push_back({base, n - 1, root, v});
        }
        break;
      case BassStyle::Octaves:
        // Eighths alternate root and octave (steps 0, 2, 4, 6 give root, root+12, root, root+12),
        // accented where the step is a multiple of 4.
        for (int s = 0; s < n; s += 2) line.push_back({base + s, 2, (s / 2) % 2 ? root + 12 : root, s % 4 == 0 ? v : soft});
        break;
      case BassStyle::Driving:
        for (int s = 0; s < n; s += 2) {
          // The last eighth becomes a passing note only if the next chord has a different degree.
          // A repeated chord keeps the root.
          const bool approach = s == n - 2 && next.degree != chord.degree;
          line.push_back({base + s, 2, approach ? Approach(scale, root, nextRoot) : root, s % 4 == 0 ? v : soft});
        }
        break;
      case BassStyle::Walking: {
        const int beats = n / kStepsPerBeat;
        // The second tone is chosen as the third or the fifth by one coin flip per bar. In a
        // 4-beat bar the last tone is root+12, which is at least 43 and so never below nextRoot,
        // so the passing note always comes from above.
        const int tones[] = {root, context.random.Chance(0.5f) ? third : fifth, fifth, root + 12};
        for (int b = 0; b < beats; ++b) {
          int note = tones[b % 4];
          if (b == beats - 1) note = Approach(scale, note, nextRoot);
          line.push_back({base + b * kStepsPerBeat, kStepsPerBeat, note, b == 0 ? v : soft});
        }
        break;
      }
      case BassStyle::Sparse:
        line.push_back({base, 5, root, v});
        line.push_back({base + 6, 2, fifth, soft});
        if (n == 16) {
          line.push_back({base + 8, 4, root, v});
          line.push_back({base + 12, 2, root + 12, soft});
          // The passing note is aimed an octave up, so it leads on from the root+12 just before
          // it.
          line.push_back({base + 14, 2, Approach(scale, root + 12, nextRoot + 12), soft});
        } else {
          line.push_back({base + 8, 4, root, soft});
        }
        break;
    }
  }
  // One call hands the section's complete bass line to the bass channel and instrument.
  canvas.Line(kChanBass, kInsBass, line);
}

}  // namespace content
