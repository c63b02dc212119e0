// The chat box: the message log over a dark band, and the line being typed
// with its cursor (or, in the lobby, the hint that Enter opens it).
#include "screens/chat_panel.h"

#include "game/game_content.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/dark_band.h"

void AdvanceChatPanel(const GameServices& game, GameContent& content) {
  content.m_chatLog.m_clock += game.m_frameTime;
  content.m_chatLog.m_sinceLastLine += game.m_frameTime;
}

void DrawChatPanel(const GameServices& game, const GameContent& content, const ScreenLayout& layout,
                   const InputState& input, Surface& target, i32 x, i32 y, i32 width, i32 lines) {
  const bool lobby = game.m_state == StateLobby;
  const BitmapFont& font = content.m_fonts[layout.m_screenWidth >= 480 ? 2 : 7];
  const i32 lineHeight = font.GetLineHeight();
  const i32 height = lineHeight * (lines > 0 ? lines : 0);
  if (lobby) {
    DrawDarkBand(target, x - 1, y, x + width + 1, y + height);
    target.DrawRect(x - 2, y, x + width + 2, y + height + 2, kPixelBlack, 255);
  }
  content.m_chatLog.Draw(&target, font, x, y, width, height);

  if (input.m_chatActive) {
    const char* text = input.m_chatInput.CStr();
    // The cursor stands a pixel after the text, clear of its outline.
    const i32 cursor = font.GetTextWidth("_") + 1;
    const i32 textWidth = font.GetTextWidth(text);
    if (textWidth + cursor <= width) {
      font.DrawTextTo(&target, x, y + height + 2, 0, text);
      font.DrawTextTo(&target, x + textWidth + 1, y + height + 2, 0, "_");
    } else {
      // Too long for the box: its end shows, right-aligned before the cursor.
      ClipScope clip(target, x, y + height + 2, x + width, y + height + 2 + lineHeight);
      font.DrawTextTo(&target, x + width - cursor, y + height + 2, TextRight, text);
      font.DrawTextTo(&target, x + width - cursor + 1, y + height + 2, 0, "_");
    }
  } else if (lobby && !layout.m_noKeyboard) {
    font.DrawTextTo(&target, x, y + height, 0, "Press ENTER to chat");
  }
}
