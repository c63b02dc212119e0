/*
 * Draws the on-screen keyboard picture from the shared row layout, then checks it against the
 * engine's OnScreenKeyboard. DrawKeyboard fills the picture black and paints each layout cell by
 * its kind, so any pixel no cell covers stays a black separator. CheckKeyboard reads a picture
 * back: on each row's scan line, black must appear exactly at separator columns. Then, at scale 1
 * and at double size, a tap at each cell's centre must return the key the cell shows, and a tap on
 * the separator after it must return -1.
 */
#include "content/widgets/keyboard_art.h"

#include <algorithm>
#include <vector>

#include "content/widgets/art_canvas.h"
#include "content/widgets/keyboard_layout.h"
#include "content/widgets/widget_palette.h"
#include "engine/widgets/on_screen_keyboard.h"

namespace content {
namespace {

struct Cell {
  // Cells store inclusive edges: a cell of width w spans left..left+w-1.
  int left, top, right, bottom;  // inclusive
  // Centres round up: a cell from 0 to 9 has centreX 5.
  int centreX() const { return (left + right + 1) / 2; }
  int centreY() const { return (top + bottom + 1) / 2; }
};

Cell CellAt(int row, int index) {
  const KeyboardRowLayout& r = kKeyboardLayout[row];
  const int left = CellLeft(r, index);
  // A cell spans its row's face vertically and its own width horizontally.
  return {left, r.faceTop, left + r.cells[index].width - 1, r.faceBottom};
}

// A raised key cap: lit top and left edges, shaded bottom and right, and a
// face that darkens towards its lower edge.
void DrawCap(Surface& out, const Cell& c, u16 light, u16 faceTop, u16 faceBottom, u16 shadow) {
  // The number of interior rows, at least 1, so a cap three pixels tall or less does not divide by
  // zero.
  const int rows = std::max(1, c.bottom - c.top - 1);
  for (int y = c.top + 1; y < c.bottom; ++y) {
    // t starts at 0 on the first interior row and never reaches 1: with top 0 and bottom 11, rows
    // is 10 and t runs 0 to 0.9.
    const float t = static_cast<float>(y - c.top - 1) / static_cast<float>(rows);
    // FillRect's right and bottom bounds are exclusive here, so this fills columns left+1..right-1
    // of row y; the edges below cover the border pixels.
    out.FillRect(c.left + 1, y, c.right, y + 1, Mix565(faceTop, faceBottom, t), 255);
  }
  // Light edges go first, and the shadow edges start one pixel in, so the top-right and
  // bottom-left corner pixels stay light.
  out.FillRect(c.left, c.top, c.right + 1, c.top + 1, light, 255);
  out.FillRect(c.left, c.top, c.left + 1, c.bottom + 1, light, 255);
  out.FillRect(c.left + 1, c.bottom, c.right + 1, c.bottom + 1, shadow, 255);
  out.FillRect(c.right, c.top + 1, c.right + 1, c.bottom + 1, shadow, 255);
}

void SteelCap(Surface& out, const Cell& c) { DrawCap(out, c, kSteelLight, kSteelFace, kSteelMid, kSteelShadow); }
void OliveCap(Surface& out, const Cell& c) { DrawCap(out, c, kOliveLight, kOliveFace, kOliveDark, kOliveShadow); }

// A plate of the case: sunk (shaded top and left, lit bottom and right) and
// riveted at its ends.
void DrawPlate(Surface& out, const Cell& c) {
  out.FillRect(c.left, c.top, c.right + 1, c.bottom + 1, kSteelCase, 255);
  out.FillRect(c.left, c.top, c.right + 1, c.top + 1, kSteelShadow, 255);
  out.FillRect(c.left, c.top, c.left + 1, c.bottom + 1, kSteelShadow, 255);
  out.FillRect(c.left + 1, c.bottom, c.right + 1, c.bottom + 1, kSteelMid, 255);
  out.FillRect(c.right, c.top + 1, c.right + 1, c.bottom + 1, kSteelMid, 255);
  // Rivets are 2x2, so starting one row above the centre makes them straddle it.
  const int y = c.centreY() - 1;
  // Plates 12 or more pixels wide get a rivet 3 pixels in from each end (right - 4 mirrors left +
  // 3); narrower plates get one centred rivet.
  if (c.right - c.left + 1 >= 12) {
    Rivet(out, c.left + 3, y);
    Rivet(out, c.right - 4, y);
  } else {
    Rivet(out, c.centreX() - 1, y);
  }
}

// Two brass chevrons, the case's badge.
void DrawChevrons(Surface& out, const Cell& c) {
  const int cx = c.centreX(), cy = c.centreY();
  for (int k = 0; k < 2; ++k) {
    // The two chevrons sit 3 pixels apart (cy - 2 and cy + 1); each dark line runs one pixel below
    // its brass line as a shadow.
    const int y = cy - 2 + 3 * k;
    out.DrawLine(cx - 6, y + 3, cx, y - 1, kBrassDark);
    out.DrawLine(cx, y - 1, cx + 7, y + 3, kBrassDark);
    out.DrawLine(cx - 6, y + 2, cx, y - 2, kBrass);
    out.DrawLine(cx, y - 2, cx + 7, y + 2, kBrass);
  }
}

// A left arrow for Backspace.
void DrawBackArrow(Surface& out, const Cell& c, u16 color, u16 shadow) {
  const int cx = c.centreX(), cy = c.centreY();
  for (int pass = 0; pass < 2; ++pass) {
    // The first pass draws the shadow one pixel down and right; the second draws the colour over
    // it.
    const int d = pass == 0 ? 1 : 0;
    const u16 ink = pass == 0 ? shadow : color;
    out.FillRect(cx - 4 + d, cy - 1 + d, cx + 9 + d, cy + 1 + d, ink, 255);
    // The triangle head points left from cx - 9, with its base at cx - 3 overlapping the two-row
    // shaft that runs from cx - 4 to cx + 8.
    const i32 head[] = {cx - 9 + d, cy + d, cx - 3 + d, cy - 5 + d, cx - 3 + d, cy + 5 + d};
    out.FillPolygon(head, 3, ink, 255);
  }
}

// A hollow up arrow over a bar for Caps.
void DrawCapsArrow(Surface& out, const Cell& c, u16 color, u16 shadow) {
  // The arrow is placed from the cell's left edge rather than its centre, leaving the top right
  // free for the lamp.
  const int cx = c.left + 9, top = c.top + 3;
  for (int pass = 0; pass < 2; ++pass) {
    const int d = pass == 0 ? 1 : 0;
    const u16 ink = pass == 0 ? shadow : color;
    const i32 outline[] = {cx + d,     top + d,     cx + 5 + d, top + 5 + d, cx + 2 + d, top + 5 + d,
                           cx + 2 + d, top + 7 + d, cx - 2 + d, top + 7 + d, cx - 2 + d, top + 5 + d,
                           cx - 5 + d, top + 5 + d, cx + d,     top + d};
    // 16 values are 8 points; the last repeats the first, which closes the outline.
    out.DrawPolyline(outline, 16, ink, false);
    out.FillRect(cx - 2 + d, top + 9 + d, cx + 3 + d, top + 10 + d, ink, 255);
  }
}

}  // namespace

void DrawKeyboard(Surface& out, const BitmapFont& font, bool upper) {
  out.Create(kKeyboardPictureWidth, kKeyboardPictureHeight);
  // Painting black first is what puts black in every gap between cells, which CheckKeyboard
  // demands at each separator.
  out.Fill(0x0000);  // the frame and every separator
  for (int row = 0; row < kKeyboardRowCount; ++row) {
    const KeyboardRowLayout& layout = kKeyboardLayout[row];
    for (int i = 0; i < layout.count; ++i) {
      const Cell c = CellAt(row, i);
      // Labels are centred one row above the cell's centre.
      const int labelY = c.centreY() - 1;
      switch (layout.cells[i].kind) {
        case KeyCell::Plate:
          DrawPlate(out, c);
          // Only a plate in the last cell of the last row gets the badge.
          if (row == kKeyboardRowCount - 1 && i == layout.count - 1) DrawChevrons(out, c);
          break;
        case KeyCell::Char: {
          SteelCap(out, c);
          // Set 1 of KeyboardRows holds the upper-case picture's characters and set 0 the
          // lower-case ones; each becomes a one-character C string.
          const char text[2] = {KeyboardRows[upper ? 1 : 0][row][i], 0};
          // Centring by the ink of "H" puts every character label on one baseline, whatever its
          // glyph.
          DrawLabel(out, font, c.centreX(), labelY, text, kStencil, kNearBlack, "H");
          break;
        }
        case KeyCell::Backspace:
          OliveCap(out, c);
          DrawBackArrow(out, c, kAmber, kNearBlack);
          break;
        case KeyCell::Caps: {
          OliveCap(out, c);
          DrawCapsArrow(out, c, kAmber, kNearBlack);
          // The lamp is lit on the upper-case picture.
          out.FillRect(c.right - 5, c.top + 2, c.right - 2, c.top + 4, upper ? kAmber : kAmberDim, 255);
          break;
        }
        case KeyCell::Enter:
          OliveCap(out, c);
          DrawLabel(out, font, c.centreX(), labelY, "ENTER", kAmber, kNearBlack);
          break;
        case KeyCell::Space: {
          SteelCap(out, c);
          const int cx = c.centreX(), cy = c.centreY();
          // k = -1 and 1 draw two grooves, each a mid row over a light row (rows cy-2, cy-1 and
          // cy, cy+1), making a 24-pixel ridged bar.
          for (int k = -1; k <= 1; k += 2) {
            out.FillRect(cx - 12, cy + k - 1, cx + 12, cy + k, kSteelMid, 255);
            out.FillRect(cx - 12, cy + k, cx + 12, cy + k + 1, kSteelLight, 255);
          }
          break;
        }
      }
    }
  }
}

namespace {

// What the widget must answer for a tap on the cell.
int ExpectedKey(int row, int index, bool upper) {
  switch (kKeyboardLayout[row].cells[index].kind) {
    // The cast keeps a character's code non-negative, so it cannot be mistaken for -1.
    case KeyCell::Char: return static_cast<unsigned char>(KeyboardRows[upper ? 1 : 0][row][index]);
    case KeyCell::Backspace: return kKeyboardBackspace;
    case KeyCell::Enter: return kKeyboardEnter;
    case KeyCell::Space: return ' ';
    // Plates and Caps should type nothing; Caps is checked by its shift flip instead.
    default: return -1;
  }
}

std::string Where(int row, int index, int scale) {
  return "row " + std::to_string(row) + " cell " + std::to_string(index) + " at scale " + std::to_string(scale);
}

}  // namespace

bool CheckKeyboard(const Surface& picture, bool upper, std::string& error) {
  if (picture.width != kKeyboardPictureWidth || picture.height != kKeyboardPictureHeight) {
    error = "wrong picture size";
    return false;
  }
  for (int row = 0; row < kKeyboardRowCount; ++row) {
    const KeyboardRowLayout& layout = kKeyboardLayout[row];
    // The scan line must cross the key faces; otherwise the separator test below would not be
    // testing the caps.
    const int y = kKeyboardScanLines[row];
    if (y < layout.faceTop || y > layout.faceBottom) {
      error = "scan line off the faces of row " + std::to_string(row);
      return false;
    }
    // Separators are column 0 and the column just after each cell (left + width); every other
    // pixel on the line must not be black.
    std::vector<bool> separator(static_cast<size_t>(picture.width), false);
    separator[0] = true;
    for (int i = 0; i < layout.count; ++i)
      separator[static_cast<size_t>(CellLeft(layout, i) + layout.cells[i].width)] = true;
    for (int x = 0; x < picture.width; ++x) {
      // Only a pixel that is exactly 0 counts as black, so any key face drawn in pure black fails
      // here.
      if ((picture.GetPixel(x, y) == 0) != separator[static_cast<size_t>(x)]) {
        error = "scan line " + std::to_string(y) + ": pixel " + std::to_string(x) +
                (separator[static_cast<size_t>(x)] ? " should be a black separator" : " is black inside a key");
        return false;
      }
    }
  }

  // Doubled as the game doubles it on wide screens: the default (bilinear)
  // resampling, which keeps the even columns and rows the widget scans.
  Surface doubled;
  doubled.CopyFrom(picture);
  if (!doubled.Resize(picture.width * 2, picture.height * 2, 0, 0)) {
    error = "cannot double the picture";
    return false;
  }
  for (int scale = 1; scale <= 2; ++scale) {
    const Surface& bitmap = scale == 1 ? picture : doubled;
    // A fresh widget for each scale, so state left by one scale's taps cannot affect the other.
    OnScreenKeyboard keyboard;
    for (int row = 0; row < kKeyboardRowCount; ++row) {
      const KeyboardRowLayout& layout = kKeyboardLayout[row];
      for (int i = 0; i < layout.count; ++i) {
        const Cell c = CellAt(row, i);
        // The shift is reset before every tap, because a Caps tap changes it.
        keyboard.m_shift = upper ? 1 : 0;
        // Taps are made on the row's hitY line, with both coordinates multiplied by the scale.
        const int got = keyboard.HitTest(c.centreX() * scale, layout.hitY * scale, &bitmap, scale);
        const int want = ExpectedKey(row, i, upper);
        const bool caps = layout.cells[i].kind == KeyCell::Caps;
        // For Caps, the tap must type -1 and must also have changed m_shift; if the shift is
        // unchanged, the check fails.
        if (got != want || (caps && keyboard.m_shift == (upper ? 1 : 0))) {
          error = Where(row, i, scale) + " types " + std::to_string(got) + ", not " + std::to_string(want);
          return false;
        }
        // Reset again so the separator tap sees the shift state that matches this picture.
        keyboard.m_shift = upper ? 1 : 0;
        // right + 1 is the separator column just after the cell; a tap there must type nothing.
        if (keyboard.HitTest((c.right + 1) * scale, layout.hitY * scale, &bitmap, scale) != -1) {
          error = "the separator after " + Where(row, i, scale) + " types";
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace content
