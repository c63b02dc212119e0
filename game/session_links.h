// SessionLinks: the game's ends of the network: the session and the master
// server client (the program's entry point or a test sets them; null:
// offline), whether this is a network game and its host, the master's list
// of games, the traffic counted for the statistics, and the network play the
// command line asked for (network_play.h runs it).
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/base/timer.h"
#include "game/master_link.h"
#include "game/network_link.h"
#include "game/server_list.h"
#include "platform/types.h"

struct SessionLinks {
  // The master server a game announces itself to and lists games from,
  // unless the setting or BARROWGUN_MASTER_URL says otherwise.
  static constexpr const char* kDefaultMasterUrl = "http://127.0.0.1:28900/master";

  // The network session; null: offline only.
  NetworkLink* m_network = nullptr;
  u8 m_isNetworkGame = 0;
  u8 m_isServer = 0;
  float m_secondsSinceUpdate = 0.0f;  // since the last master-server announcement
  // The master-server client; null: no server list and no client keep-alive.
  MasterLink* m_master = nullptr;
  // The master server's base address: the requests' parameters are appended
  // to it. BARROWGUN_MASTER_URL, when set, takes its place.
  String m_masterUrl{kDefaultMasterUrl};
  // The last list the master gave, and the times since the last list and
  // the last keep-alive.
  GrowArray<ServerListEntry> m_serverList;
  Timer m_refreshTimer;
  Timer m_keepAliveTimer;
  u32 m_bytesIn = 0;
  u32 m_bytesOut = 0;
  float m_bytesInPerSecond = 0.0f;
  float m_bytesOutPerSecond = 0.0f;
  // A client whose own tank the computer plays at this level (0: the
  // player does; barrowgun --autoplay): it aims as a computer player would
  // and asks its host to fire, a second into each of its turns.
  i32 m_autoPlayLevel = 0;
  i32 m_autoPlayTurn = -1;      // the turn of this battle it asked to fire in
  float m_autoPlayWait = 0.0f;  // seconds of its turn gone by

  // The "Start Host" action (NetworkLink::HostGame).
  bool HostGame() { return m_network && m_network->HostGame(); }
  // A line the player typed: a console command or chat for everyone.
  void SendChat(const char* text, i32 senderId) {
    if (m_network) m_network->SendLocalChat(text, senderId);
  }

  // What the command line asked for once the main menu is up (barrowgun
  // --host / --join): hosting, or joining an address.
  struct NetworkStart {
    enum Mode : u8 { None, Host, Join } mode = None;
    String address;  // Join: the host's name or address
    i32 port = 0;
    i32 computers = -1;  // Host: the computer players (-1: the setting's)
    i32 battles = 0;     // Host: battles of a war (0: the setting's)
    float updateScale = 0.0f;  // Host: "Update Scale" (0: the setting's)
    i32 hitpoints = 0;         // Host: "Hitpoints" (0: the setting's)
  } m_networkStart;
};
