/*
 * The log's lines are kept on the heap in m_lines, oldest first. They are drawn upward from the
 * bottom of the box, so the newest line is lowest.
 */
#include "game/message_log.h"

#include <new>

bool MessageLog::AddLine(const char* text) {
  MessageLine* line = new (std::nothrow) MessageLine;
  if (!line) return false;
  line->m_text = String(text);
  line->m_stamp = m_clock;
  // At kMaxLines, the oldest line (at index 0) is deleted and removed so the count stays at the
  // cap.
  if (m_lines.m_count >= kMaxLines) {
    delete m_lines.m_data[0];
    m_lines.RemoveAt(0, 1);
  }
  if (!m_lines.Add(line)) {
    delete line;
    return false;
  }
  m_sinceLastLine = 0.0f;
  return true;
}

void MessageLog::Clear() {
  for (i32 i = 0; i < m_lines.m_count; ++i) delete m_lines.m_data[i];
  m_lines.Free();
  m_clock = 0.0f;
}

const MessageLine* MessageLog::Line(i32 index) const {
  return index >= 0 && index < m_lines.m_count ? m_lines.m_data[index] : nullptr;
}

void MessageLog::Draw(Surface* target, const BitmapFont& font, i32 x, i32 y, i32 width, i32 height) const {
  if (!target || width < 1) return;
  i32 lineY = y + height;
  for (i32 i = m_lines.m_count - 1; i >= 0; --i) {
    const char* text = m_lines.m_data[i]->m_text.CStr();
    lineY -= font.GetWrappedHeight(text, width, nullptr);
    // A line that would cross the top is not drawn, and neither is any older line.
    if (lineY < y) break;
    font.DrawTextBox(target, x, lineY, width, -1, 0, text, nullptr, nullptr, -1);
  }
}
