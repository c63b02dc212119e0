#include "screens/keyboard_panel.h"

#include "engine/resources/resource_factories.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/screen_drawing.h"

namespace {

constexpr i32 kKeyboardWidth = 240;
constexpr i32 kKeyboardHeight = 80;
constexpr const char* kLowerKeyboard = "gui\\lc keyboard.bmp";
constexpr const char* kUpperKeyboard = "gui\\uc keyboard.bmp";

}  // namespace

void DrawOnScreenKeyboard(GameContent& content, const ScreenLayout& layout, Surface& target) {
  if (!layout.m_noKeyboard) return;
  const i32 scale = layout.m_doubleSize ? 2 : 1;
  Surface* upper = FindOptionalImage(kUpperKeyboard, content.m_dataPath.CStr());
  Surface* lower = FindOptionalImage(kLowerKeyboard, content.m_dataPath.CStr());
  if (!upper || !lower) return;
  // The pictures are scaled in place in the image cache; after a turn of the
  // screen to a narrower size they are loaded afresh at their own size.
  if (upper->width != kKeyboardWidth * scale || lower->width != kKeyboardWidth * scale) {
    if (scale == 2) {
      if (!upper->Resize(kKeyboardWidth * 2, kKeyboardHeight * 2, 0, ColorKey) ||
          !lower->Resize(kKeyboardWidth * 2, kKeyboardHeight * 2, 0, ColorKey))
        return;
    } else {
      g_imageCache.Release(String(), upper);
      g_imageCache.Release(String(), lower);
      upper = FindOptionalImage(kUpperKeyboard, content.m_dataPath.CStr());
      lower = FindOptionalImage(kLowerKeyboard, content.m_dataPath.CStr());
      if (!upper || !lower) return;
    }
  }
  const i32 w = kKeyboardWidth * scale;
  const i32 h = kKeyboardHeight * scale;
  content.m_keyboard.SetPlacement((layout.m_screenWidth - w) / 2, layout.m_screenHeight - h, w, h);
  content.m_keyboard.Draw(&target, lower, upper);
}

bool HandleKeyboardPointer(GameServices& game, GameContent& content, const ScreenLayout& layout, const InputState& input) {
  if (!layout.m_noKeyboard) return false;
  Surface* lower = FindOptionalImage(kLowerKeyboard, content.m_dataPath.CStr());
  if (!lower) return false;
  // The scale follows the picture the tap is tested on: the cached picture
  // may still be doubled from a wider screen.
  const i32 scale = lower->width >= kKeyboardWidth * 2 ? 2 : 1;
  const i32 w = kKeyboardWidth * scale;
  const i32 h = kKeyboardHeight * scale;
  content.m_keyboard.SetPlacement((layout.m_screenWidth - w) / 2, layout.m_screenHeight - h, w, h);
  const u8 shiftBefore = content.m_keyboard.m_shift;
  const i32 c = content.m_keyboard.HitTest(input.m_pointer.x, input.m_pointer.y, lower, scale);
  // The caps key types nothing but turns the layer.
  if (c < 0) return content.m_keyboard.m_shift != shiftBefore;
  if (c > 0) game.HandleCharacter(static_cast<char>(c));
  if (c == kKeyboardEnter) game.RouteKeyDown(content.m_controls.GetKey(ControlChatTaunt));
  return true;
}

void ReleaseOnScreenKeyboard() {
  g_imageCache.Release(String(kLowerKeyboard), nullptr);
  g_imageCache.Release(String(kUpperKeyboard), nullptr);
}
