// Which recipe makes which of the game's sound files, how loud it ends up,
// and whether the game loops it. RenderSound turns a recipe into the bytes
// of its WAV file: levelled, faded at the ends (loops are left whole so they
// run on seamlessly) and stored 8-bit unsigned mono at kSoundRate.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "content/sound/synth.h"

namespace content {

struct SoundRecipe {
  std::string_view file;  // the name after "sound\", as the game spells it
  Signal (*make)();
  float peak;  // final peak level, 0..1: loud blasts, quiet clicks
  bool loops;  // the game plays it looping
};

std::span<const SoundRecipe> SoundCatalogue();
const SoundRecipe* FindSoundRecipe(std::string_view file);

// The finished signal at its final level (before 8-bit quantisation).
Signal RenderSignal(const SoundRecipe& recipe);
// The WAV file's bytes.
std::vector<uint8_t> RenderSound(const SoundRecipe& recipe);

}  // namespace content
