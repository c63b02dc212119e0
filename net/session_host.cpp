// What the host does with each request from a client: joins, leaves, and the
// requests that name a tank. A request acts only on a tank the sending peer
// plays (the computer's and the host's own tanks have no peer, so no client
// can name them), and goes to the battle as a command of that peer's, which
// ignores it out of turn and holds what a client could only send by cheating
// or by fault (a move beyond its range, a power or a position off the land)
// to what the game allows.
#include <enet/enet.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/game_services.h"
#include "net/network_session.h"

namespace {

constexpr char kFallbackModel[] = "Green";

}  // namespace

Tank* NetworkSession::OwnedTank(ENetPeer* from, u16 tankId) const {
  Tank* tank = m_battle.FindPlayerById(tankId);
  return tank && from && tank->m_peer == from ? tank : nullptr;
}

bool NetworkSession::PeerOwnsTank(ENetPeer* peer) const {
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i)
    if (m_battle.Tanks().m_data[i]->m_peer == peer) return true;
  return false;
}

bool NetworkSession::HandleOnHost(ENetPeer* from) {
  switch (m_received.id) {
    case ServerJoin:
      HostJoin(from);
      return true;
    case ServerLeave:
      return HostLeave(from);
    case ServerFire:
      return HostFire(from);
    case ServerMove:
      return HostMove(from);
    case ServerBuy:
    case ServerSell:
    case ServerAutobuy:
      return HostTrade(from);
    case ServerUpdate:
      return HostUpdate(from);
    case ServerChat:
      return HostChat(from);
    default:
      return true;
  }
}

bool NetworkSession::MakeUniqueName(const char* name, String& out) const {
  char candidate[kWireNameMax + 1];
  CopyWireText(candidate, sizeof candidate, name, kWireNameMax);
  const size_t length = std::strlen(candidate);
  for (i32 number = 1; number <= kLastNameNumber; ++number) {
    if (number > 1) {
      // The number always shows: the name gives way so both fit the wire's 31.
      char digits[8];
      const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
      const size_t keep = std::min(length, kWireNameMax - static_cast<size_t>(n));
      std::snprintf(candidate, sizeof candidate, "%.*s%s", static_cast<int>(keep), name, digits);
    }
    bool taken = false;
    for (i32 i = 0; !taken && i < m_battle.Tanks().m_count; ++i) taken = m_battle.Tanks().m_data[i]->m_name.Equals(candidate);
    if (!taken) {
      out = String(candidate);
      return true;
    }
  }
  return false;
}

void NetworkSession::RefuseJoin(ENetPeer* peer, const char* text) {
  SendChatPacket(text, 0, peer);
  SendEmptyPacket(PacketServerKick, peer);
  // A refused peer goes, so it cannot go on guessing; what was queued for it
  // (the reason and the kick) leaves first.
  enet_peer_disconnect_later(peer, 0);
}

void NetworkSession::HostJoin(ENetPeer* from) {
  if (!from) return;
  // One tank per connection: a repeated join would fill the server.
  if (PeerOwnsTank(from)) return;
  const JoinRecord& r = m_received.join;
  String name;
  const bool named = MakeUniqueName(r.name, name);
  if (m_battle.Tanks().m_count >= m_settings.m_maxPlayers || !named) {
    RefuseJoin(from, "Error:  Server is full.");
    return;
  }
  if (r.version != NetworkVersion) {
    RefuseJoin(from, "Error:  Invalid network version, please update your game client.");
    return;
  }
  if (m_settings.m_password.Length() > 0 &&
      std::strncmp(r.password, m_settings.m_password.CStr(), kPasswordMax) != 0) {
    RefuseJoin(from, "Error:  Invalid password.");
    return;
  }
  // A peer chooses among the tank models; "Sentry" is the host's own turret.
  String model(r.type);
  bool known = false;
  if (const GrowArray<String>* models = m_battle.TankModels())
    for (i32 i = 0; !known && i < models->m_count; ++i) known = model.Equals(models->m_data[i]);
  if (!known || model.Equals(kSentryModel)) model = String(kFallbackModel);
  Tank* tank = m_battle.AddPeerTank(name, model, from);
  if (!tank) return;
  // What the battle posted before the join goes to the players who had
  // joined then: the new one learns the battle from the answer, in order.
  SendBattleEvents();
  if (PeerSlot* slot = SlotOf(from)) slot->joined = true;
  Broadcast("%s joined.", name.CStr());
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
    Tank* each = m_battle.Tanks().m_data[i];
    SendPlayer(each, PacketInitPlayer, each == tank, from);
  }
  // Everyone else learns of the new tank; "this is you" is only in the owner's copy.
  SendPlayer(tank, PacketInitPlayer, false, nullptr);
  SendMatchState(from);
  if (m_game.m_state != StateLobby) SendFullState(from);
}

bool NetworkSession::HostLeave(ENetPeer* from) {
  Tank* tank = OwnedTank(from, m_received.request.tankId);
  if (!tank) return false;
  Broadcast("%s exited.", tank->m_name.CStr());
  RemoveOrPutOut(tank);
  return true;
}

bool NetworkSession::HostFire(ENetPeer* from) {
  const RequestRecord& r = m_received.request;
  Tank* tank = OwnedTank(from, r.tankId);
  // Weapons are numbered from 1: a request names the one it fires.
  if (!tank || r.weaponId == 0 || r.weaponId > 0xFFFFu) return false;
  const i32 ids[] = {tank->m_id};
  BattleCommand fire = MakeCommand(CommandFire, tank->m_id);
  fire.weaponId = static_cast<u16>(r.weaponId);
  fire.withAim = 1;
  fire.angle = r.angle;
  fire.power = r.power;
  const CommandResult result = m_battle.Apply(fire, CommandSource::Peer(ids, 1));
  // Out of turn is ignored; a weapon the tank does not hold is a bad request.
  if (result == CommandInvalid) return false;
  if (result != CommandApplied) return true;
  m_battle.ResetMissedTurns(tank);
  m_battle.SyncTeamInventory(tank);
  return true;
}

bool NetworkSession::HostMove(ENetPeer* from) {
  const RequestRecord& r = m_received.request;
  Tank* tank = OwnedTank(from, r.tankId);
  if (!tank) return false;
  const i32 ids[] = {tank->m_id};
  // The battle holds the move to the range left this turn.
  BattleCommand move = MakeCommand(CommandMove, tank->m_id);
  move.value = r.parameter * static_cast<float>(m_battle.Land().Width());
  if (m_battle.Apply(move, CommandSource::Peer(ids, 1)) == CommandApplied) m_battle.ResetMissedTurns(tank);
  return true;
}

bool NetworkSession::HostTrade(ENetPeer* from) {
  const RequestRecord& r = m_received.request;
  Tank* tank = OwnedTank(from, r.tankId);
  if (!tank) return false;
  const i32 ids[] = {tank->m_id};
  m_battle.ResetMissedTurns(tank);
  const CommandType type =
      m_received.id == ServerAutobuy ? CommandAutoBuy : m_received.id == ServerBuy ? CommandBuy : CommandSell;
  BattleCommand trade = MakeCommand(type, tank->m_id);
  trade.weaponId = static_cast<u16>(r.weaponId);
  m_battle.Apply(trade, CommandSource::Peer(ids, 1));
  m_battle.SyncTeamInventory(tank);
  SendPlayer(tank, PacketUpdatePlayer, false, nullptr);
  SendPlayerWeapons(tank);
  return true;
}

bool NetworkSession::HostUpdate(ENetPeer* from) {
  const UpdateRecord& r = m_received.update;
  Tank* tank = OwnedTank(from, r.tankId);
  if (!tank) return false;
  // Beyond its rate a peer's update is dropped: a flood must not reach
  // the battle, nor every other peer.
  if (!TakeAllowance(from, Rated::AimUpdate, *tank)) return true;
  const i32 ids[] = {tank->m_id};
  const CommandSource source = CommandSource::Peer(ids, 1);
  BattleCommand aim = MakeCommand(CommandAim, tank->m_id);
  aim.angle = r.angle;
  aim.power = r.power;
  m_battle.Apply(aim, source);
  if (tank->m_jetTime > 0.0f) {
    BattleCommand jet = MakeCommand(CommandJet, tank->m_id);
    jet.keys = r.jetKeys;
    jet.hasPosition = 1;
    jet.position = r.pos;
    jet.velocity = r.vel;
    m_battle.Apply(jet, source);
  }
  // The others see the aim; the sender knows it already.
  SendUpdate(tank, from);
  return true;
}

bool NetworkSession::HostChat(ENetPeer* from) {
  const ChatRecord& r = m_received.chat;
  Tank* tank = OwnedTank(from, r.senderId);
  if (!tank) return false;
  // Beyond its rate a peer's line is dropped: a flood must not fill every
  // device's chat, nor the wire.
  if (!TakeAllowance(from, Rated::ChatLine, *tank)) return true;
  // A peer's line is chat, never a command, whatever it says.
  SendChat(r.text, tank->m_id, nullptr, false);
  return true;
}
