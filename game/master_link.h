// MasterLink: what the game object asks of the master-server client
// (net/master_server_client.h) outside a session: the list of servers for
// the browser and a client's keep-alive. Requests run beside the frame, so
// a slow master never holds the game up. The program's entry point, or a
// test, sets GameApplication::m_master; without one the browser stays empty.
#pragma once

class MasterLink {
 public:
  virtual ~MasterLink() = default;
  // Asks the master for the announced games, beside the frame; a successful
  // reply replaces GameApplication::m_serverList in the frame it arrives.
  // Restarts the refresh and keep-alive timers.
  virtual void ListServers() = 0;
  // A list was asked for and has not arrived (or failed) yet.
  virtual bool Listing() const = 0;
  // A client's keep-alive; restarts the keep-alive timer.
  virtual void UpdateClient() = 0;
  // Once a frame: takes what the master answered since the last frame and
  // sends the next request waiting.
  virtual void Service() = 0;
};
