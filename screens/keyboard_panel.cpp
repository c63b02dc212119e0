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

// Where the keyboard stands on the screen: doubled on a double-size
// screen, else at its own size, shrunk to the width of a narrower screen.
struct KeyboardPlace {
  i32 left, top, width, height;
};

KeyboardPlace PlaceKeyboard(const ScreenLayout& layout, i32 scale) {
  i32 w = kKeyboardWidth * scale, h = kKeyboardHeight * scale;
  if (w > layout.m_screenWidth) {
    w = layout.m_screenWidth;
    h = kKeyboardHeight * w / kKeyboardWidth;
  }
  return KeyboardPlace{(layout.m_screenWidth - w) / 2, layout.m_screenHeight - h, w, h};
}

}  // namespace

void DrawOnScreenKeyboard(GameContent& content, const ScreenLayout& layout, Surface& target) {
  if (!layout.ShowsOnScreenKeyboard()) return;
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
  const KeyboardPlace place = PlaceKeyboard(layout, scale);
  content.m_keyboard.SetPlacement(place.left, place.top, place.width, place.height);
  const Surface* picture = content.m_keyboard.m_shift ? upper : lower;
  if (place.width == picture->width)
    content.m_keyboard.Draw(&target, lower, upper);
  else
    target.BlitScaled(*picture, place.left, place.top, place.width, place.height, 0, 255, false);
}

bool HandleKeyboardPointer(GameServices& game, GameContent& content, const ScreenLayout& layout, const InputState& input) {
  if (!layout.ShowsOnScreenKeyboard()) return false;
  Surface* lower = FindOptionalImage(kLowerKeyboard, content.m_dataPath.CStr());
  if (!lower || lower->width <= 0 || lower->height <= 0) return false;
  // The scale follows the picture the tap is tested on: the cached picture
  // may still be doubled from a wider screen.
  const i32 scale = lower->width >= kKeyboardWidth * 2 ? 2 : 1;
  const KeyboardPlace place = PlaceKeyboard(layout, layout.m_doubleSize ? 2 : 1);
  // A shrunk keyboard: the tap is carried onto the picture's own pixels.
  i32 x = input.m_pointer.x - place.left, y = input.m_pointer.y - place.top;
  if (x < 0 || y < 0 || x >= place.width || y >= place.height) return false;
  x = x * lower->width / place.width;
  y = y * lower->height / place.height;
  content.m_keyboard.SetPlacement(0, 0, lower->width, lower->height);
  const u8 shiftBefore = content.m_keyboard.m_shift;
  const i32 c = content.m_keyboard.HitTest(x, y, lower, scale);
  content.m_keyboard.SetPlacement(place.left, place.top, place.width, place.height);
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
