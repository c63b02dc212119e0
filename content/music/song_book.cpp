/*
 * Holds every song's plan as a constant, plus two tables that map file names to those plans,
 * returned as spans by ModuleFiles and StreamFiles. Plans are aggregate-initialised in SongPlan's
 * field order: title, seed, tempo, beats per bar, tonic, mode, drum and bass styles, five voices,
 * lead echo, density, then the form. A form is either written out section by section or built by
 * Ballad from five progressions. Some plans appear in both tables, so those songs share one plan
 * and one seed.
 */
#include "content/music/song_book.h"

namespace content {
namespace {

using K = SectionKind;
using V = Voice;

// Makes triads only; a seventh chord would have to be written with Seventh.
std::vector<Chord> Chords(std::initializer_list<int> degrees) {
  std::vector<Chord> out;
  for (int d : degrees) out.push_back(Triad(d));
  return out;
}

// The common shape: intro, verse, chorus, verse again, chorus, bridge,
// chorus, outro. Songs change it where they want something else.
std::vector<SectionPlan> Ballad(const std::vector<Chord>& intro, const std::vector<Chord>& verse,
                                const std::vector<Chord>& chorus, const std::vector<Chord>& bridge,
                                const std::vector<Chord>& outro) {
  // Eight sections, 56 bars: 4 each for intro and outro, 8 for the rest. The second verse has
  // variation 1 and so is written apart from the first. The three choruses match in kind, chords
  // and variation, and so sound alike.
  return {{K::Intro, 4, intro},  {K::Verse, 8, verse},   {K::Chorus, 8, chorus}, {K::Verse, 8, verse, 1},
          {K::Chorus, 8, chorus}, {K::Bridge, 8, bridge}, {K::Chorus, 8, chorus}, {K::Outro, 4, outro}};
}

// --- The game's modules --------------------------------------------------------

// The title: broad and hopeful, in D dorian.
const SongPlan kFourAges{
    "Four Ages", 0xF0A6E5, 96, 4, 50, Mode::Dorian, DrumStyle::Ballad, BassStyle::Sparse,
    V::BassRound, V::PadStrings, V::Pluck, V::LeadBrass, V::Flute, true, 0.4f,
    Ballad(Chords({0, 6, 3, 0}), Chords({0, 6, 3, 3}), Chords({2, 6, 3, 0}), Chords({3, 4, 2, 6}), Chords({2, 6, 3, 0}))};

// Battle: fast and restless, in E minor.
const SongPlan kWildBlueMonster{
    "Into the Wild Blue Monster", 0xB1E3, 138, 4, 52, Mode::Minor, DrumStyle::Breakbeat, BassStyle::Driving,
    V::BassSaw, V::PadStrings, V::Pluck, V::LeadSquare, V::Bell, true, 0.6f,
    {{K::Intro, 4, Chords({0, 5, 2, 6})},
     {K::Verse, 8, Chords({0, 5, 2, 6})},
     {K::Chorus, 8, Chords({5, 6, 0, 0})},
     {K::Breakdown, 4, Chords({0, 5})},
     {K::Verse, 8, Chords({0, 5, 2, 6}), 1},
     {K::Chorus, 8, Chords({5, 6, 0, 0})},
     {K::Bridge, 8, Chords({3, 5, 3, 4})},
     {K::Chorus, 8, Chords({5, 6, 0, 0})},
     {K::Outro, 4, Chords({5, 6, 0, 0})}}};

// Battle: the desert, in E phrygian dominant over toms.
const SongPlan kAnubisClaws{
    "Anubis Claws", 0xA2B15, 108, 4, 52, Mode::PhrygianDominant, DrumStyle::Tribal, BassStyle::Sparse,
    V::BassRound, V::PadChoir, V::Sitar, V::Flute, V::Bell, false, 0.5f,
    {{K::Intro, 4, Chords({0, 1, 0, 6})},
     {K::Verse, 8, Chords({0, 1, 0, 6})},
     {K::Chorus, 8, Chords({3, 6, 1, 0})},
     {K::Bridge, 8, Chords({5, 1, 5, 0})},
     {K::Verse, 8, Chords({0, 1, 0, 6}), 1},
     {K::Chorus, 8, Chords({3, 6, 1, 0})},
     {K::Outro, 4, Chords({3, 6, 1, 0})}}};

// Battle: grinding rock in A minor.
const SongPlan kRust{
    "Rust", 0x2057, 120, 4, 57, Mode::Minor, DrumStyle::Rock, BassStyle::Octaves,
    V::BassGrit, V::Organ, V::Pluck, V::LeadSquare, V::LeadBrass, false, 0.5f,
    Ballad(Chords({0, 0, 5, 6}), Chords({0, 0, 5, 6}), Chords({3, 5, 6, 0}), Chords({5, 6, 3, 4}), Chords({3, 5, 6, 0}))};

// Victory: bright, in G major.
const SongPlan kAirborne{
    "Airborne", 0xA1B0, 132, 4, 55, Mode::Major, DrumStyle::FourOnFloor, BassStyle::Octaves,
    V::BassSaw, V::PadStrings, V::Pluck, V::LeadBrass, V::Bell, true, 0.6f,
    {{K::Intro, 4, Chords({0, 4, 5, 3})},
     {K::Chorus, 8, Chords({3, 4, 0, 5})},
     {K::Verse, 8, Chords({0, 4, 5, 3})},
     {K::Chorus, 8, Chords({3, 4, 0, 5})},
     {K::Bridge, 4, Chords({5, 3, 0, 4})},
     {K::Chorus, 8, Chords({3, 4, 0, 5})},
     {K::Outro, 4, Chords({3, 4, 0, 0})}}};

// Defeat: slow and sorrowful, in D minor.
const SongPlan kWell{
    "Well", 0x3E11, 80, 4, 50, Mode::Minor, DrumStyle::Ballad, BassStyle::Roots,
    V::BassRound, V::PadStrings, V::Bell, V::Flute, V::PadChoir, false, 0.3f,
    {{K::Intro, 4, Chords({0, 5, 3, 4})},
     {K::Verse, 8, Chords({0, 5, 3, 4})},
     {K::Chorus, 8, Chords({3, 0, 5, 4})},
     {K::Verse, 8, Chords({0, 5, 3, 4}), 1},
     {K::Outro, 4, Chords({3, 0, 5, 4})}}};

// --- The album's own songs ----------------------------------------------------------

const SongPlan kFeline{
    "Feline", 0xFE11E, 116, 4, 57, Mode::Dorian, DrumStyle::Breakbeat, BassStyle::Walking,
    V::BassRound, V::Organ, V::Pluck, V::Flute, V::Bell, true, 0.55f,
    Ballad(Chords({0, 3, 0, 3}), Chords({0, 3, 0, 3}), Chords({2, 6, 3, 0}), Chords({4, 2, 6, 3}), Chords({2, 6, 3, 0}))};

// The only plan here in 3 beats a bar, paired with the Waltz drum style. If it is written as the
// song's last section, ChordAt turns the outro's final bar into the tonic triad.
const SongPlan kButterfly{
    "Dance of the Butterfly", 0xB77E, 138, 3, 53, Mode::Major, DrumStyle::Waltz, BassStyle::Roots,
    V::BassRound, V::PadStrings, V::Bell, V::Flute, V::Pluck, false, 0.5f,
    Ballad(Chords({0, 3, 4, 0}), Chords({0, 3, 4, 0}), Chords({5, 3, 0, 4}), Chords({1, 4, 0, 5}), Chords({5, 3, 4, 0}))};

// A 4-bar breakdown follows the first chorus. Its two-chord progression plays twice over, at
// intensity 0.75.
const SongPlan kKarota{
    "Karota", 0x6A207A, 128, 4, 55, Mode::Mixolydian, DrumStyle::FourOnFloor, BassStyle::Octaves,
    V::BassSaw, V::Organ, V::Pluck, V::LeadSquare, V::Bell, true, 0.65f,
    {{K::Intro, 4, Chords({0, 6, 3, 0})},
     {K::Verse, 8, Chords({0, 6, 3, 0})},
     {K::Chorus, 8, Chords({3, 6, 4, 0})},
     {K::Breakdown, 4, Chords({0, 6})},
     {K::Verse, 8, Chords({0, 6, 3, 0}), 1},
     {K::Chorus, 8, Chords({3, 6, 4, 0})},
     {K::Bridge, 8, Chords({5, 3, 6, 0})},
     {K::Chorus, 8, Chords({3, 6, 4, 0})},
     {K::Outro, 4, Chords({3, 6, 4, 0})}}};

// Two choruses run back to back before the outro, the second with variation 1 so it differs from
// the other three. That makes 64 bars in all, at 150 beats a minute.
const SongPlan kBugeater{
    "Bugeater", 0xB06EA7, 150, 4, 52, Mode::Phrygian, DrumStyle::Rock, BassStyle::Driving,
    V::BassGrit, V::Organ, V::Sitar, V::LeadSquare, V::LeadBrass, false, 0.7f,
    {{K::Intro, 4, Chords({0, 1, 0, 1})},
     {K::Verse, 8, Chords({0, 1, 0, 1})},
     {K::Chorus, 8, Chords({5, 1, 6, 0})},
     {K::Verse, 8, Chords({0, 1, 0, 1}), 1},
     {K::Chorus, 8, Chords({5, 1, 6, 0})},
     {K::Bridge, 8, Chords({3, 1, 3, 6})},
     {K::Chorus, 8, Chords({5, 1, 6, 0})},
     {K::Chorus, 8, Chords({5, 1, 6, 0}), 1},
     {K::Outro, 4, Chords({5, 1, 6, 0})}}};

// Its tonic, 47, is the lowest of the plans here. Its outro progression ends on two tonic bars.
const SongPlan kTidewane{
    "Tidewane", 0x71DE, 104, 4, 47, Mode::Minor, DrumStyle::HalfTime, BassStyle::Sparse,
    V::BassRound, V::PadChoir, V::Pluck, V::Flute, V::Bell, true, 0.45f,
    Ballad(Chords({0, 5, 2, 6}), Chords({0, 5, 2, 6}), Chords({5, 6, 0, 4}), Chords({3, 0, 3, 6}), Chords({5, 6, 0, 0}))};

// A walking bass under a march, with an outro progression that also ends on two tonic bars.
const SongPlan kClarion{
    "Clarion", 0xC1A2, 120, 4, 50, Mode::Major, DrumStyle::March, BassStyle::Walking,
    V::BassSaw, V::PadStrings, V::Pluck, V::LeadBrass, V::Flute, false, 0.5f,
    Ballad(Chords({0, 3, 4, 0}), Chords({0, 3, 4, 0}), Chords({0, 5, 3, 4}), Chords({1, 4, 2, 5}), Chords({3, 4, 0, 0}))};

// Shaped like kBugeater's form, with a doubled final chorus whose second half has variation 1.
// Like the other album-only plans, it appears only in the stream table.
const SongPlan kRiseOfSol{
    "Rise of Sol", 0x5015E, 112, 4, 55, Mode::Lydian, DrumStyle::Rock, BassStyle::Driving,
    V::BassSaw, V::PadChoir, V::Bell, V::LeadBrass, V::Flute, true, 0.5f,
    {{K::Intro, 4, Chords({0, 1, 0, 1})},
     {K::Verse, 8, Chords({0, 1, 0, 1})},
     {K::Chorus, 8, Chords({5, 1, 4, 0})},
     {K::Verse, 8, Chords({0, 1, 0, 1}), 1},
     {K::Chorus, 8, Chords({5, 1, 4, 0})},
     {K::Bridge, 8, Chords({2, 5, 1, 4})},
     {K::Chorus, 8, Chords({5, 1, 4, 0})},
     {K::Chorus, 8, Chords({5, 1, 4, 0}), 1},
     {K::Outro, 4, Chords({5, 1, 4, 0})}}};

// The six modules, in the order ModuleFiles returns them. kAirborne and kWell are used only here.
const MusicFile kModules[] = {
    {"Four Ages.it", &kFourAges},
    {"Into the Wild Blue Monster.it", &kWildBlueMonster},
    {"Anubis Claws.it", &kAnubisClaws},
    {"Rust.it", &kRust},
    {"Airborne.it", &kAirborne},
    {"Well.it", &kWell},
};

// Eleven streams in track order. Four of them point at plans that kModules also uses, so those
// streams and modules share a plan.
const MusicFile kStreams[] = {
    {"halvorin - tidewane - 01 - feline.mp3", &kFeline},
    {"halvorin - tidewane - 02 - dance of the butterfly.mp3", &kButterfly},
    {"halvorin - tidewane - 03 - karota.mp3", &kKarota},
    {"halvorin - tidewane - 04 - bugeater.mp3", &kBugeater},
    {"halvorin - tidewane - 05 - tidewane.mp3", &kTidewane},
    {"halvorin - tidewane - 06 - clarion.mp3", &kClarion},
    {"halvorin - tidewane - 07 - rust.mp3", &kRust},
    {"halvorin - tidewane - 08 - into the wild blue monster.mp3", &kWildBlueMonster},
    {"halvorin - tidewane - 09 - four-ages.mp3", &kFourAges},
    {"halvorin - tidewane - 10 - anubis.claws.mp3", &kAnubisClaws},
    {"halvorin - tidewane - 11 - rise of sol.mp3", &kRiseOfSol},
};

}  // namespace

// The arrays have static storage, so the spans stay valid for the whole run.
std::span<const MusicFile> ModuleFiles() { return kModules; }
std::span<const MusicFile> StreamFiles() { return kStreams; }

}  // namespace content
