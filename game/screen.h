// Screen: what the game shows in one state and how that state takes input.
// The game object keeps a table from state to screen (GameServices::
// AddScreen, ScreenFor). The frame updates the current state's screen and,
// unless drawing is off, has it draw onto the surface it hands over; input
// routing hands it the stylus events, keys, characters and wheel turns the
// state takes. Entering and leaving a state tell the screens of both.
//
// Screens own what only they use (a page number, a list's scroll, a layout's
// pictures); what several screens share stays with the game object, whose
// parts (GameParts: its services, settings, layout, content, input, network
// ends, battle and sound) each screen is given when it is made and keeps
// those it uses. A screen's Draw never changes game state and never draws a
// random number.
//
// The screens of the front end and the battle live in screens/ and are
// installed by InstallScreens; the game itself only knows the few frames it
// runs before and between them. A state without a screen shows its
// background panel.
#pragma once

#include "engine/base/grow_array.h"
#include "platform/types.h"

struct GameParts;
class Surface;

class Screen {
 public:
  virtual ~Screen() = default;

  // The game enters this screen's state from `fromState` (which is still
  // the current state while this runs).
  virtual void Enter(i32 fromState) { (void)fromState; }
  // The game leaves this screen's state for another.
  virtual void Leave() {}
  // One frame of the state: `dt` game seconds went by. May change the state.
  virtual void Update(float dt) { (void)dt; }
  // The screen's picture onto target.
  virtual void Draw(Surface& target) { (void)target; }

  // The stylus event being routed (PointerEventCode; the pointer's place and
  // buttons are the game's m_pointer). True when it was used: routing then
  // plays the click.
  virtual bool Pointer(i32 event) {
    (void)event;
    return false;
  }
  // A key pressed (a virtual key code) that nothing before the screen took.
  virtual void Key(i32 key) { (void)key; }
  // A typed character the chat line did not take.
  virtual void Character(char c) { (void)c; }
  // The wheel turned by `notches` (positive away from the player).
  virtual void Wheel(i32 notches) { (void)notches; }
  // The screen was laid out anew (the display turned): what a screen made
  // for the old size goes. Every screen hears it, shown or not.
  virtual void LayoutChanged() {}

  // Screens shown while the game starts, loads, waits in the lobby or shows
  // a picture run without the frame's periodic clamps and its overlays (the
  // statistics, the demo label, the controls overlay).
  virtual bool RunsFrameExtras() const { return true; }
  // The lobby services the network session itself, after its countdown;
  // every other screen has it serviced before its frame.
  virtual bool ServicesNetworkItself() const { return false; }
};

// The screens the game object owns, deleted with it in the order they were
// added.
class OwnedScreens {
 public:
  OwnedScreens() { m_screens.m_growBy = 8; }
  OwnedScreens(const OwnedScreens&) = delete;
  OwnedScreens& operator=(const OwnedScreens&) = delete;
  ~OwnedScreens();
  // Takes the screen; null (the screen deleted) when memory is short.
  Screen* Add(Screen* screen);
  i32 Count() const { return m_screens.m_count; }
  Screen& At(i32 index) const { return *m_screens.m_data[index]; }

 private:
  GrowArray<Screen*> m_screens;
};

// Adds the screens of the front end and the battle to the game's table
// (defined by the screens layer). The program's entry point calls it once,
// after making the game object; tests that drive screens do the same.
void InstallScreens(const GameParts& parts);
