/*
 * Reads one table row into a ParticleEffectDef: the float fields are filled by their keys from
 * kParticleEffectKeys, and the name from the "name" column when that column is present.
 */
#include "battle/particle_effect_def.h"

#include "battle/table_row.h"

const char* const kParticleEffectKeys[kParticleEffectFloatCount] = {
    "posVar",   "density",  "minv",     "maxv",   "minlife", "maxlife",
    "minTheta", "maxTheta", "colorVar", "colorr", "colorg",  "colorb",
};

void ParticleEffectDef::Load(const GrowArray<String>& columns, const GrowArray<String>& values) {
  // Entry i here is filled from kParticleEffectKeys[i], so both arrays must keep the same order;
  // reordering one alone reads columns into the wrong fields.
  float* const fields[kParticleEffectFloatCount] = {&posVar,   &density,  &minv,     &maxv,   &minlife, &maxlife,
                                                     &minTheta, &maxTheta, &colorVar, &colorr, &colorg,  &colorb};
  for (i32 i = 0; i < kParticleEffectFloatCount; ++i) ReadTableFloat(columns, values, kParticleEffectKeys[i], fields[i]);
  if (const String* v = TableRowValue(columns, values, "name")) name = *v;
}
