// The program's network play: one session and the master-server client it
// announces its games through, wired to each other and to the game.
#include "game/game_parts.h"
#include "game/network_link.h"
#include "game/network_services.h"
#include "game/session_links.h"
#include "net/master_server_client.h"
#include "net/network_session.h"

namespace {

class ProgramNetwork final : public NetworkServices {
 public:
  explicit ProgramNetwork(const GameParts& parts)
      : m_links(parts.links), m_session(parts), m_master(parts, &m_session) {
    m_session.m_master = &m_master;
    m_links.m_network = &m_session;
    m_links.m_master = &m_master;
  }
  ~ProgramNetwork() override {
    m_links.m_network = nullptr;
    m_links.m_master = nullptr;
    m_session.m_master = nullptr;
  }
  ProgramNetwork(const ProgramNetwork&) = delete;
  ProgramNetwork& operator=(const ProgramNetwork&) = delete;

 private:
  SessionLinks& m_links;
  NetworkSession m_session;
  MasterServerClient m_master;  // after the session: it goes first
};

}  // namespace

std::unique_ptr<NetworkServices> MakeNetworkServices(const GameParts& parts) {
  return std::make_unique<ProgramNetwork>(parts);
}
