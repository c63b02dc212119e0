// The program's network play: one session and the master-server client it
// announces its games through, wired to each other and to the game.
#include "game/game_application.h"
#include "game/game_parts.h"
#include "game/network_link.h"
#include "game/network_services.h"
#include "net/master_server_client.h"
#include "net/network_session.h"

namespace {

class ProgramNetwork final : public NetworkServices {
 public:
  explicit ProgramNetwork(GameApplication& game) : m_game(game), m_session(game), m_master(game, &m_session) {
    m_session.m_master = &m_master;
    m_game.m_network = &m_session;
    m_game.m_master = &m_master;
  }
  ~ProgramNetwork() override {
    m_game.m_network = nullptr;
    m_game.m_master = nullptr;
    m_session.m_master = nullptr;
  }
  ProgramNetwork(const ProgramNetwork&) = delete;
  ProgramNetwork& operator=(const ProgramNetwork&) = delete;

 private:
  GameApplication& m_game;
  NetworkSession m_session;
  MasterServerClient m_master;  // after the session: it goes first
};

}  // namespace

std::unique_ptr<NetworkServices> MakeNetworkServices(const GameParts& parts) {
  // The session and the master client take the game object until they
  // are handed its parts.
  return std::make_unique<ProgramNetwork>(static_cast<GameApplication&>(parts.game));
}
