#include "game/message_log.h"

#include <new>

bool MessageLog::AddLine(const char* text) {
  MessageLine* line = new (std::nothrow) MessageLine;
  if (!line) return false;
  line->m_text = String(text);
  line->m_stamp = m_clock;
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
