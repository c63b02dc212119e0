// MessageLog: the chat and status lines of the game (connection notices, the
// host's answers, received chat), each stamped with the log's own clock when
// it arrived, so the battle screen can show the panel for a while after a
// new line and draw the newest lines first.
//
// The log owns its lines. It keeps the newest kMaxLines (more than any chat
// panel shows): past that the oldest line goes for each new one, so a flood
// of lines costs no more memory than a full log. Clear empties it. Text is
// stored as given: a line is data, never a format.
// The clock advance belongs to the chat panel, which draws the log into the
// box it lays out each frame.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"
#include "engine/base/string.h"
#include "platform/types.h"

struct MessageLine {
  String m_text;
  float m_stamp = 0.0f;  // m_clock when the line was added
};

class MessageLog {
 public:
  static constexpr i32 kGrowBy = 256;
  static constexpr i32 kMaxLines = 512;
  static constexpr float kDisplayTime = 10.0f;

  MessageLog() { m_lines.m_growBy = kGrowBy; }
  ~MessageLog() { Clear(); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // Appends a copy of the text stamped with m_clock and restarts
  // m_sinceLastLine, the oldest line going when kMaxLines are kept. False
  // (nothing added) when memory runs out.
  bool AddLine(const char* text);
  // Deletes every line; m_clock back to 0, m_sinceLastLine kept.
  void Clear();

  i32 Count() const { return m_lines.m_count; }
  // The lines in the box (x, y, width, height), newest at the bottom, each
  // wrapped to its width; older lines stop where they would rise above its
  // top. Nothing in a box narrower than a pixel.
  void Draw(Surface* target, const BitmapFont& font, i32 x, i32 y, i32 width, i32 height) const;
  // Null outside 0 .. Count() - 1. Oldest first.
  const MessageLine* Line(i32 index) const;

  GrowArray<MessageLine*> m_lines;
  float m_clock = 0.0f;          // seconds, advanced by the chat panel
  float m_sinceLastLine = 0.0f;  // seconds since the last AddLine
  float m_displayTime = kDisplayTime;
};
