// Which window backend the program uses, and whether a dialog may block.
// The one place that decides both: windowing asks it for a backend when the
// first window opens, message boxes ask it whether to show a real dialog.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/settings.h"

namespace plat {
namespace {

constinit BackendKind g_selected = BackendKind::Sdl;

bool IsSet(const char* value) { return value && *value; }

}  // namespace

void SelectBackend(BackendKind kind) { g_selected = kind; }
BackendKind SelectedBackend() { return g_selected; }

Backend* CreateSelectedBackend() { return g_selected == BackendKind::Null ? CreateNullBackend() : CreateSdlBackend(); }

bool IsHeadless() {
  if (const char* headless = GetSetting(Setting::Headless)) {
    if (std::strcmp(headless, "1") == 0) return true;
  }
  if (g_selected == BackendKind::Null) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return true;
  return !IsSet(std::getenv("DISPLAY")) && !IsSet(std::getenv("WAYLAND_DISPLAY"));
}

bool NoDisplayNamed() {
  return !IsSet(std::getenv("DISPLAY")) && !IsSet(std::getenv("WAYLAND_DISPLAY")) &&
         !IsSet(std::getenv("SDL_VIDEODRIVER"));
}

}  // namespace plat
