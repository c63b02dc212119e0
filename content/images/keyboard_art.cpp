// The on-screen keyboard, both layers ("gui\lc keyboard.bmp" and "gui\uc
// keyboard.bmp"): dark keys with light labels, separated by one-pixel black
// lines that the widget finds its keys by (keyboard_layout.h). The upper
// layer lights the caps key.
#include <string>
#include <vector>

#include "content/images/image_catalogue.h"
#include "content/images/keyboard_layout.h"

namespace content {

using namespace palette;

void PaintKeyboard(ArtContext& context, Surface& out) {
  const bool upper = context.entry.name.find("uc keyboard") != std::string_view::npos;
  Picture p(kKeyboardWidth, kKeyboardHeight, kSteelDark);
  for (int row = 0; row < 5; ++row) {
    const int top = kKeyboardRowLines[row] + 1, bottom = kKeyboardRowLines[row + 1];
    int x = 0;
    for (const KeyCap& key : KeyboardRow(row)) {
      const bool blank = key.lower.empty();
      const bool caps = row == 2 && x == 0;
      Color face = blank ? kSteelDark : kSteelMid;
      if (caps && upper) face = kAmberDark;
      RaisedPlate(p, x + 1, top, x + key.width, bottom, face, 1);
      x += key.width;
    }
  }
  p.ToSurface(out);
  // Separators: black, one pixel, crossing every scan line exactly at the
  // key edges. The outer frame's right and bottom sides are dark grey, not
  // black, so they add no key edge.
  const u16 black = 0, frame = To565(kSteelDeep);
  for (int line : kKeyboardRowLines) out.DrawHLine(line, 0, kKeyboardWidth, line == kKeyboardHeight - 1 ? frame : black, 255);
  out.DrawVLine(kKeyboardWidth - 1, 0, kKeyboardHeight, frame, 255);
  for (int row = 0; row < 5; ++row) {
    const int top = kKeyboardRowLines[row], bottom = kKeyboardRowLines[row + 1];
    int x = 0;
    for (const KeyCap& key : KeyboardRow(row)) {
      out.DrawVLine(x, top, bottom, black, 255);
      const std::string label(upper ? key.upper : key.lower);
      if (!label.empty()) {
        const bool word = label.size() > 1;
        const std::string font = word ? "UPF Silkscreen ReMix 8" : "Arial 14";
        const int textTop = top + 1 + (bottom - top - 1 - context.text.LineHeight(font)) / 2;
        context.text.DrawColored(out, font, x + (key.width + 1) / 2, textTop, TextCenter, label.c_str(),
                                 word ? To565(Mix(kText, kSteelLight, 0.3f)) : To565(kText));
      }
      x += key.width;
    }
  }
  // Labels must not add black pixels to a scan line (a black pixel there is a
  // key edge): lift any that are not an edge to the darkest grey.
  for (int row = 0; row < 5; ++row) {
    std::vector<bool> edge(kKeyboardWidth, false);
    int x = 0;
    for (const KeyCap& key : KeyboardRow(row)) edge[x] = true, x += key.width;
    u16* scan = out.pixels + kKeyboardScanLines[row] * kKeyboardWidth;
    for (int i = 0; i < kKeyboardWidth; ++i)
      if (!edge[i] && scan[i] == 0) scan[i] = Pack565(1, 2, 1);
  }
}

}  // namespace content
