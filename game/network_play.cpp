// The network play the command line asks for: hosting or joining once the
// main menu is up, and a client whose tank the computer plays.
#include "game/network_play.h"

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/session_links.h"

void RunNetworkStart(const GameParts& parts) {
  GameServices& game = parts.game;
  GameSettings& settings = parts.settings;
  SessionLinks& links = parts.links;
  using NetworkStart = SessionLinks::NetworkStart;
  const NetworkStart start = links.m_networkStart;
  links.m_networkStart.mode = NetworkStart::None;
  if (!links.m_network) return;
  if (start.mode == NetworkStart::Host) {
    settings.m_port = start.port;
    if (start.battles > 0) settings.m_matchState.m_numBattles = start.battles;
    if (start.updateScale > 0.0f) settings.m_matchState.m_updateScale = start.updateScale;
    if (start.hitpoints > 0) settings.m_hitpoints = start.hitpoints;
    if (start.computers >= 0) {
      // A host of computer players only: nobody plays on this device.
      settings.m_numComputers = start.computers;
      settings.m_numHumans = 0;
    }
    links.HostGame();
  } else if (start.mode == NetworkStart::Join) {
    if (FAILED(links.m_network->ConnectToServer(start.address.CStr(), start.port, nullptr))) return;
    game.m_attractRunning = 0;
    settings.m_matchState.m_turnClock = 0.0f;
    game.m_loadStep = 0;
    game.SetState(StateLoading);
    parts.content.m_chatLog.Clear();
  }
}

void AutoPlayTurn(const GameParts& parts) {
  Battle& battle = parts.battle;
  SessionLinks& links = parts.links;
  const Tank* tank = battle.ControlledTank();
  const MatchState& match = parts.settings.m_matchState;
  if (!links.m_autoPlayLevel || !links.m_isNetworkGame || links.m_isServer || !tank || tank->m_dead ||
      battle.MayCommand(MakeCommand(CommandFire, tank->m_id), *tank, CommandSource::Local()) != CommandApplied) {
    links.m_autoPlayWait = 0.0f;
    return;
  }
  if (links.m_autoPlayTurn == match.m_numTurns) return;
  links.m_autoPlayWait += parts.game.m_frameTime;
  if (links.m_autoPlayWait < 1.0f) return;
  links.m_autoPlayTurn = match.m_numTurns;
  if (tank->m_selected < 0 || tank->m_selected >= tank->m_inventory.m_count) {
    BattleCommand select = MakeCommand(CommandSelect, tank->m_id);
    select.entry = 0;
    battle.Apply(select, CommandSource::Local());
  }
  // The computer player's search aims the tank, in its turn the current one.
  Tank* self = battle.CurrentTank();
  if (Tank* target = battle.ChooseTarget(self)) battle.SearchShot(self, target);
  battle.Apply(MakeCommand(CommandFire, tank->m_id), CommandSource::Local());
}
