/*
 * Runs the About screen: page 0 shows the maker's logo with sparkles, page 1 shows the engine
 * picture and the stored battle statistics, and pages 2 on show about.txt split to fit the content
 * box. Update loads and splits the text on the first frame of a visit or after a layout change,
 * and it tops up the flares only while page 0 is shown. Draw only reads the pages and flares that
 * Update left. Update, Draw and Pointer each recompute the layout from the font and screen size,
 * so the button rectangles that are tapped are the ones drawn. Leave frees the pages and flares
 * and releases three images from the cache.
 */
#include "screens/about_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/game_settings.h"
#include "engine/resources/resource_factories.h"
#include "engine/resources/resource_loader.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/title_band.h"
#include "platform/random.h"
#include "screens/screen_drawing.h"

namespace {

// The number of sparkles kept alive over the logo; Update adds flares until the system holds this
// many or refuses one.
constexpr i32 kMakerFlares = 120;
// Scales plat::rand() by 1/32767, so a result from 0 to 32767 maps into 0..1.
constexpr float kRandScale = 1.0f / 32767.0f;
constexpr const char* kFlareImage = "flares\\00.bmp";
constexpr const char* kMakerLogo = "gui\\marw.bmp";

struct AboutLayout {
  i32 lineHeight;
  i32 bandHeight;
  i32 contentTop;
  i32 contentHeight;
  i32 textTop;
  i32 logoTop;  // the maker's logo, under its line
  Rect up;      // "/\": previous page
  Rect down;    // "\/": next page
  Rect exit;
};

// Everything is derived from the second font's line height h and the screen size. For example,
// with h 14, a band 30 high and a screen 320 high: contentTop 38, contentHeight 320 - 30 - 8 - 18
// - 20 = 244, textTop 42, logoTop 42 + 14 + 28 = 84. The button row then starts at 38 + 244 + 8 =
// 290 and is 18 high, which leaves 12 pixels below it.
AboutLayout LayOutAbout(const GameContent& content, const ScreenLayout& layout) {
  AboutLayout l{};
  const i32 h = content.m_fonts[1].GetLineHeight();
  l.lineHeight = h;
  l.bandHeight = TitleBandHeight(content);
  l.contentTop = l.bandHeight + 8;
  l.contentHeight = layout.m_screenHeight - l.bandHeight - 8 - (h + 4) - 20;
  l.textTop = l.bandHeight + 12;
  l.logoTop = l.textTop + h + 2 * h;
  // Three buttons of 70 pixels, 78 apart, narrowed on a screen too small
  // for the 226-pixel row.
  const i32 y = l.contentTop + l.contentHeight + 8;
  Rect row[3];
  LayOutButtonRow(layout.m_screenWidth, 3, 70, 78, 0, y, h + 4, row);
  l.up = row[0];
  l.down = row[1];
  l.exit = row[2];
  return l;
}

// Centres the logo; a logo wider than the screen gets a negative left edge.
i32 LogoLeft(const ScreenLayout& layout, const Surface& logo) { return (layout.m_screenWidth - logo.width) / 2; }

float RandomUnit() { return static_cast<float>(plat::rand()) * kRandScale; }

}  // namespace

AboutScreen::AboutScreen(const GameParts& parts)
    : m_game(parts.game), m_settings(parts.settings), m_layout(parts.layout), m_content(parts.content),
      m_input(parts.input) {}

// Repeats one step: it measures with DrawTextBox in TextMeasure mode and no target, finds how much
// of the rest fits in width by height, and cuts that off as one page. Null text adds nothing. An
// empty string adds no page.
void AboutScreen::SplitPages(const char* text, const BitmapFont& font, i32 width, i32 height,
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
    // Pages are appended, not replaced: Update only splits when m_pages is empty.
    pages.Add(String(start, static_cast<u32>(stop - start)));
    start = stop;
  }
}

// Clears the failure flag so that a new visit tries about.txt again. The pages are not touched
// here because Leave has already freed them.
void AboutScreen::Enter(i32) {
  m_page = 0;
  m_textFailed = 0;
  m_game.SetBackgroundPanel("panels\\steel.jpg", true);
}

void AboutScreen::Leave() {
  m_pages.Free();
  m_flares.Clear();
  g_imageCache.Release(String("gui\\controls.bmp"), nullptr);
  g_imageCache.Release(String("gui\\corvale engine.bmp"), nullptr);
  g_imageCache.Release(String(kMakerLogo), nullptr);
}

// The pages were split for the old size: the next frame splits them again.
void AboutScreen::LayoutChanged() { m_pages.Free(); }

// The page index runs from 0 to m_pages.m_count + 1. With three text pages the last page is 4.
void AboutScreen::Update(float dt) {
  const AboutLayout l = LayOutAbout(m_content, m_layout);
  m_page = std::clamp(m_page, 0, m_pages.m_count + 1);
  // A text that failed to load is reported once per visit, not every frame.
  if (m_textFailed) return;
  // An empty page list means no split has been done since Enter or LayoutChanged. Loading happens
  // here and not in Enter so that a layout change also splits again.
  if (m_pages.m_count == 0) {
    u8* text = nullptr;
    if (FAILED(LoadTextFile("about.txt", &text, m_content.m_dataPath.CStr())) || !text) {
      m_game.DebugLog("ABOUT: Failed to load the text error %d\n", static_cast<int>(g_loaderstatus));
      m_game.ReportError("Failed to load the about text.");
      m_textFailed = 1;
      return;
    }
    // Split with the same width Draw uses, but 4 pixels shorter than Draw's box (contentHeight -
    // 8).
    SplitPages(reinterpret_cast<const char*>(text), m_content.m_fonts[1], m_layout.m_screenWidth - 32,
               l.contentHeight - 12, m_pages);
    // The loader's buffer belongs to this method and is freed once it has been split.
    delete[] text;
  }
  // Clamped a second time, now that the text pages exist and the last index is known.
  m_page = std::clamp(m_page, 0, m_pages.m_count + 1);
  // Flares are only added and moved while the maker page is shown.
  if (m_page != 0) return;

  Surface* flare = FindOptionalImage(kFlareImage, m_content.m_dataPath.CStr());
  Surface* logo = FindOptionalImage(kMakerLogo, m_content.m_dataPath.CStr());
  // Without either picture no flare is made.
  if (!flare || !logo) return;
  // Sparkles at random points of the logo, kept topped up.
  const i32 logoX = LogoLeft(m_layout, *logo);
  while (m_flares.Count() < kMakerFlares) {
    const float x = static_cast<float>(logoX) + RandomUnit() * static_cast<float>(logo->width);
    const float y = static_cast<float>(l.logoTop) + RandomUnit() * static_cast<float>(logo->height);
    // The size is 4..12 and the life 0.5..1.5. The rate -size/life would take the size to zero
    // over its life; for example, size 8 with life 1 gives -8.
    const float size = 4.0f + RandomUnit() * 8.0f;
    const float life = 0.5f + RandomUnit();
    // A refused flare stops the loop, which would otherwise never end while the count stays short.
    if (!m_flares.AddFlare(flare, x, y, 0.0f, 0.0f, size, -size / life, life, FlareBitmap, 0xFFFF)) break;
  }
  m_flares.Update(dt, 0.0f, 0.0f);
}

void AboutScreen::Draw(Surface& target) {
  // Without its text the screen shows nothing of its own.
  if (m_textFailed) return;
  const AboutLayout l = LayOutAbout(m_content, m_layout);
  const BitmapFont& font = m_content.m_fonts[1];
  const i32 h = l.lineHeight;
  // The index of the last page: the two fixed pages come before m_pages.m_count text pages.
  const i32 pages = m_pages.m_count + 1;

  m_game.DrawBackgroundPanel();
  DrawTitleBand(m_content, m_layout, target, "About");
  const i32 contentWidth = m_layout.m_screenWidth - 32;
  DrawDarkBand(target, 12, l.contentTop, m_layout.m_screenWidth - 12, l.contentTop + l.contentHeight, 255, 160);
  const i32 textTop = l.textTop;

  // Text pages start at index 2, so page m_page shows m_pages entry m_page - 2.
  if (m_page >= 2) {
    font.DrawTextBox(&target, 16, textTop, contentWidth, l.contentHeight - 8, 0, m_pages.m_data[m_page - 2].CStr(),
                     nullptr, nullptr, -1);
  } else if (m_page == 1) {
    // DrawTextBox returns the number of lines it used, so y moves down by that many line heights.
    i32 y = textTop + h * font.DrawTextBox(&target, 16, textTop, contentWidth, -1, 0, "Barrowgun uses the", nullptr,
                                           nullptr, -1);
    Surface* engine = FindOptionalImage("gui\\corvale engine.bmp", m_content.m_dataPath.CStr());
    if (engine) {
      target.BlitBlend(*engine, 16, y + h, 0);
      // The picture starts one line below the heading, with two blank lines after it. Without the
      // picture only one line is skipped.
      y += h + engine->height + 2 * h;
    } else {
      y += h;
    }
    char line[96];
    y += h * font.DrawTextBox(&target, 16, y, contentWidth, -1, 0, "Statistics", nullptr, nullptr, -1);
    // The counts as stored: settings.dat may hold any of them.
    std::snprintf(line, sizeof line, "Battles: %u won / %u lost", static_cast<unsigned>(m_settings.m_wins),
                  static_cast<unsigned>(m_settings.m_losses));
    y += h * font.DrawTextBox(&target, 16, y, contentWidth, -1, 0, line, nullptr, nullptr, -1);
    std::snprintf(line, sizeof line, "Total shots: %u", static_cast<unsigned>(m_settings.m_shotsFiredTotal));
    font.DrawTextBox(&target, 16, y, contentWidth, -1, 0, line, nullptr, nullptr, -1);
  } else {
    Surface* flare = FindOptionalImage(kFlareImage, m_content.m_dataPath.CStr());
    Surface* logo = FindOptionalImage(kMakerLogo, m_content.m_dataPath.CStr());
    // Without its pictures the maker page shows no buttons either.
    if (!flare || !logo) return;
    font.DrawTextTo(&target, m_layout.m_screenWidth / 2, textTop, TextCenter, "Barrowgun was produced by");
    m_flares.Draw(target, 0, 0);
    target.BlitKeyed(*logo, LogoLeft(m_layout, *logo), l.logoTop, ColorKey);
  }

  // The up arrow is flagged on the first page and the down arrow on the last; no buttons are drawn
  // on a smartphone.
  if (!m_game.IsSmartphone()) {
    DrawBevelButton(&target, &font, l.up, "/\\", m_page == 0);
    DrawBevelButton(&target, &font, l.down, "\\/", m_page == pages);
    DrawBevelButton(&target, &font, l.exit, "Exit", false);
  }
}

// Acts only on the release, at the pointer's last position. Exit goes back to the main menu and
// clears the menu's selection.
bool AboutScreen::Pointer(i32 event) {
  if (event != PointerLeftUp) return false;
  const AboutLayout l = LayOutAbout(m_content, m_layout);
  const i32 lastPage = m_pages.m_count + 1;
  // The page is clamped here as well, because a tap can arrive before Update has split the text.
  m_page = std::clamp(m_page, 0, lastPage);
  if (m_game.IsSmartphone()) return false;
  const POINT p{m_input.m_pointer.x, m_input.m_pointer.y};
  if (PointInRect(l.up, p)) {
    if (m_page <= 0) return false;
    --m_page;
    return true;
  }
  if (PointInRect(l.down, p)) {
    if (m_page >= lastPage) return false;
    ++m_page;
    return true;
  }
  if (PointInRect(l.exit, p)) {
    m_game.SetState(StateMainMenu);
    m_content.m_menu.SelectItem(-1);
    return true;
  }
  return false;
}

// In keys-only mode '1' goes forward, because that test comes before the digit test. Every other
// digit leaves. The click sound plays even when the page is already at its limit and does not
// change.
void AboutScreen::Key(i32 key) {
  const i32 pages = m_pages.m_count;
  const bool digit = m_layout.m_keysOnly && key >= '0' && key <= '9';
  if (m_game.IsActionKey(key, ControlUp) || m_game.IsActionKey(key, ControlLeft)) {
    if (m_page > 0) --m_page;
    m_game.PlayClickSound();
  } else if (m_game.IsActionKey(key, ControlDown) || m_game.IsActionKey(key, ControlRight) ||
             (m_layout.m_keysOnly && key == '1')) {
    // The pages of about.txt follow the maker and statistics pages.
    if (m_page <= pages) ++m_page;
    m_game.PlayClickSound();
  } else if (m_game.IsActionKey(key, ControlFireCannon) || m_game.IsActionKey(key, ControlExit) || digit) {
    m_game.SetState(StateMainMenu);
    m_game.PlayClickSound();
  }
}
