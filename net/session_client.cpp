// What a client does with each packet from its host. The host is trusted to
// run the game, not to send sound bytes: the decoder has already refused
// records with impossible values (zero sizes, spans past the land, enums out
// of range, non-finite floats), and the handlers below refuse what only the
// game can judge (unknown tanks and weapons, updates for a land of another
// size). A refused packet changes nothing.
#include <cmath>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/game_services.h"
#include "net/network_session.h"

namespace {

// What a client takes before its join is answered: a real host sends it
// nothing else, and a record taken then would make tanks (or a battle) the
// join's answer knows nothing of.
bool TakenBeforeTheAnswer(u16 id, bool joinSent) {
  switch (id) {
    case PacketInitPlayer:  // the answer itself
      return joinSent;
    case ServerChat:
    case PacketServerKick:
    case PacketServerQuit:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool NetworkSession::HandleOnClient(ENetPeer* from) {
  (void)from;
  if (!m_joinAnswered && !TakenBeforeTheAnswer(m_received.id, m_joinSent)) return false;
  switch (m_received.id) {
    case PacketInitLandscape:
      return m_battle.ApplyHostLand(ReceivedLand());
    case PacketInitPlayer:
      return ClientInitPlayer();
    case PacketStartGame:
      // A host answers a join; before it is sent (the client is still
      // loading) a state change would skip the loading and the join.
      if (m_game.m_state == StateLoading) return false;
      m_battle.StartHostBattle();
      m_game.SetState(StateBattle);
      SendEmptyPacket(ServerReady, nullptr);
      return true;
    case PacketStartPreGame:
      if (m_game.m_state == StateLoading) return false;
      m_game.SetState(StateLobby);
      return true;
    case PacketUpdateLandscape:
      return m_battle.ApplyHostLandSpan(ReceivedLand());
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

// The land, the tanks and the match record are taken in by the battle's
// own rules, which scale and bound them (battle/battle_snapshots.cpp).
HostLand NetworkSession::ReceivedLand() const {
  const LandscapeRecord& r = m_received.landscape;
  HostLand land;
  land.count = r.count;
  land.height = r.height;
  land.first = r.first;
  land.end = r.end;
  land.topLimit = r.topLimit;
  land.backgroundIndex = r.backgroundIndex;
  land.samples = m_received.samples.data();
  land.sampleCount = m_received.samples.size();
  return land;
}

bool NetworkSession::ClientInitPlayer() {
  const PlayerRecord& r = m_received.player;
  // Name and type are already cut (31, 15) and cleaned by the decoder.
  HostTank tank;
  tank.id = r.tankId;
  tank.team = r.team;
  tank.name = String(r.name);
  tank.model = String(r.type);
  // Only the answer to this device's join names its tank, once.
  tank.isYou = r.isYou != 0;
  if (tank.isYou && m_joinAnswered) return false;
  tank.state = r.state;
  if (!m_battle.AddHostTank(tank)) return false;
  const Tank* local = m_battle.LocalTank();
  if (tank.isYou && local && local == m_battle.FindPlayerById(tank.id)) m_joinAnswered = true;
  return true;
}

bool NetworkSession::ClientUpdatePlayer() {
  TankStateBlock state = m_received.player.state;
  state.m_id = m_received.player.tankId;
  return m_battle.ApplyHostTank(state);
}

bool NetworkSession::ClientUpdateWeapons() {
  return m_battle.ApplyHostWeapons(m_received.weapons.tankId, m_received.weaponIds.data(),
                                   static_cast<i32>(m_received.weaponIds.size()));
}

void NetworkSession::ClientMatchState() {
  m_battle.ApplyHostMatch(m_received.matchState);
  DumpMatchState();
  if (m_game.m_state == StateBattle) LogLandAtTurn(m_settings.m_matchState, m_battle.Land().SurfaceDigest());
}

bool NetworkSession::ClientDeletePlayer() {
  const i32 index = IndexOf(m_battle.FindPlayerById(m_received.player.tankId));
  if (index < 0) return false;
  Tank* tank = m_battle.Tanks().m_data[index];
  if (tank == m_battle.LocalTank()) {
    m_battle.ForgetLocalTank();
    m_game.SetState(StateServerBrowser);
  }
  // Every pointer to it goes first (shots, attackers, volley, winner).
  m_battle.RemoveTank(IndexOf(tank));
  return true;
}

bool NetworkSession::ClientFireShot() {
  const RequestRecord& r = m_received.request;
  return m_battle.ApplyHostFire(r.tankId, static_cast<u16>(r.weaponId), r.angle, r.power);
}

void NetworkSession::ClientCreateItem() {
  const ItemRecord& r = m_received.item;
  m_battle.ApplyHostCrate(r.action == ItemAdd, r.crateId, r.crateType, r.value, Vec2(r.x, r.y));
}

bool NetworkSession::ClientUpdate() {
  const UpdateRecord& r = m_received.update;
  return m_battle.ApplyHostAim(r.tankId, r.angle, r.power, r.pos, r.vel, r.jetKeys);
}
