// MasterLink: what the game object asks of the master-server client
// (net/master_server_client.h) outside a session: the list of servers for
// the browser and a client's keep-alive. The program's entry point, or a
// test, sets GameApplication::m_master; without one the browser stays empty.
#pragma once

class MasterLink {
 public:
  virtual ~MasterLink() = default;
  // Asks the master for the announced games; a successful reply replaces
  // GameApplication::m_serverList. Restarts the refresh and keep-alive timers.
  virtual void ListServers() = 0;
  // A client's keep-alive; restarts the keep-alive timer.
  virtual void UpdateClient() = 0;
};
