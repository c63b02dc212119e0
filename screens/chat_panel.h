// The chat box the lobby, the server browser and the main menu's host page
// show: the message log over a dark band (in the lobby), and the line being
// typed with its cursor (or, in the lobby, the hint that Enter opens it).
// The box is `lines` lines of the chat font high at (x, y), `width` wide;
// the typed line goes under it.
#pragma once

#include "platform/types.h"

class GameServices;
class Surface;
struct GameContent;
struct InputState;
struct ScreenLayout;

// A frame of the box being shown: the message log's clocks run.
void AdvanceChatPanel(const GameServices& game, GameContent& content);
void DrawChatPanel(const GameServices& game, const GameContent& content, const ScreenLayout& layout,
                   const InputState& input, Surface& target, i32 x, i32 y, i32 width, i32 lines);
