// The lobby: the players wait here between battles and chat. The host counts
// down once enough players are in and then starts the battle for everyone;
// a client shows the same countdown from the host's match record. The lobby
// counts down before the session is serviced, and runs without the frame's
// extras.
#pragma once

#include "game/screen.h"

class Battle;
class GameServices;
struct GameContent;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;

class LobbyScreen final : public Screen {
 public:
  explicit LobbyScreen(const GameParts& parts);
  void Enter(i32 fromState) override;
  // The countdown (the host starts the battle at its end), the host's
  // announcements to the master, then the session.
  void Update(float dt) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;
  bool RunsFrameExtras() const override { return false; }
  bool ServicesNetworkItself() const override { return true; }

 private:
  GameServices& m_game;
  GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  InputState& m_input;
  SessionLinks& m_links;
  Battle& m_battle;
  // What this frame shows: the lobby, or, once the host went for the battle,
  // the panel alone (the land could not be built, or the session did not
  // start the battle) or the panel with the box the start showed.
  enum class Shows { Lobby, Panel, PanelAndStatus } m_shows = Shows::Lobby;
};
