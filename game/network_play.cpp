// The game object's side of network play: the menu's "Start Host", the chat
// line the player sends, and the network start the command line asks for.
// The session itself is m_network's (net/network_session.h).
#include "battle/tank.h"
#include "game/game_application.h"

bool GameApplication::HostGame() { return m_network && m_network->HostGame(); }

void GameApplication::SendChat(const char* text, i32 senderId) {
  if (m_network) m_network->SendLocalChat(text, senderId);
}

void GameApplication::RunNetworkStart() {
  const NetworkStart start = m_networkStart;
  m_networkStart.mode = NetworkStart::None;
  if (!m_network) return;
  if (start.mode == NetworkStart::Host) {
    m_port = start.port;
    if (start.computers >= 0) {
      // A host of computer players only: nobody plays on this device.
      m_numComputers = start.computers;
      m_numHumans = 0;
    }
    HostGame();
  } else if (start.mode == NetworkStart::Join) {
    if (FAILED(m_network->ConnectToServer(start.address.CStr(), start.port, nullptr))) return;
    m_attractRunning = 0;
    m_matchState.m_turnClock = 0.0f;
    m_loadStep = 0;
    SetState(StateLoading);
    m_chatLog.Clear();
  }
}
