// Screen shots: the back buffer saved as "shot0000.jpg" .. "shot9999.jpg"
// in a folder, under the first number that is free.
//
// A shot never replaces a file: a number counts as taken when anything
// exists under its name (readable or not), and the name is claimed by an
// exclusive create before anything is written, so a file that appears in
// the meantime moves the shot on to the next number. The picture is written
// to "shotNNNN.tmp" beside it and then moved over the claimed name in one
// step, so the folder never holds a half-written shot. A failure removes
// what was written and leaves the number free for the next try.
#pragma once

#include "platform/types.h"

class GameServices;
class Surface;

constexpr i32 kScreenShotNumbers = 10000;
constexpr i32 kScreenShotQuality = 90;

enum class ScreenShotResult {
  Saved,
  NoFreeName,     // all 10,000 names are taken
  CreateFailed,   // the name could not be claimed (folder missing or not writable)
  WriteFailed,    // the picture could not be written (disk full, folder not writable)
};

struct ScreenShotOutcome {
  ScreenShotResult result = ScreenShotResult::NoFreeName;
  char path[MAX_PATH] = {};  // the shot's path (Saved), or the one that failed
};

// True when something exists at the program path.
using FileProbe = bool (*)(const char* path);

// Saves the surface as a baseline JPEG of quality 90 in `folder` (a program
// path ending in its separator); `exists` decides which names are taken.
ScreenShotOutcome SaveScreenShot(const char* folder, const Surface& screen, FileProbe exists);

// The screenshot key: saves the screen as the next free shot in `folder`
// (the profile folder). A failure is written to the game's log and message
// log; nothing else.
void TakeScreenShot(const Surface& screen, const char* folder, GameServices& game);
