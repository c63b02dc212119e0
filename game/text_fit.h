// Does every text stay where the layout put it? A record of one frame's
// texts as they landed on the screen, and the check over it.
//
// TextFitRecorder is a text sink (BitmapFont::SetTextSink) for the screen
// surface: it keeps the current frame's texts, each as the rectangle its
// glyphs' ink covers (a wrapped text box: the lines it laid out), with the
// point the call anchored it at, and the boxes and covering panels the
// screens reported (BitmapFont::ReportArea). The program writes one record
// beside each picture an input script saves (--text-record), and the screen
// gallery checks them.
//
// The record is text, one item a line, tab-separated:
//   screen W H
//   text AX AY LEFT TOP RIGHT BOTTOM TEXT   (right and bottom exclusive)
//   label AX AY LEFT TOP RIGHT BOTTOM TEXT  (a text of the scrolling world)
//   box LEFT TOP RIGHT BOTTOM
//   cover LEFT TOP RIGHT BOTTOM
// in the order they were drawn. Tabs and line breaks inside a text are
// written as blanks.
//
// CheckTextFit reads a record in order: a cover hides the texts and boxes
// drawn before it that it touches; texts wholly off the screen are left
// out (the view clips them); then every text left but the world's labels
// (which the view may cut at its edges) must lie inside the screen, every
// text inside the smallest box around its anchor (drawn before or after
// it), and no two texts may overlap. Each fault is one line naming
// the texts and rectangles.
#pragma once

#include <string>
#include <vector>

#include "engine/base/rect.h"
#include "engine/graphics/bitmap_font.h"

struct TextFitItem {
  enum Kind { Text, Box, Cover, Label };
  Kind kind = Text;
  Rect rect;
  POINT anchor{0, 0};  // texts: the call's point (left, centre or right, and top)
  std::string text;
};

struct TextFitRecord {
  i32 width = 0;
  i32 height = 0;
  std::vector<TextFitItem> items;
};

std::string FormatTextFitRecord(const TextFitRecord& record);
// False when a line cannot be read (the record is left partly filled).
bool ParseTextFitRecord(const std::string& text, TextFitRecord& record);

// The faults of a record, one line each; none when everything fits.
std::vector<std::string> CheckTextFit(const TextFitRecord& record);

// The rectangle the ink of a text drawn by `font` at (x, y) with `flags`
// covers (as DrawTextTo places it); empty (all 0) when nothing would show.
Rect TextInkRect(const BitmapFont& font, i32 x, i32 y, i32 flags, const char* text);

class TextFitRecorder : public TextSink {
 public:
  // Texts and areas on `screen` only; `frameNumber` tells which frame is
  // being drawn, so a frame's record starts afresh.
  TextFitRecorder(const Surface* screen, const u32* frameNumber) : m_screen(screen), m_frameNumber(frameNumber) {}

  void OnTextDrawn(const TextDrawn& drawn) override;
  void OnAreaDrawn(const AreaDrawn& area) override;

  // The record of the frame drawn last (empty when the frame now shown drew
  // nothing): the frame counter has moved on once since that frame's texts.
  TextFitRecord LastFrame() const;
  // The first text containing `part` that the frame being drawn drew, or
  // the one drawn last when the next has drawn no text yet: false when none,
  // else the middle of its ink.
  bool Find(const std::string& part, POINT& middle) const;

 private:
  void StartFrameIfNew();
  struct Drawn;
  static TextFitItem Measure(const Drawn& drawn);

  // What a call gave; measured only when a record is asked for.
  struct Drawn {
    const BitmapFont* font = nullptr;  // null: an area
    i32 x = 0, y = 0, flags = 0, boxWidth = -1, boxHeight = -1;
    bool world = false;
    std::string text;
    TextFitItem area;
  };

  const Surface* m_screen;
  const u32* m_frameNumber;
  u32 m_frame = 0;
  bool m_inWorld = false;
  std::vector<Drawn> m_drawn;
};
