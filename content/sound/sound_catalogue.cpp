/*
 * Maps each game sound file name to the recipe that builds it and turns a recipe into finished
 * audio. FindSoundRecipe does a linear, exact, case-sensitive search of the constant table.
 * RenderSignal calls the recipe's make, scales the result so its largest sample equals the
 * recipe's peak, and for non-looping sounds trims the near-silent tail and fades both ends.
 * RenderSound then encodes that signal as 8-bit WAV bytes at kSoundRate.
 */
#include "content/sound/sound_catalogue.h"

#include <algorithm>

#include "content/sound/sound_recipes.h"
#include "content/sound/wave_file.h"

namespace content {
namespace {

using namespace recipes;

// Lambdas with no captures convert to the plain function pointer that make needs, which lets
// recipes taking an argument sit in this constexpr table. Names must match the manifest's leaf
// names exactly, including case and spaces.
constexpr SoundRecipe kCatalogue[] = {
    {"Artillery1.wav", [] { return Artillery(1); }, 0.95f, false},
    {"Artillery2.wav", [] { return Artillery(2); }, 0.95f, false},
    {"Artillery3.wav", [] { return Artillery(3); }, 0.95f, false},
    {"Artillery4.wav", [] { return Artillery(4); }, 0.95f, false},
    {"battle lost.wav", BattleLost, 0.85f, false},
    {"battle won.wav", BattleWon, 0.85f, false},
    {"bomb deep.wav", BombDeep, 0.98f, false},
    {"bomb.wav", Bomb, 0.98f, false},
    {"cannon.wav", Cannon, 0.95f, false},
    {"click.wav", Click, 0.6f, false},
    {"cow.wav", Cow, 0.9f, false},
    {"crash.wav", Crash, 0.9f, false},
    {"fire.wav", Fire, 0.9f, false},
    {"fire2.wav", Fire2, 0.9f, false},
    {"hit earth.wav", HitEarth, 0.9f, false},
    {"hit high.wav", HitHigh, 0.9f, false},
    {"hit short.wav", HitShort, 0.9f, false},
    {"hit.wav", Hit, 0.92f, false},
    {"jet.wav", Jet, 0.7f, true},
    {"laserbu.wav", LaserBurst, 0.85f, false},
    {"lasersh.wav", LaserShot, 0.85f, false},
    {"machinegun.wav", MachineGun, 0.9f, false},
    {"Mechanismus1.wav", [] { return Mechanism(1); }, 0.7f, false},
    {"Mechanismus2.wav", [] { return Mechanism(2); }, 0.7f, false},
    {"Mechanismus4.wav", [] { return Mechanism(4); }, 0.8f, false},
    {"missle.wav", Missile, 0.9f, false},
    {"Pacdot2.wav", Blip, 0.55f, false},
    {"Panel1.wav", PanelConfirm, 0.7f, false},
    {"Panel3.wav", PanelRefuse, 0.6f, false},
    {"pig.wav", Pig, 0.9f, false},
    {"Pipe1.wav", Pipe, 0.8f, false},
    {"rail.wav", Rail, 0.9f, false},
    {"Rifling3.wav", Ricochet, 0.8f, false},
    {"RobotLimb2.wav", [] { return RobotLimb(2); }, 0.7f, false},
    {"RobotLimb5.wav", [] { return RobotLimb(5); }, 0.75f, false},
    {"RocketLong.wav", [] { return Rocket(2.2f); }, 0.85f, false},
    {"RocketShort.wav", [] { return Rocket(0.8f); }, 0.85f, false},
    {"Slapthunder1.wav", [] { return Slapthunder(1); }, 0.95f, false},
    {"Slapthunder2.wav", [] { return Slapthunder(2); }, 0.95f, false},
    {"Smartbomb.wav", Smartbomb, 0.95f, false},
    {"splat.wav", Splat, 0.85f, false},
    {"tank explode.wav", TankExplode, 0.98f, false},
    {"tank moving.wav", TankMoving, 0.6f, true},
    {"typing.wav", Typing, 0.6f, false},
    {"Whitelaser3.wav", WhiteLaser, 0.85f, false},
};

// Drops the silent tail that reverbs and decays leave (below one 8-bit step),
// keeping a short margin for the fade.
void TrimSilence(Signal& s) {
  // The threshold is 0.5/127, about 0.0039. TrimSilence runs after Normalize, so it is measured
  // against the final level.
  const float step = 0.5f / 127.0f;
  size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < step) --end;
  // Keeps 10 ms past the last sample at or above the step, clamped to the current size. A signal
  // that is quiet throughout keeps just its first 10 ms.
  s.resize(std::min(s.size(), end + static_cast<size_t>(SampleCount(0.01f))));
}

}  // namespace

std::span<const SoundRecipe> SoundCatalogue() { return kCatalogue; }

const SoundRecipe* FindSoundRecipe(std::string_view file) {
  const auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                               [file](const SoundRecipe& r) { return r.file == file; });
  // Returns a pointer into the static table, which stays valid for the program's life. Returns
  // nullptr when no name matches, and the first entry if names repeat.
  return it == std::end(kCatalogue) ? nullptr : it;
}

Signal RenderSignal(const SoundRecipe& recipe) {
  Signal s = recipe.make();
  // Levelling comes before trimming so the silence threshold applies to the final amplitude. An
  // all-zero signal is left unscaled.
  Normalize(s, recipe.peak);
  // Looping sounds skip trimming and fading because MakeLoop already joined their ends, and
  // cutting them would break the seam.
  if (!recipe.loops) {
    TrimSilence(s);
    FadeEdges(s, 0.001f, 0.01f);
  }
  return s;
}

std::vector<uint8_t> RenderSound(const SoundRecipe& recipe) {
  const Signal s = RenderSignal(recipe);
  return EncodeWave8(s, kSoundRate);
}

}  // namespace content
