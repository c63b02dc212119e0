// NetworkLink: what the game object asks of the network session without
// knowing how it talks. The session (net/network_session.h) implements it;
// the program's entry point, or a test, builds one and sets
// SessionLinks::m_network. Without one the game plays offline only.
//
// Every operation is safe to call when no session is open: builders then
// send nothing, and the session's state changes do nothing.
//
// Texts handed in are data, never formats.
#pragma once

#include "platform/types.h"

class Tank;

class NetworkLink {
 public:
  virtual ~NetworkLink() = default;

  // ---- Opening and closing a session ----
  // The "Start Host" action: the host's set-up, then the server. True when
  // the server was created: the game goes to the Loading state at once, or,
  // when the game is announced to a master server, in the frame the master
  // accepts it (HostStarting until then). False when the server could not
  // start (the reason in the message log), and for a "Start Host" while one
  // is starting, which changes nothing.
  virtual bool HostGame() = 0;
  // A server was created and waits for the master to accept it; the frames
  // go on meanwhile.
  virtual bool HostStarting() const { return false; }
  // The player gives up that wait: the server closes and is not announced;
  // nothing else changes. Nothing when no server is starting.
  virtual void GiveUpHosting() {}
  // Connects to a server: hostName ("127.0.0.1", a host name) and port; the
  // messages name it `displayName` (null: the host name). Null hostName:
  // this device itself, through "localhost", on the "Port" setting. A name
  // that resolves to no host, or a port outside 1-65535, fails at once.
  // 0 when connected, 0x80004005 otherwise (reported in the message log).
  virtual HRESULT ConnectToServer(const char* hostName, i32 port, const char* displayName) = 0;
  // Closes the session politely; nothing when none is open.
  virtual void Disconnect() = 0;
  // Once per frame, before the state's screen (the Lobby's screen runs first).
  virtual void Service() = 0;
  // While a frame waits for its time: the connection's own traffic
  // (acknowledgements, resends, pings) goes out and arrivals are taken in,
  // but nothing is handled; the next Service handles them, in order. True
  // when something arrived for it to handle (the frame then waits no more).
  virtual bool KeepAlive() = 0;
  // What entering the state means for an open session (the main menu leaves
  // it, the browser and the deployment screen close it, the lobby re-announces).
  virtual void OnEnterState(i32 state) = 0;
  // A client that has heard nothing from its host for a while (the link may
  // come back); false on the host and without a session.
  virtual bool WaitingForHost() const { return false; }

  // ---- The Loading state and the lobby ----
  // A client asks to join with the roster's first name and tank model.
  virtual void SendJoin(const char* name, const char* tankType) = 0;
  // The host starts a network battle (true), or falls back to the lobby
  // when too few players are left (false).
  virtual bool StartBattle() = 0;
  // The host leaves a finished war: the players who left go, and everyone
  // returns to the lobby.
  virtual void ReturnToLobby() = 0;
  // The host re-announces itself to the master server, beside the frame
  // (0, or 0x80004005 when it hosts nothing).
  virtual HRESULT UpdateServer() = 0;

  // ---- Chat ----
  // A line typed on this device by the player of tank `senderId` (0: none):
  // a console or admin command, or chat for everyone.
  virtual void SendLocalChat(const char* text, i32 senderId) = 0;

  // ---- What the battle has for the other side ----
  // The events the battle posted (Battle::TakeNetEvents) become packets, in
  // order; after every frame (the session also sends them before anything
  // of its own, so the order on the wire is the order they were made).
  virtual void SendBattleEvents() = 0;
  // A system line to every client and the log (host). Data, never a format.
  virtual void BroadcastMessage(const char* text) = 0;
  // The tank is about to be deleted: the session forgets it.
  virtual void OnTankRemoved(Tank* tank) = 0;
};
