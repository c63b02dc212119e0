// ParticleEffectDef: one row of the "ParticleEffectTable" section of
// weapons.txt: a named burst of particles (spread, density, speeds, lives,
// angles and colour). The catalogue loads and keeps the rows with the
// weapons; the battle's effects are coded, so nothing draws from them yet.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

constexpr i32 kParticleEffectFloatCount = 12;
// Column keys in field order, case-sensitive; the name is read from "name".
extern const char* const kParticleEffectKeys[kParticleEffectFloatCount];

struct ParticleEffectDef {
  // Fills the fields from one row as WeaponDef::Load does: a missing column,
  // an empty value or one that does not parse keeps the field.
  void Load(const GrowArray<String>& columns, const GrowArray<String>& values);

  float posVar = 0.0f;    // position jitter, pixels
  float density = 0.0f;   // particles per burst
  float minv = 0.0f;      // speed range
  float maxv = 0.0f;
  float minlife = 0.0f;   // life range, seconds
  float maxlife = 0.0f;
  float minTheta = 0.0f;  // angle range, degrees
  float maxTheta = 0.0f;
  float colorVar = 0.0f;  // colour jitter
  float colorr = 0.0f;    // colour, 0..255 per channel
  float colorg = 0.0f;
  float colorb = 0.0f;
  String name;
};
