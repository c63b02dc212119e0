// The computer player's shot simulation and its search for an aim that
// hits: a point flown through the wind and gravity in steps as long as the
// target's hit radius, tried over a window of angles at the current power,
// then over a table of powers with windows tilted from straight up toward
// the target. The same simulation predicts where a launched shot lands and
// draws the "ShowMe" aim preview.
//
// The simulation reads the battle and changes nothing but the tank's aim
// while a window is tried (restored afterwards); it draws no random number.
#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "engine/base/fast_math.h"
#include "engine/base/math_tables.h"

namespace {

constexpr i32 kMaxSteps = 1000;
// The step time follows the speed only every this many steps.
constexpr i32 kStepRefresh = 20;
// The step time of a point that does not move.
constexpr float kStillStepTime = 0.5f;
// The sky above the land a shot may climb into, in screen heights.
constexpr float kSkyScreens = 4.0f;
// Once the misses of a window have grown this often, no later miss is kept.
constexpr i32 kMaxMissGrowths = 3;
// The window around the current angle at the current power.
constexpr i32 kCurrentAimWindow = 45;
// The point PredictImpact flies toward: never reached.
constexpr float kNoTargetY = 10000.0f;
constexpr float kPredictRadius = 10.0f;
// The preview path grows by this many points at a time (up to kMaxSteps).
constexpr i32 kPreviewGrowth = 128;

struct PowerWindow {
  float power;
  i32 window;
};
// Tried in this order after the current aim; the search stops at the first
// power with a hit.
//
// The first sixteen rows lob steeply: their longest shot, full power 22
// degrees off the vertical, carries about 1,400 px at power scale 1, which
// spans a handheld's land but not one three wide screens across (3,072 px
// at 1024 x 768, where two tanks start 2,000 px or more apart). The last
// rows are 45-degree windows about the angle of longest carry, each power
// covering the distances from 72 % of its longest shot up to it, so every
// distance a shot can carry is tried; and their nearest miss, when nothing
// reaches, is the shot that lands closest to a target out of range.
constexpr PowerWindow kSearchTable[] = {
    {150.0f, 20}, {200.0f, 20}, {250.0f, 20}, {300.0f, 30}, {350.0f, 40}, {400.0f, 45},
    {450.0f, 30}, {500.0f, 20}, {300.0f, 35}, {600.0f, 15}, {200.0f, 35}, {100.0f, 35},
    {700.0f, 10}, {800.0f, 15}, {900.0f, 10}, {1000.0f, 15},
    {500.0f, 45}, {600.0f, 45}, {700.0f, 45}, {800.0f, 45}, {900.0f, 45}, {1000.0f, 45},
};
// Straight up: the table's windows tilt from here toward the target.
constexpr i32 kStraightUp = 270;

bool AnyHits(const GrowArray<ShotCandidate>& candidates) {
  for (i32 i = 0; i < candidates.m_count; ++i)
    if (candidates.m_data[i].hits.m_count > 0) return true;
  return false;
}

ShotCandidate* AddCandidate(GrowArray<ShotCandidate>& candidates, float power, i32 centre, i32 window) {
  const i32 index = candidates.AddSlot();
  if (index < 0) return nullptr;
  ShotCandidate& c = candidates.m_data[index];
  c = ShotCandidate();
  c.power = power;
  c.centre = centre;
  c.window = window;
  return &c;
}

}  // namespace

Vec2 Battle::AimVelocity(const Tank& tank) const {
  const i32 b = TruncToInt(tank.GetAimAngle());
  const float scale = m_settings.m_matchState.m_matchPowerScale;
  return Vec2(SineTable::Cos(b) * tank.m_power * scale * 0.1f, SineTable::Sin(b) * tank.m_power * scale * 0.1f);
}

bool Battle::IntegrateShot(Vec2& position, Vec2& velocity, const Vec2* target, float radius,
                           GrowArray<Vec2>* path) const {
  const Vec2 accel(m_windVector.x, m_settings.m_matchState.m_gravity + m_windVector.y);
  const float left = static_cast<float>(-m_worldMargin);
  const float right = static_cast<float>(m_worldMargin + m_landscape.Width());
  const float top = -kSkyScreens * static_cast<float>(m_screenHeight);
  const float bottom = static_cast<float>(m_screenHeight - m_panelHeight);
  const float reach = radius * radius;
  auto stepTime = [&velocity, radius]() {
    const float speed = ApproxDistance(velocity.x, velocity.y);
    return speed > 0.0f ? radius / speed : kStillStepTime;
  };

  float h = stepTime();
  for (i32 step = 1; step <= kMaxSteps; ++step) {
    velocity = velocity + accel * h;
    position = position + velocity * h;
    if (path) path->Add(position);
    if (position.x < left || position.x > right || position.y < top || position.y > bottom) return false;
    // The target before the land, as the shots themselves test tanks first.
    if (target && position.DistanceSquared(*target) < reach) return true;
    if (m_landscape.GetHeight(TruncToInt(position.x)) < TruncToInt(position.y)) return false;
    if (step % kStepRefresh == 0) h = stepTime();
  }
  return false;
}

bool Battle::SimulateShot(Vec2& position, Vec2& velocity, const Vec2& target, float radius, float& missSquared) {
  ++m_shotSimulations;
  if (IntegrateShot(position, velocity, &target, radius, nullptr)) {
    missSquared = 0.0f;
    return true;
  }
  missSquared = position.DistanceSquared(target);
  return false;
}

void Battle::TryPowerWindow(Tank* tank, const Vec2& target, float radius, float power, i32 centreAngle, i32 window,
                            GrowArray<ShotCandidate>& candidates) {
  ShotCandidate* c = AddCandidate(candidates, power, centreAngle, window);
  if (!tank || !c) return;
  const float savedAngle = tank->m_angle;
  const float savedPower = tank->m_power;
  tank->m_power = power;

  float lastMiss = 0.0f;
  bool haveLast = false;
  i32 growths = 0;
  for (i32 a = centreAngle - window / 2; a < centreAngle + window / 2; ++a) {
    tank->m_angle = static_cast<float>(a);
    Vec2 p = tank->ComputeMuzzlePos();
    Vec2 v = AimVelocity(*tank);
    float miss = 0.0f;
    if (SimulateShot(p, v, target, radius, miss)) {
      c->hits.Add(a);
      break;
    }
    // Misses that keep growing mean the window has turned away from the
    // target; what comes after that is not worth keeping.
    if (haveLast && miss > lastMiss) ++growths;
    lastMiss = miss;
    haveLast = true;
    if (growths >= kMaxMissGrowths) continue;
    if (!c->nearMiss || miss < c->bestMissSquared) {
      c->nearMiss = 1;
      c->bestAngle = a;
      c->bestMissSquared = miss;
    }
  }
  tank->m_angle = savedAngle;
  tank->m_power = savedPower;
}

void Battle::BuildShotCandidates(Tank* tank, const Tank* target, GrowArray<ShotCandidate>& candidates) {
  candidates.m_count = 0;
  if (!tank || !target) return;
  const Vec2 goal = target->GetCenterF();
  const float radius = target->m_hitRadius;
  const float savedAngle = tank->m_angle;
  const float savedPower = tank->m_power;
  const i32 currentAngle = TruncToInt(tank->m_angle);

  // 1. The aim as it stands.
  Vec2 p = tank->ComputeMuzzlePos();
  Vec2 v = AimVelocity(*tank);
  float miss = 0.0f;
  if (SimulateShot(p, v, goal, radius, miss)) {
    if (ShotCandidate* c = AddCandidate(candidates, tank->m_power, currentAngle, 0)) c->hits.Add(currentAngle);
    return;
  }

  // 2. Around it, at the same power.
  TryPowerWindow(tank, goal, radius, tank->m_power, currentAngle, kCurrentAimWindow, candidates);

  // 3. The table, tilted from straight up toward the target.
  if (!AnyHits(candidates)) {
    const i32 direction = target->m_pos.x < tank->m_pos.x ? -1 : 1;
    const float hull = tank->m_relativeAim ? tank->m_hullAngle + 90.0f : 0.0f;
    for (const PowerWindow& row : kSearchTable) {
      const i32 centre = TruncToInt(static_cast<float>(kStraightUp + direction * row.window) - hull);
      TryPowerWindow(tank, goal, radius, row.power, centre, row.window, candidates);
      if (candidates.m_count > 0 && candidates.m_data[candidates.m_count - 1].hits.m_count > 0) break;
    }
  }
  tank->m_angle = savedAngle;
  tank->m_power = savedPower;
}

bool Battle::SearchShot(Tank* tank, Tank* target, float* nearestMissSquared) {
  if (nearestMissSquared) *nearestMissSquared = -1.0f;
  if (!tank || !target) return false;
  GrowArray<ShotCandidate> candidates;
  candidates.m_growBy = 18;
  BuildShotCandidates(tank, target, candidates);

  // The least power that hits (the first of equal powers), at its first angle.
  const ShotCandidate* best = nullptr;
  for (i32 i = 0; i < candidates.m_count; ++i) {
    const ShotCandidate& c = candidates.m_data[i];
    if (c.hits.m_count > 0 && (!best || c.power < best->power)) best = &c;
  }
  if (best) {
    tank->m_angle = static_cast<float>(best->hits.m_data[0]);
    tank->m_power = best->power;
    return true;
  }
  // Else the nearest miss (the first of equal misses).
  for (i32 i = 0; i < candidates.m_count; ++i) {
    const ShotCandidate& c = candidates.m_data[i];
    if (c.nearMiss && (!best || c.bestMissSquared < best->bestMissSquared)) best = &c;
  }
  if (best) {
    if (nearestMissSquared) *nearestMissSquared = best->bestMissSquared;
    tank->m_angle = static_cast<float>(best->bestAngle);
    tank->m_power = best->power;
  }
  return false;
}

void Battle::ComputeAimPreview(const Tank& tank, GrowArray<Vec2>& points) const {
  points.m_count = 0;
  if (points.m_growBy < kPreviewGrowth) points.m_growBy = kPreviewGrowth;
  Vec2 p = tank.ComputeMuzzlePos();
  Vec2 v = AimVelocity(tank);
  IntegrateShot(p, v, nullptr, tank.m_hitRadius, &points);
}

void Battle::PredictImpact(const Tank& tank) {
  if (!m_settings.m_autoScroll) return;
  Vec2 p = tank.ComputeMuzzlePos();
  Vec2 v = AimVelocity(tank);
  float miss = 0.0f;
  SimulateShot(p, v, Vec2(0.0f, kNoTargetY), kPredictRadius, miss);
  m_predictedImpact = p;
}
