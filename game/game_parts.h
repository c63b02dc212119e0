// GameParts: the parts of the game object handed to its screens and its
// network session when they are made; each keeps the parts it uses.
#pragma once

class Battle;
class GameServices;
class GameSound;
struct GameContent;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;

struct GameParts {
  GameServices& game;
  GameSettings& settings;
  ScreenLayout& layout;
  GameContent& content;
  InputState& input;
  SessionLinks& links;
  Battle& battle;
  GameSound& sound;
};
