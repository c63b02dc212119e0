// About: the maker page with its flares, the engine and statistics page,
// then about.txt in pages.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/resources/resource_factories.h"
#include "engine/resources/resource_loader.h"
#include "game/game_application.h"
#include "platform/random.h"
#include "screens/screen_drawing.h"

namespace {

constexpr i32 kMakerFlares = 120;
constexpr float kRandScale = 1.0f / 32767.0f;

struct AboutLayout {
  i32 lineHeight;
  i32 bandHeight;
  i32 contentTop;
  i32 contentHeight;
  Rect up;    // "/\": previous page
  Rect down;  // "\/": next page
  Rect exit;
};

AboutLayout LayOutAbout(const GameApplication& game, i32 bandHeight) {
  AboutLayout l{};
  const i32 h = game.m_fonts[1].GetLineHeight();
  l.lineHeight = h;
  l.bandHeight = bandHeight;
  l.contentTop = bandHeight + 8;
  l.contentHeight = game.m_screenHeight - bandHeight - 8 - (h + 4) - 20;
  // Three buttons of 70 pixels, 78 apart, narrowed on a screen too small
  // for the 226-pixel row.
  const i32 y = l.contentTop + l.contentHeight + 8;
  Rect row[3];
  LayOutButtonRow(game.m_screenWidth, 3, 70, 78, 0, y, h + 4, row);
  l.up = row[0];
  l.down = row[1];
  l.exit = row[2];
  return l;
}

bool Hit(const Rect& rect, i32 x, i32 y) { return PointInRect(rect, POINT{x, y}); }

float RandomUnit() { return static_cast<float>(plat::rand()) * kRandScale; }

}  // namespace

void GameApplication::SplitAboutPages(const char* text, const BitmapFont& font, i32 width, i32 height,
                                      GrowArray<String>& pages) {
  if (!text) return;
  const char* start = text;
  while (*start) {
    const char* stop = start;
    font.DrawTextBox(nullptr, 0, 0, width, height, TextMeasure, start, &stop, nullptr, -1);
    // A box that takes nothing (a word wider than the box, or no room for a
    // line) would never move on: the rest becomes the last page.
    if (!stop || stop <= start) stop = start + std::strlen(start);
    // The line break or blank where the box stopped stays with its page, so
    // the next page does not open with an empty line.
    if (*stop == '\r' && stop[1] == '\n') stop += 2;
    else if (*stop == '\n' || *stop == ' ') ++stop;
    pages.Add(String(start, static_cast<u32>(stop - start)));
    start = stop;
  }
}

bool GameApplication::UpdateAboutScreen(float dt, bool click) {
  const BitmapFont& font = m_fonts[1];
  const AboutLayout l = LayOutAbout(*this, DrawTitleBand(nullptr, true));
  const i32 h = l.lineHeight;
  const i32 lastPage = m_aboutPages.m_count + 1;
  m_aboutPage = std::clamp(m_aboutPage, 0, lastPage);
  const bool buttons = !m_smartphone;

  if (click) {
    if (m_pointerEvent != PointerLeftUp || !buttons) return false;
    const i32 x = m_pointer.x;
    const i32 y = m_pointer.y;
    if (Hit(l.up, x, y)) {
      if (m_aboutPage <= 0) return false;
      --m_aboutPage;
      return true;
    }
    if (Hit(l.down, x, y)) {
      if (m_aboutPage >= lastPage) return false;
      ++m_aboutPage;
      return true;
    }
    if (Hit(l.exit, x, y)) {
      SetState(StateMainMenu);
      m_menu.SelectItem(-1);
      return true;
    }
    return false;
  }

  // A text that failed to load is reported once per visit, not every frame.
  if (m_aboutTextFailed) return false;
  if (m_aboutPages.m_count == 0) {
    u8* text = nullptr;
    if (FAILED(LoadTextFile("about.txt", &text, m_dataPath.CStr())) || !text) {
      DebugLog("ABOUT: Failed to load the text error %d\n", static_cast<int>(g_loaderstatus));
      ReportError("Failed to load the about text.");
      m_aboutTextFailed = 1;
      return false;
    }
    SplitAboutPages(reinterpret_cast<const char*>(text), font, m_screenWidth - 32, l.contentHeight - 12,
                    m_aboutPages);
    delete[] text;
  }
  const i32 pages = m_aboutPages.m_count + 1;
  m_aboutPage = std::clamp(m_aboutPage, 0, pages);

  DrawBackgroundPanel();
  DrawTitleBand("About", false);
  const i32 contentWidth = m_screenWidth - 32;
  DrawDarkBand(g_screen, 12, l.contentTop, m_screenWidth - 12, l.contentTop + l.contentHeight, 255, 160);
  const i32 textTop = l.bandHeight + 12;

  if (m_aboutPage >= 2) {
    font.DrawTextBox(&g_screen, 16, textTop, contentWidth, l.contentHeight - 8, 0,
                     m_aboutPages.m_data[m_aboutPage - 2].CStr(), nullptr, nullptr, -1);
  } else if (m_aboutPage == 1) {
    i32 y = textTop + h * font.DrawTextBox(&g_screen, 16, textTop, contentWidth, -1, 0, "Barrowgun uses the", nullptr,
                                           nullptr, -1);
    Surface* engine = FindOptionalImage("gui\\corvale engine.bmp", m_dataPath.CStr());
    if (engine) {
      g_screen.BlitBlend(*engine, 16, y + h, 0);
      y += h + engine->height + 2 * h;
    } else {
      y += h;
    }
    char line[96];
    y += h * font.DrawTextBox(&g_screen, 16, y, contentWidth, -1, 0, "Statistics", nullptr, nullptr, -1);
    std::snprintf(line, sizeof line, "Battles: %d won / %d lost", static_cast<int>(m_wins),
                  static_cast<int>(m_losses));
    y += h * font.DrawTextBox(&g_screen, 16, y, contentWidth, -1, 0, line, nullptr, nullptr, -1);
    std::snprintf(line, sizeof line, "Total shots: %d", static_cast<int>(m_shotsFiredTotal));
    font.DrawTextBox(&g_screen, 16, y, contentWidth, -1, 0, line, nullptr, nullptr, -1);
  } else {
    Surface* flare = FindOptionalImage("flares\\00.bmp", m_dataPath.CStr());
    Surface* logo = FindOptionalImage("gui\\marw.bmp", m_dataPath.CStr());
    if (!flare || !logo) return false;
    font.DrawTextTo(&g_screen, m_screenWidth / 2, textTop, TextCenter, "Barrowgun was produced by");
    const i32 logoX = (m_screenWidth - logo->width) / 2;
    const i32 logoY = textTop + h + 2 * h;
    // Sparkles at random points of the logo, kept topped up.
    while (m_aboutFlares.Count() < kMakerFlares) {
      const float x = static_cast<float>(logoX) + RandomUnit() * static_cast<float>(logo->width);
      const float y = static_cast<float>(logoY) + RandomUnit() * static_cast<float>(logo->height);
      const float size = 4.0f + RandomUnit() * 8.0f;
      const float life = 0.5f + RandomUnit();
      if (!m_aboutFlares.AddFlare(flare, x, y, 0.0f, 0.0f, size, -size / life, life, FlareBitmap, 0xFFFF)) break;
    }
    m_aboutFlares.Update(dt, 0.0f, 0.0f);
    m_aboutFlares.Draw(g_screen, 0, 0);
    g_screen.BlitKeyed(*logo, logoX, logoY, ColorKey);
  }

  if (buttons) {
    DrawBevelButton(&g_screen, &font, l.up, "/\\", m_aboutPage == 0);
    DrawBevelButton(&g_screen, &font, l.down, "\\/", m_aboutPage == pages);
    DrawBevelButton(&g_screen, &font, l.exit, "Exit", false);
  }
  return false;
}
