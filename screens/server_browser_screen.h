// The server browser: the games the master server listed, a page at a time,
// with the chat box for the master's messages and four buttons ("Join",
// "Page", "Refresh", "Exit"). A tap picks a row, a double tap joins it; the
// keys and the wheel move the selection. The list itself is the game's
// (m_serverList, replaced whenever the master answers); the browser owns
// its table over it.
#pragma once

#include "game/screen.h"
#include "game/server_list.h"

class GameServices;
struct GameContent;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;

// Where the browser's table and buttons go; drawing and the stylus use the
// same.
struct BrowserLayout {
  i32 fontIndex = 2;
  i32 lineHeight = 0;
  i32 margin = 0;
  i32 tableLeft = 0;
  i32 tableTop = 0;
  i32 tableWidth = 0;
  i32 tableHeight = 0;
  i32 buttonTop = 0;
  i32 buttonWidth = 0;
  i32 buttonHeight = 0;
  i32 buttonLeft[4] = {};  // "Join", "Page", "Refresh", "Exit"
};
BrowserLayout GetBrowserLayout(const GameContent& content, const ScreenLayout& layout);

class ServerBrowserScreen final : public Screen {
 public:
  explicit ServerBrowserScreen(const GameParts& parts);
  void Enter(i32 fromState) override;
  // The table's rows follow the layout and the list.
  void Update(float dt) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;
  void Wheel(i32 notches) override;

  // A stylus tap at (x, y); doubleTap: it was the second of a double tap,
  // which joins the row under it. True when it hit something.
  bool Tap(i32 x, i32 y, bool doubleTap);
  // Joins the selected server through the session; false (with a message
  // and "Panel3.wav") when none is selected, it is full or it cannot be
  // reached.
  bool JoinServer();
  // The selection by `rows` (keys and the wheel), held to the rows there
  // are; the page follows it.
  void MoveSelection(i32 rows);

  // The table over the game's server list: its page, selection and rows.
  PagedTable m_table;

 private:
  // The table's rows where the layout puts them, as many as the list has.
  void LayOutTable(const BrowserLayout& layout);

  GameServices& m_game;
  GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  InputState& m_input;
  SessionLinks& m_links;
};
