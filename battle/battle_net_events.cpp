// What the battle has for the other side of a network game, posted as
// events with what they carry taken now; the session drains them into
// packets (battle/net_event.h). Offline nothing is posted.
#include <algorithm>

#include "battle/battle.h"
#include "battle/net_event.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

// Events a frame may leave for the session; a session that never drains
// (none there) must not let the list grow without end.
constexpr size_t kMaxNetEvents = 100000;

}  // namespace

NetEvent* Battle::PostNet(NetEventKind kind, const Tank* tank) {
  if (!m_host->IsNetworkGame() || m_netEvents->size() >= kMaxNetEvents) return nullptr;
  m_netEvents->emplace_back();
  NetEvent& event = m_netEvents->back();
  event.kind = kind;
  if (tank) event.tankId = tank->m_id;
  return &event;
}

NetEventList Battle::TakeNetEvents() {
  NetEventList taken;
  taken.swap(*m_netEvents);
  return taken;
}

bool Battle::HasNetEvents() const { return !m_netEvents->empty(); }

void Battle::PostPlayer(Tank* tank, i32 packetId) {
  if (!tank) return;
  NetEvent* e = PostNet(NetEventKind::Player, tank);
  if (!e) return;
  e->packetId = packetId;
  e->team = tank->m_team;
  e->name = tank->m_name;
  e->model = tank->m_model;
  e->state = static_cast<const TankStateBlock&>(*tank);
}

void Battle::PostMatch() {
  NetEvent* e = PostNet(NetEventKind::Match, nullptr);
  if (!e) return;
  MatchState& match = m_settings.m_matchState;
  if (const Tank* current = CurrentTank()) match.currentPlayerId = current->m_id;
  e->match = match;
  e->landDigest = m_landscape.SurfaceDigest();
}

void Battle::PostLandSpan() {
  NetEvent* e = PostNet(NetEventKind::LandSpan, nullptr);
  if (!e) return;
  const i32 width = m_landscape.Width();
  e->landWidth = static_cast<u16>(std::clamp(width, 0, 0xFFFF));
  e->landHeight = static_cast<u16>(std::clamp(m_landscape.Height(), 0, 0xFFFF));
  e->topLimit = static_cast<i16>(std::clamp(m_landscape.m_topLimit, -0x8000, 0x7FFF));
  e->background = static_cast<u16>(std::clamp(m_landscape.m_backgroundIndex, 0, 0xFFFF));
  u16 first = 0, last = 0;
  m_landscape.GetChangedSpan(first, last);
  // Nothing changed here: an empty span, which still brings a client's land
  // back to the heights sent before (its copy of a shot may have landed
  // elsewhere).
  if (first > last || first >= width || last >= m_landscape.m_tops.m_count) return;
  e->first = first;
  e->end = static_cast<u16>(last + 1);
  e->heights.assign(m_landscape.m_tops.m_data + first, m_landscape.m_tops.m_data + last + 1);
}

void Battle::PostItem(i32 action, const Crate& crate) {
  NetEvent* e = PostNet(NetEventKind::Item, nullptr);
  if (!e) return;
  e->action = action;
  e->crate = crate;
}

void Battle::PostPlayerWeapons(Tank* tank) {
  if (!tank) return;
  NetEvent* e = PostNet(NetEventKind::PlayerWeapons, tank);
  if (!e) return;
  // Only the low byte of each id travels; the arsenal keeps to 255 rows.
  for (i32 i = 0; i < tank->m_inventory.m_count; ++i)
    e->weaponIds.push_back(static_cast<u8>(tank->m_inventory.m_data[i]->id & 0xFF));
}

void Battle::PostUpdate(const Tank* tank) {
  if (!tank) return;
  NetEvent* e = PostNet(NetEventKind::Update, tank);
  if (!e) return;
  e->jetKeys = m_jetKeys;
  e->power = tank->m_power;
  e->angle = tank->m_angle;
  e->pos = tank->m_pos;
  e->vel = tank->m_vel;
}

void Battle::PostRequest(Tank* tank, i32 packetId, u16 weaponId, float parameter) {
  if (!tank) return;
  NetEvent* e = PostNet(NetEventKind::Request, tank);
  if (!e) return;
  e->packetId = packetId;
  e->power = tank->m_power;
  e->angle = tank->m_angle;
  e->parameter = parameter;
  e->weaponId = weaponId;
  if (weaponId == 0 && tank->m_selected >= 0 && tank->m_selected < tank->m_inventory.m_count)
    e->weaponId = tank->m_inventory.m_data[tank->m_selected]->id;
}

void Battle::PostBroadcast(const char* text) {
  NetEvent* e = PostNet(NetEventKind::Broadcast, nullptr);
  if (e) e->text = String(text);
}

void Battle::PostReady() { PostNet(NetEventKind::Ready, nullptr); }

void Battle::MarkTeamOut(Tank* tank) {
  if (!tank) return;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* other = m_tanks.m_data[i];
    if (other == tank || other->m_team != tank->m_team) continue;
    other->m_playState = TankOut;
    other->m_life = 0.0f;
    PostPlayer(other, kPacketUpdatePlayer);
  }
}
