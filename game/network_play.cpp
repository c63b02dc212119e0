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
    if (start.battles > 0) m_matchState.m_numBattles = start.battles;
    if (start.updateScale > 0.0f) m_matchState.m_updateScale = start.updateScale;
    if (start.hitpoints > 0) m_hitpoints = start.hitpoints;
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

void GameApplication::AutoPlayTurn() {
  Battle& battle = m_battle;
  Tank* tank = battle.m_localTank;
  const MatchState& match = m_matchState;
  if (!m_autoPlayLevel || !m_isNetworkGame || m_isServer || !tank || battle.CurrentTank() != tank ||
      match.m_turnPhase != TurnAiming || match.endGameEvent != 0 || tank->m_dead) {
    m_autoPlayWait = 0.0f;
    return;
  }
  if (m_autoPlayTurn == match.m_numTurns) return;
  m_autoPlayWait += m_frameTime;
  if (m_autoPlayWait < 1.0f) return;
  m_autoPlayTurn = match.m_numTurns;
  if (tank->m_selected < 0 || tank->m_selected >= tank->m_inventory.m_count) {
    BattleCommand select = MakeCommand(CommandSelect, tank->m_id);
    select.entry = 0;
    battle.Apply(select, CommandSource::Local());
  }
  if (Tank* target = battle.ChooseTarget(tank)) battle.SearchShot(tank, target);
  battle.Apply(MakeCommand(CommandFire, tank->m_id), CommandSource::Local());
}
