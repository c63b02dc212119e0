// What a client does with each packet from its host. The host is trusted to
// run the game, not to send sound bytes: the decoder has already refused
// records with impossible values (zero sizes, spans past the land, enums out
// of range, non-finite floats), and the handlers below refuse what only the
// game can judge (unknown tanks and weapons, updates for a land of another
// size). A refused packet changes nothing.
#include <cmath>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/game_application.h"
#include "net/network_session.h"

bool NetworkSession::HandleOnClient(ENetPeer* from) {
  (void)from;
  switch (m_received.id) {
    case PacketInitLandscape:
      return ClientInitLandscape();
    case PacketInitPlayer:
      return ClientInitPlayer();
    case PacketStartGame:
      m_battle.ResetBattle();
      m_game.SetState(StateBattle);
      SendEmptyPacket(ServerReady, nullptr);
      return true;
    case PacketStartPreGame:
      m_game.SetState(StateLobby);
      return true;
    case PacketUpdateLandscape:
      return ClientUpdateLandscape();
    case PacketUpdatePlayer:
      return ClientUpdatePlayer();
    case PacketUpdatePlayerWeapons:
      return ClientUpdateWeapons();
    case PacketUpdateSettings:
      ClientMatchState();
      return true;
    case PacketDeletePlayer:
      return ClientDeletePlayer();
    case PacketServerQuit:
      m_game.SetState(StateServerBrowser);
      Message("Server went offline.");
      return true;
    case PacketFireShot:
      return ClientFireShot();
    case PacketServerKick:
      Disconnect();
      m_game.SetState(StateServerBrowser);
      return true;
    case PacketCreateItem:
      ClientCreateItem();
      return true;
    case ServerUpdate:
      return ClientUpdate();
    case ServerChat:
      ReceiveChat(m_received.chat.text);
      return true;
    default:
      return true;
  }
}

bool NetworkSession::ClientInitLandscape() {
  const LandscapeRecord& r = m_received.landscape;
  const u16 oldWidth = m_battle.m_hostLandWidth;
  const u16 oldHeight = m_battle.m_hostLandHeight;
  m_battle.m_hostLandWidth = r.count;
  m_battle.m_hostLandHeight = r.height;
  Landscape& land = m_battle.m_landscape;
  // The stage build refuses a host land too small to scale from.
  if (!m_battle.LoadLandscape(r.backgroundIndex, false)) {
    m_battle.m_hostLandWidth = oldWidth;
    m_battle.m_hostLandHeight = oldHeight;
    return false;
  }
  land.m_topLimit = 0;
  if (!land.SetHeights(m_received.samples.data(), r.count, r.height, 1.0f, 1.0f)) return false;
  m_battle.BuildLandscapeProfile(false);
  m_battle.SetUpBattleEffects();
  m_netScaleY = static_cast<float>(land.Height()) / static_cast<float>(r.height);
  m_netScaleX = static_cast<float>(land.Width()) / static_cast<float>(r.count);
  land.m_topLimit = TruncToInt(static_cast<float>(r.topLimit) * m_netScaleY);
  return true;
}

bool NetworkSession::ClientInitPlayer() {
  const PlayerRecord& r = m_received.player;
  if (m_battle.FindPlayerById(r.tankId)) return true;
  // Name and type are already cut (31, 15) and cleaned by the decoder. A
  // "Sentry" from the host is one of its turrets and stays one.
  Tank* tank = m_battle.CreatePlayer(r.team, 0, String(r.name), String(r.type), r.tankId);
  if (!tank) return false;
  if (r.isYou) m_battle.m_localTank = tank;
  tank->SetScale(m_game.m_matchState.m_objectSize);
  static_cast<TankStateBlock&>(*tank) = r.state;
  tank->m_pos.x *= m_netScaleX;
  tank->m_pos.y *= m_netScaleY;
  m_battle.SyncTeamInventory(tank);
  return true;
}

bool NetworkSession::ClientUpdateLandscape() {
  const LandscapeRecord& r = m_received.landscape;
  // An update patches the land the host sent whole; one for another land is refused.
  if (r.count != m_battle.m_hostLandWidth || r.height != m_battle.m_hostLandHeight) return false;
  Landscape& land = m_battle.m_landscape;
  land.ClearFalling();
  // Shots still flying here have landed on the host: they end where they are.
  for (i32 i = 0; i < m_battle.m_shots.m_count; ++i) {
    Projectile* shot = m_battle.m_shots.m_data[i];
    if (!shot->m_weapon) continue;
    m_game.PlaySound(shot->m_weapon->soundHit.CStr(), false, false);
    m_battle.AddExplosionEffects(shot->m_pos, shot->m_weapon);
  }
  m_battle.ClearShots();
  land.m_topLimit = TruncToInt(static_cast<float>(r.topLimit) * m_netScaleY);
  return land.ApplyHeightSpan(m_received.samples.data(), r.first, r.end, r.count, r.height, 1.0f, 1.0f) ||
         r.first == r.end;
}

bool NetworkSession::ClientUpdatePlayer() {
  const PlayerRecord& r = m_received.player;
  Tank* tank = m_battle.FindPlayerById(r.tankId);
  if (!tank) return false;
  const bool wasAlive = !tank->m_dead;
  static_cast<TankStateBlock&>(*tank) = r.state;
  tank->m_pos.x *= m_netScaleX;
  tank->m_pos.y *= m_netScaleY;
  tank->m_moveVel.x *= m_netScaleX;
  tank->m_moveVel.y *= m_netScaleY;
  m_battle.SyncTeamInventory(tank);
  if (wasAlive && tank->m_dead) m_battle.ExplodeTank(tank);
  return true;
}

bool NetworkSession::ClientUpdateWeapons() {
  Tank* tank = m_battle.FindPlayerById(m_received.weapons.tankId);
  if (!tank) return false;
  tank->m_inventory.m_count = 0;
  for (const u8 id : m_received.weaponIds)
    if (WeaponDef* weapon = m_battle.FindWeaponById(id)) tank->m_inventory.Add(weapon);
  if (tank->m_selected >= tank->m_inventory.m_count) tank->m_selected = tank->m_inventory.m_count - 1;
  m_battle.SyncTeamInventory(tank);
  m_battle.RefreshWeaponList();
  return true;
}

void NetworkSession::ClientMatchState() {
  MatchState& match = m_game.m_matchState;
  const float oldObjectSize = match.m_objectSize;
  match = m_received.matchState;
  m_battle.m_currentTank = -1;
  for (i32 i = 0; i < m_battle.m_tanks.m_count; ++i)
    if (m_battle.m_tanks.m_data[i]->m_id == match.currentPlayerId) m_battle.m_currentTank = i;
  const float s = (m_netScaleX + m_netScaleY) / 2.0f;
  match.m_explosionScale *= s;
  match.m_shotScale *= s;
  match.m_trailSize *= s;
  match.m_objectSize *= s;
  match.m_matchPowerScale *= m_netScaleX;
  match.m_gravity *= m_netScaleX;
  match.m_moveRange *= m_netScaleX;
  if (match.m_objectSize != oldObjectSize)
    for (i32 i = 0; i < m_battle.m_tanks.m_count; ++i) m_battle.m_tanks.m_data[i]->SetScale(match.m_objectSize);
  DumpMatchState();
}

bool NetworkSession::ClientDeletePlayer() {
  const i32 index = IndexOf(m_battle.FindPlayerById(m_received.player.tankId));
  if (index < 0) return false;
  Tank* tank = m_battle.m_tanks.m_data[index];
  if (tank == m_battle.m_localTank) {
    m_battle.m_localTank = nullptr;
    m_game.SetState(StateServerBrowser);
  }
  // Every pointer to it goes first (shots, attackers, volley, winner).
  m_battle.RemoveTank(IndexOf(tank));
  return true;
}

bool NetworkSession::ClientFireShot() {
  const RequestRecord& r = m_received.request;
  Tank* tank = m_battle.FindPlayerById(r.tankId);
  WeaponDef* weapon = m_battle.FindWeaponById(static_cast<u16>(r.weaponId));
  if (!tank || !weapon) return false;
  tank->m_angle = r.angle;
  tank->m_power = r.power;
  m_battle.LaunchWeapon(tank, weapon);
  return true;
}

void NetworkSession::ClientCreateItem() {
  const ItemRecord& r = m_received.item;
  if (r.action == ItemAdd) {
    if (m_battle.m_crates.m_count >= kMaxCrates) return;
    Crate crate;
    crate.x = r.x * m_netScaleX;
    crate.y = r.y * m_netScaleY;
    crate.type = r.crateType;
    crate.value = r.value;
    crate.landed = 0;
    crate.id = r.crateId;
    m_battle.m_crates.Add(crate);
    return;
  }
  for (i32 i = 0; i < m_battle.m_crates.m_count; ++i)
    if (m_battle.m_crates.m_data[i].id == r.crateId) m_battle.m_crates.RemoveAt(i--, 1);
}

bool NetworkSession::ClientUpdate() {
  const UpdateRecord& r = m_received.update;
  Tank* tank = m_battle.FindPlayerById(r.tankId);
  if (!tank) return false;
  if (tank == m_battle.m_localTank) return true;
  tank->m_angle = r.angle;
  tank->m_power = r.power;
  if (tank->m_jetTime > 0.0f) {
    tank->m_pos = Vec2(r.pos.x * m_netScaleX, r.pos.y * m_netScaleY);
    tank->m_vel = Vec2(r.vel.x * m_netScaleX, r.vel.y * m_netScaleY);
    m_battle.m_jetKeys = r.jetKeys;
  }
  return true;
}
