// A script of desktop input for unattended runs: with PLAT_INPUT_SCRIPT
// naming a file, the SDL backend plays it as SDL events, so the program sees
// exactly what a person's keyboard and mouse would give it (auto-repeat,
// typed text, the window's zoom), and saves chosen frames as pictures.
//
// One command a line; blank lines and lines starting with '#' are skipped.
// Points are screen pixels (the emulated screen, before the window's zoom).
//
//   wait MS          the next command waits MS milliseconds (of the frame
//                    clock, clock.h, when it is on)
//   frames N         ... until N more frames have been shown (an idle
//                    program shows its last frame again now and then: those
//                    count too)
//   key K            a press and a release of key K
//   keydown K        a press; keyup K: a release
//   repeat K N       N presses of a held key (the first one and N - 1
//                    auto-repeats), then its release
//   text WORDS       typed text (the rest of the line)
//   tap X Y          a left-button press and release at (X, Y)
//   press X Y        the left button goes down; move X Y: the mouse moves;
//   release X Y      the left button comes up
//   wheel N          N wheel notches (negative: towards the user)
//   shot PATH        a frame drawn after the events before it is saved at
//                    PATH (a BMP); the script goes on after it (on the frame
//                    clock, clock.h: the first frame drawn after them)
//   until N TEXT     the next command waits until a frame shown drew a text
//                    containing TEXT (the program tells, see ScriptObserver),
//                    at most N frames
//   gone N TEXT      the next command waits until a frame shown drew no
//                    text containing TEXT, at most N frames
//                    (on the frame clock, clock.h, either wait that ends
//                    early ends with the clock at its start plus N frames'
//                    time, however many frames it took; one whose frames
//                    took longer than that leaves the clock where it is)
//   taptext TEXT     a tap on the middle of the first text containing TEXT
//                    that the frame drawn last drew (nothing when none)
//   quit             the window is closed, as by its close button
//
// K is an SDL key name ("Up", "Return", "Tab", "F3", "A") or a decimal key
// code. A line that cannot be read stops the whole script from loading.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct ScriptCommand {
  enum Kind {
    Wait,
    Frames,
    Key,
    KeyDown,
    KeyUp,
    Repeat,
    Text,
    Tap,
    Press,
    Move,
    Release,
    Wheel,
    Shot,
    Until,
    Gone,
    TapText,
    Quit,
  };
  Kind kind = Wait;
  i32 a = 0;  // milliseconds, frames (most frames to wait), x, notches or the repeat count
  i32 b = 0;  // y
  i32 key = 0;  // an SDL key code
  std::string text;  // typed text, the picture's path or the text waited for
  i32 line = 0;
};

// The commands of a script; false with a message naming the first line that
// cannot be read.
bool ParseInputScript(const std::string& script, std::vector<ScriptCommand>& commands, std::string& error);

// What the program running a script tells it of its frames: one observer
// for the program (null removes it). Without one, "until" waits its whole
// count and nothing is told of the pictures.
class ScriptObserver {
 public:
  // A picture was saved at `path`, the frame drawn last.
  virtual void ShotSaved(const char* path) = 0;
  // Whether the frame drawn last drew a text containing `text`, and where
  // (the middle of the first such text, in screen pixels).
  virtual bool FindText(const std::string& text, i32& x, i32& y) = 0;

 protected:
  ~ScriptObserver() = default;
};
void SetScriptObserver(ScriptObserver* observer);
ScriptObserver* GetScriptObserver();

}  // namespace plat
