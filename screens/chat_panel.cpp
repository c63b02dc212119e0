// The chat box: the message log over a dark band, and the line being typed
// with its cursor (or, in the lobby, the hint that Enter opens it).
#include "game/game_application.h"
#include "screens/dark_band.h"

void GameApplication::DrawChatPanel(i32 x, i32 y, i32 width, i32 lines) {
  const BitmapFont& font = m_fonts[m_screenWidth >= 480 ? 2 : 7];
  const i32 lineHeight = font.GetLineHeight();
  const i32 height = lineHeight * (lines > 0 ? lines : 0);
  if (m_state == StateLobby) {
    DrawDarkBand(g_screen, x - 1, y, x + width + 1, y + height);
    g_screen.DrawRect(x - 2, y, x + width + 2, y + height + 2, kPixelBlack, 255);
  }
  m_chatLog.m_rectX = x;
  m_chatLog.m_rectY = y;
  m_chatLog.m_rectWidth = width;
  m_chatLog.m_rectHeight = height;
  m_chatLog.Draw(&g_screen, font);
  m_chatLog.m_clock += m_frameTime;
  m_chatLog.m_sinceLastLine += m_frameTime;

  if (m_chatActive) {
    const char* text = m_chatInput.CStr();
    const i32 cursor = font.GetTextWidth("_");
    const i32 textWidth = font.GetTextWidth(text);
    if (textWidth + cursor <= width) {
      font.DrawTextTo(&g_screen, x, y + height + 2, 0, text);
      font.DrawTextTo(&g_screen, x + textWidth, y + height + 2, 0, "_");
    } else {
      // Too long for the box: its end shows, right-aligned before the cursor.
      ClipScope clip(g_screen, x, y + height + 2, x + width, y + height + 2 + lineHeight);
      font.DrawTextTo(&g_screen, x + width - cursor, y + height + 2, TextRight, text);
      font.DrawTextTo(&g_screen, x + width - cursor, y + height + 2, 0, "_");
    }
  } else if (m_state == StateLobby && !m_noKeyboard) {
    font.DrawTextTo(&g_screen, x, y + height, 0, "Press ENTER to chat");
  }
}
