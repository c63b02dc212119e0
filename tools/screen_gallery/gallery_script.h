// The screen gallery's tour: every screen of the game, reached the way a
// player reaches it (keys and taps played into the real program by an input
// script), each saved as one picture.
//
// The tour is one script for one run of the program: from the splash
// through the menus and their pages, the settings screens, the about pages,
// Battle Heroes, Customize Controls, the network pages and the server
// browser, then a battle of a person against the computer (loading, the
// battle with its HUD and panel, the panel's pop-ups, the weapons depot, the
// in-game menu and its quit question), and a one-round game of computers to
// its results; beside a master server and a host, the browser listing that
// host and its lobby come last. Taps are placed with the layouts the game itself draws and
// hit-tests with, so one tour serves every screen size.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace gallery {

struct Screen {
  std::string name;  // the picture's file name without ".png"
};

struct Tour {
  std::vector<Screen> screens;  // in the order the script saves them
  std::string script;           // PLAT_INPUT_SCRIPT text; shots go to shotDir/<name>.bmp
};

// The tour for a screen of width x height; the script's shots land in
// shotDir (a folder path without a trailing slash). With `lobby` a host is
// listed by the master server: the tour joins it from the server browser.
Tour MakeTour(i32 width, i32 height, const std::string& shotDir, bool lobby);

// A battle of eight computers from the Play page, and `count` pictures of
// it `every` frames apart from the frame `from` after its first HUD line:
// the battle strip's frames ("strip-00" ...).
Tour MakeStripTour(const std::string& shotDir, i32 from, i32 every, i32 count);

}  // namespace gallery
