// Weather: rain, snow, dust or hail falling over the land, as one particle
// list. The stage build picks the kind and the count; every battle frame tops
// the list up (Spawn), moves it with the wind (ParticleList::Update), drops
// what reached the land (Landscape::RemoveParticlesInLand) and draws it.
//
// Weather particles live 1000 s: they end by leaving the area or reaching
// the ground. Spawning draws from the generator the caller passes (the
// battle's effect stream); drawing draws nothing and stays inside the target.
#pragma once

#include "battle/particle_list.h"
#include "engine/base/vec2.h"

enum WeatherType : i32 {
  WeatherNone = 0,
  WeatherRain = 1,
  WeatherSnow = 2,
  WeatherDust = 3,
  WeatherHail = 4,
};

class Weather : public ParticleList {
 public:
  Weather();

  void SetType(i32 type, i32 count);
  // Adds count - current particles. Rain starts on the area's top row unless
  // fill is set or the list is empty; everything else anywhere in the area.
  void Spawn(plat::Random& random, const Vec2& wind, bool fill);
  void Draw(Surface& target, i32 sx, i32 sy) const;

  i32 m_type = WeatherNone;
  i32 m_count = 100;  // particles kept
};
