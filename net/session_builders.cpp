// The session's packet builders: each fills a record from the game, lets the
// encoder assemble the packet in the one send buffer, and sends it.
#include <enet/enet.h>

#include <algorithm>
#include <span>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/net_event.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/game_services.h"
#include "game/session_links.h"
#include "net/network_session.h"
#include "net/packet_encode.h"

// The battle names the records it asks for by number, as it cannot see the
// wire's names; the numbers must stay the wire's.
static_assert(kPacketInitPlayer == PacketInitPlayer && kPacketUpdatePlayer == PacketUpdatePlayer &&
              kPacketFireShot == PacketFireShot && kServerFire == ServerFire && kServerBuy == ServerBuy &&
              kServerSell == ServerSell && kServerAutobuy == ServerAutobuy);

// Every sender ends here. A null peer means the server peer on a client and every joined peer on
// the host. The result is S_OK once ENet has queued the packet, and E_FAIL with no session, no
// bytes or a failed queue.
i32 NetworkSession::SendPacket(const u8* bytes, size_t length, ENetPeer* peer) {
  if ((!m_host && !m_serverPeer) || !bytes || length == 0) return E_FAIL;
  // What the battle posted before this packet goes before it. The packet
  // is in the send buffer, which the battle's packets would overwrite: they
  // are assembled in a buffer of their own.
  if (!m_sendingBattleEvents && m_battle.HasNetEvents()) {
    // bytes may point into m_sendBuffer, and the Broadcast and Ready events go through
    // SendChatPacket and SendEmptyPacket, which refill that buffer, so the packet is copied first.
    // The call on the copy finds the events drained and goes on to send it.
    std::vector<u8> held(bytes, bytes + length);
    SendBattleEvents();
    return SendPacket(held.data(), held.size(), peer);
  }
  // A host's packet with no target fans out; the bytes are then counted in SendToAllBut, not here.
  if (m_links.m_isServer && !peer) return SendToAllBut(bytes, length, nullptr);
  m_links.m_bytesOut += static_cast<u32>(length) + kPacketOverhead;
  ENetPacket* packet = enet_packet_create(bytes, length, ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return E_FAIL;
  // On the host peer is never null here, so the fallback to m_serverPeer only serves a client.
  ENetPeer* target = peer ? peer : m_serverPeer;
  // Once enet_peer_send succeeds, ENet owns the packet, so only the failure path destroys it.
  if (!target || enet_peer_send(target, 0, packet) < 0) {
    // Not queued: still ours.
    enet_packet_destroy(packet);
    return E_FAIL;
  }
  return S_OK;
}

// One ENet packet is shared by every receiving peer. It is created at the first peer that
// qualifies, so no packet is made when none does. The result is S_OK even when no peer took it.
i32 NetworkSession::SendToAllBut(const u8* bytes, size_t length, ENetPeer* except) {
  if (!m_host || !bytes || length == 0) return E_FAIL;
  // Only players that have joined: a connection still joining learns the
  // battle from what its join sends it, in order, and would refuse
  // records of tanks it does not know yet.
  ENetPacket* packet = nullptr;
  u32 copies = 0;
  for (size_t i = 0; i < m_host->peerCount; ++i) {
    ENetPeer* each = &m_host->peers[i];
    const PeerSlot* slot = SlotOf(each);
    if (each == except || each->state != ENET_PEER_STATE_CONNECTED || !slot || !slot->joined) continue;
    if (!packet && !(packet = enet_packet_create(bytes, length, ENET_PACKET_FLAG_RELIABLE))) return E_FAIL;
    if (enet_peer_send(each, 0, packet) == 0) ++copies;
  }
  // Only sends ENet accepted are counted: three joined peers and a 20-byte packet add 3 x (20 +
  // kPacketOverhead).
  m_links.m_bytesOut += (static_cast<u32>(length) + kPacketOverhead) * copies;
  // A packet no peer took is still ours.
  if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
  return S_OK;
}

i32 NetworkSession::SendEmptyPacket(u16 id, ENetPeer* peer) {
  // The encoder returns 0 for an id that carries a record, so only header-only ids are sent.
  if (!EncodeEmptyPacket(static_cast<PacketId>(id), m_sendBuffer)) return E_FAIL;
  return SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), peer);
}

// A weaponId of 0 means the tank's selected weapon, taken only while the selection indexes a real
// inventory row; otherwise 0 is sent. The send result is dropped.
void NetworkSession::SendRequest(const Tank* tank, i32 packetId, u16 weaponId, float parameter) {
  if (!tank) return;
  RequestRecord record;
  record.tankId = static_cast<u16>(tank->m_id);
  record.power = tank->m_power;
  record.angle = tank->m_angle;
  record.parameter = parameter;
  record.weaponId = weaponId;
  if (weaponId == 0 && tank->m_selected >= 0 && tank->m_selected < tank->m_inventory.m_count)
    record.weaponId = tank->m_inventory.m_data[tank->m_selected]->id;
  if (EncodeRequestPacket(static_cast<PacketId>(packetId), record, m_sendBuffer))
    SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), nullptr);
}

i32 NetworkSession::SendMatchState(ENetPeer* peer) {
  MatchState& match = m_settings.m_matchState;
  // With no current tank, the id already stored in the match state goes out unchanged.
  if (const Tank* current = m_battle.CurrentTank()) match.currentPlayerId = current->m_id;
  if (!EncodeMatchStatePacket(match, m_sendBuffer)) return E_FAIL;
  // Only the host's broadcasts during a battle log the land, and LogLandAtTurn keeps that to once
  // per battle and turn.
  if (!peer && m_links.m_isServer && m_game.m_state == StateBattle)
    LogLandAtTurn(match, m_battle.Land().SurfaceDigest());
  return SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), peer);
}

i32 NetworkSession::SendLandscape(u16 id, ENetPeer* peer) {
  if (!m_host) return E_FAIL;
  const Landscape& land = m_battle.Land();
  const i32 width = land.Width();
  // The samples come straight from m_tops, which must hold one height per column. The width must
  // fit the 16-bit payload: (65535 - 20) / 2 = 32757 columns at most.
  if (width < 1 || land.m_tops.m_count != width || width > static_cast<i32>(kMaxLandscapeColumns)) return E_FAIL;
  LandscapeRecord record;
  record.count = static_cast<u16>(width);
  record.height = static_cast<u16>(land.Height());
  record.topLimit = static_cast<i16>(land.m_topLimit);
  record.backgroundIndex = static_cast<u16>(land.m_backgroundIndex);
  std::span<const i16> samples(land.m_tops.m_data, static_cast<size_t>(width));
  // A turn's span is the battle's to make (Battle::PostLandSpan).
  if (id != PacketInitLandscape) return E_FAIL;
  if (!EncodeLandscapePacket(static_cast<PacketId>(id), record, samples, m_sendBuffer)) return E_FAIL;
  return SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), peer);
}

void NetworkSession::LogLandAtTurn(const MatchState& match, u32 landDigest) {
  // Repeated match-state sends within one battle and turn log the land only once.
  if (match.m_currentBattle == m_landLoggedBattle && match.m_numTurns == m_landLoggedTurn) return;
  m_landLoggedBattle = match.m_currentBattle;
  m_landLoggedTurn = match.m_numTurns;
  m_game.DebugLog("land at battle %d turn %d: %08x\n", static_cast<int>(match.m_currentBattle),
                  static_cast<int>(match.m_numTurns), landDigest);
}

i32 NetworkSession::SendPlayer(Tank* tank, i32 packetId, bool isYou, ENetPeer* peer) {
  if (!tank) return E_FAIL;
  PlayerRecord record;
  CopyWireText(record.name, sizeof record.name, tank->m_name.CStr(), kWireNameMax);
  // Type is cut to the 31 characters the record sends; receivers keep fewer.
  CopyWireText(record.type, sizeof record.type, tank->m_model.CStr(), 31);
  record.team = static_cast<u16>(tank->m_team);
  record.tankId = static_cast<u16>(tank->m_id);
  record.isYou = isYou ? 1 : 0;
  // Copies the TankStateBlock view of the tank into the record.
  record.state = static_cast<const TankStateBlock&>(*tank);
  if (!EncodePlayerPacket(static_cast<PacketId>(packetId), record, m_sendBuffer)) return E_FAIL;
  return SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), peer);
}

// Only the host sends inventories, and only to the tank's own peer. A tank with no peer (m_peer
// null) gets the list sent to every joined peer through SendPacket.
void NetworkSession::SendPlayerWeapons(Tank* tank) {
  if (!tank || !m_links.m_isServer) return;
  // Only the low byte of each id travels; the arsenal keeps to 255 rows.
  u8 ids[kMaxWeaponIds <= 4096 ? kMaxWeaponIds : 4096];
  const i32 count = std::min<i32>(tank->m_inventory.m_count, static_cast<i32>(sizeof ids));
  for (i32 i = 0; i < count; ++i) ids[i] = static_cast<u8>(tank->m_inventory.m_data[i]->id & 0xFF);
  if (!EncodePlayerWeaponsPacket(static_cast<u16>(tank->m_id), std::span<const u8>(ids, count), m_sendBuffer)) return;
  SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), static_cast<ENetPeer*>(tank->m_peer));
}

// A client sends its own update to the host in the host's units. The host relays an update to
// every joined peer but except, usually the peer it came from; with no except it sends to all of
// them.
void NetworkSession::SendUpdate(Tank* tank, ENetPeer* except) {
  if (!tank) return;
  UpdateRecord record;
  record.tankId = static_cast<u16>(tank->m_id);
  // Only the Up, Left and Right bits travel.
  record.jetKeys = m_battle.JetKeys() & kJetKeyBits;
  record.power = tank->m_power;
  record.angle = tank->m_angle;
  record.pos = tank->m_pos;
  record.vel = tank->m_vel;
  if (!m_links.m_isServer) record = ToHostUnits(record, m_battle.NetScaleX(), m_battle.NetScaleY());
  if (!m_links.m_isServer || !except) {
    if (EncodeUpdatePacket(record, m_sendBuffer)) SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), nullptr);
    return;
  }
  // What the battle posted goes first, as SendPacket would send it.
  SendBattleEvents();
  // SendToAllBut does not flush battle events itself, which is why SendBattleEvents runs just
  // above.
  if (EncodeUpdatePacket(record, m_sendBuffer)) SendToAllBut(m_sendBuffer.data(), m_sendBuffer.size(), except);
}

i32 NetworkSession::SendItemTo(i32 action, const Crate& crate, ENetPeer* peer) {
  ItemRecord record;
  record.action = static_cast<u16>(action);
  record.crateType = crate.type;
  record.value = crate.value;
  record.crateId = crate.id;
  record.x = crate.x;
  record.y = crate.y;
  if (!EncodeItemPacket(record, m_sendBuffer)) return E_FAIL;
  return SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), peer);
}

// The text is cut and blanked by SetChatText before encoding, whatever the caller passed.
i32 NetworkSession::SendChatPacket(const char* text, i32 senderId, ENetPeer* peer) {
  ChatRecord record;
  record.senderId = static_cast<u16>(senderId);
  SetChatText(record, text);
  if (!EncodeChatPacket(record, m_sendBuffer)) return E_FAIL;
  return SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), peer);
}

// A direct peer bypasses SendToAllBut's joined check, so this reaches a connection that has not
// joined yet. It gets land and match state, the start, the match state again, then every tank as
// an update and every crate as an add, in that order. Inventories are not sent.
void NetworkSession::SendFullState(ENetPeer* peer) {
  if (!m_links.m_isNetworkGame || !peer) return;
  SendLandscape(PacketInitLandscape, peer);
  SendMatchState(peer);
  SendEmptyPacket(PacketStartGame, peer);
  SendMatchState(peer);
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) SendPlayer(m_battle.Tanks().m_data[i], PacketUpdatePlayer, false, peer);
  for (i32 i = 0; i < m_battle.Crates().m_count; ++i) SendItemTo(ItemAdd, m_battle.Crates().m_data[i], peer);
}

void NetworkSession::DumpMatchState() {
  const MatchState& m = m_settings.m_matchState;
  m_game.DebugLog("currentPlayerId %d\n", m.currentPlayerId);
  m_game.DebugLog("endGameEvent %d\n", m.endGameEvent);
  m_game.DebugLog("m_currentRound %d\n", m.m_currentRound);
  m_game.DebugLog("m_currentBattle %d\n", m.m_currentBattle);
  m_game.DebugLog("m_numTurns %d\n", m.m_numTurns);
}

void NetworkSession::SendBattleEvents() {
  // Sending an event calls SendPacket, which would flush events again. The flag makes that inner
  // call skip the flush and stops this method from running inside itself.
  if (m_sendingBattleEvents) return;
  m_sendingBattleEvents = true;
  // Without a session they go nowhere, and do not pile up.
  for (NetEventList events = m_battle.TakeNetEvents(); !events.empty(); events = m_battle.TakeNetEvents())
    for (const NetEvent& event : events) SendBattleEvent(event);
  m_sendingBattleEvents = false;
}

// Each case assembles into its own local buffer and sends with a null peer, except the weapon
// list, which goes to the tank's peer. An event the encoder refuses is dropped without notice.
void NetworkSession::SendBattleEvent(const NetEvent& e) {
  if (!m_host) return;
  // Assembled apart from the send buffer, which may hold a packet waiting
  // for these to go first.
  std::vector<u8> bytes;
  switch (e.kind) {
    case NetEventKind::Item: {
      ItemRecord record;
      record.action = static_cast<u16>(e.action);
      record.crateType = e.crate.type;
      record.value = e.crate.value;
      record.crateId = e.crate.id;
      record.x = e.crate.x;
      record.y = e.crate.y;
      if (EncodeItemPacket(record, bytes)) SendPacket(bytes.data(), bytes.size(), nullptr);
      return;
    }
    case NetEventKind::PlayerWeapons: {
      const Tank* tank = m_battle.FindPlayerById(e.tankId);
      if (!tank || !m_links.m_isServer) return;
      // Cut to what the 16-bit payload can frame, so the encoder does not refuse a long list.
      const size_t count = std::min<size_t>(e.weaponIds.size(), kMaxWeaponIds);
      if (EncodePlayerWeaponsPacket(static_cast<u16>(e.tankId), std::span<const u8>(e.weaponIds.data(), count), bytes))
        SendPacket(bytes.data(), bytes.size(), static_cast<ENetPeer*>(tank->m_peer));
      return;
    }
    case NetEventKind::Update: {
      UpdateRecord record;
      record.tankId = static_cast<u16>(e.tankId);
      record.jetKeys = e.jetKeys & kJetKeyBits;
      record.power = e.power;
      record.angle = e.angle;
      record.pos = e.pos;
      record.vel = e.vel;
      if (!m_links.m_isServer) record = ToHostUnits(record, m_battle.NetScaleX(), m_battle.NetScaleY());
      if (EncodeUpdatePacket(record, bytes)) SendPacket(bytes.data(), bytes.size(), nullptr);
      return;
    }
    case NetEventKind::Request: {
      RequestRecord record;
      record.tankId = static_cast<u16>(e.tankId);
      record.power = e.power;
      record.angle = e.angle;
      record.parameter = e.parameter;
      record.weaponId = e.weaponId;
      if (EncodeRequestPacket(static_cast<PacketId>(e.packetId), record, bytes))
        SendPacket(bytes.data(), bytes.size(), nullptr);
      return;
    }
    case NetEventKind::Match:
      if (!EncodeMatchStatePacket(e.match, bytes)) return;
      if (m_links.m_isServer && m_game.m_state == StateBattle) LogLandAtTurn(e.match, e.landDigest);
      SendPacket(bytes.data(), bytes.size(), nullptr);
      return;
    case NetEventKind::LandSpan: {
      // The heights must cover exactly first .. end - 1: first 10 and end 14 need 4 heights. The
      // order check comes before the subtraction so it cannot wrap.
      if (e.landWidth < 1 || e.landWidth > kMaxLandscapeColumns || e.end < e.first ||
          e.heights.size() != size_t{e.end} - e.first)
        return;
      LandscapeRecord record;
      record.count = e.landWidth;
      record.height = e.landHeight;
      record.topLimit = e.topLimit;
      record.backgroundIndex = e.background;
      record.first = e.first;
      record.end = e.end;
      if (EncodeLandscapePacket(PacketUpdateLandscape, record, std::span<const i16>(e.heights), bytes))
        SendPacket(bytes.data(), bytes.size(), nullptr);
      return;
    }
    case NetEventKind::Player: {
      PlayerRecord record;
      CopyWireText(record.name, sizeof record.name, e.name.CStr(), kWireNameMax);
      CopyWireText(record.type, sizeof record.type, e.model.CStr(), 31);
      record.team = static_cast<u16>(e.team);
      record.tankId = static_cast<u16>(e.tankId);
      // Event copies go to every peer, so none is marked as the receiver's own tank.
      record.isYou = 0;
      record.state = e.state;
      if (EncodePlayerPacket(static_cast<PacketId>(e.packetId), record, bytes))
        SendPacket(bytes.data(), bytes.size(), nullptr);
      return;
    }
    case NetEventKind::Broadcast:
      // Broadcast does nothing on a client or outside a network game.
      Broadcast("%s", e.text.CStr());
      return;
    case NetEventKind::Ready:
      // Uses m_sendBuffer, which is safe here because SendPacket copied any packet waiting in it
      // before flushing.
      SendEmptyPacket(ServerReady, nullptr);
      return;
  }
}
