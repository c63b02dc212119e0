// The weapons depot (weapons_depot.h): its frame, its picture and its
// stylus, from the one layout.
#include <algorithm>
#include <cstdio>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "engine/widgets/nine_slice.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/screen_drawing.h"
#include "screens/weapons_depot.h"

namespace {

// A depot column: its header title, the index passed to WeaponDef's TextField or FloatField, and
// the sort kind that picks which of the two is used.
struct DepotColumn {
  const char* title;
  i32 field;
  i32 kind;
};

// Set 1 (columns 0..4) and set 2 ("Stats", 5..9): the WeaponDef field each
// shows and sorts by.
constexpr DepotColumn kColumns[kDepotColumnCount] = {
    {"Qty", 36, SortByNumber},  {"Name", 0, SortByText},   {"Type", 5, SortByText},
    {"Power", 38, SortByNumber}, {"Cost", 34, SortByNumber}, {"Qty", 36, SortByNumber},
    {"Name", 0, SortByText},    {"Rad", 0, SortByNumber},  {"Damage", 1, SortByNumber},
    {"Var", 8, SortByNumber},
};

// Indexed like kColumns; QueueTooltips picks one with the column under the pointer.
constexpr const char* kHeaderTooltips[kDepotColumnCount] = {
    "The amount of ammo you have of each weapon.",
    "The name of the weapon. (You can enable or disable each weapon in the settings.)",
    "Some weapons can go through dirt, some create dirt, some create radioactive effects, hover over the weapon icon "
    "to see more info.",
    "The total damage of the shot if all rounds of the same firing were to hit your enemy.",
    "The number of credits required to buy each weapon.  (You can change economy options in the settings.)",
    "The amount of ammo you have of each weapon.",
    "The name of the weapon.",
    "The radius of each weapon's blast.  Usually higher radius weapons do less damage, but require a less accurate "
    "aim.",
    "The damage of each round of a weapon, for example some weapons fire 10 rounds each (the machine gun), each "
    "bullet would do this damage.",
    "The variance is how inaccurate the weapon is, if a weapon has a variance of 2 and when firing your angle is set "
    "to 150, the weapon when fired is launched at 148-152 degrees.  (You can turn this off in the settings.)",
};

// AddHelpBoxes queues this first, then the key or stylus texts, then kHelpLast.
constexpr const char* kHelpFirst =
    "In the Weapons Depot you can buy and sell many kinds of weapons.  You buy weapons with credits, your credits are "
    "displayed in the lower left corner.";
// Queued only when the layout is not keys-only.
constexpr const char* kHelpStylus[] = {
    "Use the scroll bar on the right hand side of the list to access all of the weapons.  You can also click the "
    "column titles to sort the weapons list by that column.",
    "By default the game automatically buys weapons for you.  You can turn this off by clicking the 'A' button in the "
    "upper right corner.",
    "Click the weapon icons or column names for more information about the weapons.  If you need to see these "
    "messages again, click the '?' button.",
};
constexpr const char* kHelpKeys =
    "By default the game automatically buys weapons for you.  You can turn this off by selecting the AUTO TGLE "
    "option.";
constexpr const char* kHelpLast =
    "You can also change the economy in the settings menu.  You can change how many credits you start with, how many "
    "you get per kill, per damage done, and more.";

// The smartphone's key legend: rows at the band's top, +10 and +20.
constexpr i32 kLegendX[3] = {12, 82, 134};
// Draw prints these rows 10 pixels apart from the band's top, at the x positions in kLegendX,
// clamped to the screen's right edge.
constexpr const char* kLegend[3][3] = {
    {"BUY", "SELL", "STAT"}, {"UP", "AUTO BUY", "HELP"}, {"DOWN", "EXIT", "AUTO TGLE"}};

// The colour treated as transparent by the keyed sort-arrow blit and by the button skin's
// nine-slice.
constexpr u16 kSkinKey = 0xF81F;
constexpr u16 kAffordable = 0x07E0;
constexpr u16 kTooDear = 0xF800;
// The size of the nine-slice corner tiles in the button skin.
constexpr i32 kSkinTile = 16;

struct DepotFonts {
  const BitmapFont* list;
  const BitmapFont* title;
  const BitmapFont* button;
  const BitmapFont* small;
};

// The list font depends on the small-fonts setting and on whether the screen is at least 480 wide.
// For example, 320 wide with small fonts gives font 7, and without them font 1.
DepotFonts FontsFor(const GameSettings& settings, const ScreenLayout& layout, const GameContent& content) {
  const bool wide = layout.m_screenWidth >= 480;
  DepotFonts f;
  const BitmapFont* fonts = content.m_fonts;
  f.list = &fonts[settings.m_smallBuyFonts ? (wide ? 8 : 7) : (wide ? 2 : 1)];
  f.title = &fonts[0];
  f.button = &fonts[wide ? 5 : 7];
  f.small = &fonts[7];
  return f;
}

// Half-open on the right and bottom, so adjacent rectangles never both claim a point.
bool Inside(const Rect& r, i32 x, i32 y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The cell text of column k for the weapon.
void FormatCell(const WeaponDef& w, i32 k, char* out, size_t size) {
  // Text columns print their field as is; number columns print the float field rounded to a whole
  // number.
  const DepotColumn& c = kColumns[k];
  if (c.kind == SortByText)
    std::snprintf(out, size, "%s", w.TextField(c.field).CStr());
  else
    std::snprintf(out, size, "%.0f", static_cast<double>(w.FloatField(c.field)));
}

// For example, a radius of 25 is "small" and 135 or more is "massive".
const char* RadiusWord(float radius) {
  if (radius < 10.0f) return "tiny";
  if (radius < 30.0f) return "small";
  if (radius < 100.0f) return "medium";
  if (radius < 120.0f) return "large";
  if (radius < 135.0f) return "huge";
  return "massive";
}

// For example, a rating of 450 is "large".
const char* DamageWord(float rating) {
  if (rating < 50.0f) return "tiny";
  if (rating < 100.0f) return "small";
  if (rating < 400.0f) return "medium";
  if (rating < 500.0f) return "large";
  if (rating < 600.0f) return "huge";
  return "massive";
}

struct TypeText {
  const char* type;
  const char* text;
};

// Matched by exact string against the weapon's type in TypeDescription.
constexpr TypeText kTypes[] = {
    {"Beam", "Beam weapons travel straight through land and damage all tanks in the beams path."},
    {"Airburst", "Airburst weapons detonate at their apex."},
    {"Bomb", "Bombs explode on contact with the land or a tank."},
    {"Cleaner", "Cleaner weapons are used to dig yourself out from underground."},
    {"Death",
     "Death weapons are used automatically when you die.  They cannot be fired like a normal shot and you can only "
     "have one."},
    {"Digger", "Diggers travel through ground on their descent."},
    {"Dirt", "Dirt weapons create land, you can use these to bury your opponent."},
    {"DOT", "Damage over time (DOT) weapons create radioactive fallout which causes damage over time."},
    {"Escape", "Escape weapons travel through land on ascent."},
    {"Missile", "Missiles explode on contact and typically fire more than one round."},
    {"NUKE", "Nuclear bombs are the most deadly weapons, causing DOT over a large area."},
    {"Organic", "Organic weapons were added for fun."},
    {"Rebound",
     "Rebound weapons travel through land on ascent and descent, and seek the surface of the land when under it."},
    {"Rocket", "Rockets are typically a single round."},
    {"Roller", "Rollers travel along the land surface on contact until a hill or tank is met."},
    {"Shell", "Shell weapons have a concentrated area of high damage."},
};

// An unknown type gives an empty text, so the tooltip ends after the radius and damage sentence.
const char* TypeDescription(const String& type) {
  for (const auto& t : kTypes)
    if (type.Equals(t.type)) return t.text;
  return "";
}

// This queues three boxes on a keys-only layout and five otherwise, in the order they are shown.
void AddHelpBoxes(GameContent& content, const ScreenLayout& layout) {
  auto add = [&content](const char* text) {
    content.m_helpPopups.Add(&g_screen, text, -1, -1, PopupPlain, 0, -1, -1);
  };
  add(kHelpFirst);
  if (layout.m_keysOnly) {
    add(kHelpKeys);
  } else {
    for (const char* text : kHelpStylus) add(text);
  }
  add(kHelpLast);
}

// The weapon's icon at (x, y) with a black outline. The session's loading
// fills the icon of the depot's size.
void DrawWeaponIcon(Surface& target, const WeaponDef& weapon, i32 x, i32 y, i32 size, bool outline) {
  // The icon is blitted only when it has pixels; the outline is drawn either way, so a missing
  // icon leaves an empty frame.
  const Surface* icon = weapon.iconImage;
  if (icon && icon->pixels) target.Blit(*icon, x, y);
  // The outline lies one pixel outside the icon's size-square.
  if (outline) target.DrawRect(x - 1, y - 1, x + size + 1, y + size + 1, 0, 255);
}

}  // namespace

// Only references into the game's parts are stored; the depot keeps no copies of them.
WeaponsDepot::WeaponsDepot(const GameParts& parts)
    : m_game(parts.game),
      m_settings(parts.settings),
      m_layout(parts.layout),
      m_content(parts.content),
      m_input(parts.input),
      m_links(parts.links),
      m_battle(parts.battle) {}

// This collects font heights, the weapon count and the current first row for LayOutWeaponsDepot.
// Draw and Settle both call it, so drawing and the stylus use the same rectangles.
DepotLayout WeaponsDepot::Layout() const {
  const ScreenLayout& layout = m_layout;
  const WeaponCatalogue* catalogue = &m_content.m_weaponCatalogue;
  const DepotFonts fonts = FontsFor(m_settings, layout, m_content);
  DepotLayoutInput in;
  in.screenWidth = layout.m_screenWidth;
  in.screenHeight = layout.m_screenHeight;
  in.listLineHeight = fonts.list->GetLineHeight();
  in.buttonLineHeight = fonts.button->GetLineHeight();
  in.weaponCount = catalogue ? catalogue->m_enabledWeapons.m_count : 0;
  in.firstRow = m_firstRow;
  // The keys' legend: only a device of keys alone has keys that work it.
  if (layout.m_keysOnly) in.keyBandHeight = layout.m_panelHeight;
  in.titleLineHeight = fonts.title->GetLineHeight();
  in.autoBuyTextWidth = fonts.button->GetTextWidth("Auto Buy");
  // The notice line gets room only while auto buy is on, which is when Draw prints it.
  if (m_settings.m_buyTime == BuyAutomatic) in.noticeHeight = fonts.small->height - 1;
  return LayOutWeaponsDepot(in);
}

// Null when the battle has no valid current tank; every depot action and all drawing stop then.
const Tank* WeaponsDepot::DepotTank() const {
  const Battle& battle = m_battle;
  if (!battle.IsCurrentTankValid()) return nullptr;
  return battle.ControlledTank();
}

void WeaponsDepot::AutoBuy() {
  // With no tank this device's player commands the depot shows none, and
  // nothing is asked of the battle.
  const Tank* tank = DepotTank();
  if (!tank) return;
  // Whether the command was taken decides both the list refresh and which panel sound plays.
  const bool taken = CommandTaken(m_battle.Apply(MakeCommand(CommandAutoBuy, tank->m_id), CommandSource::Local()));
  if (taken) m_battle.RefreshWeaponList();
  m_game.PlaySound(taken ? "Panel1.wav" : "Panel3.wav", false, false);
}

// In a local game the depot opens only for a controlled tank that may buy; in a network game it
// opens unconditionally.
void WeaponsDepot::Open() {
  const SessionLinks& links = m_links;
  Battle& battle = m_battle;
  const Tank* tank = battle.ControlledTank();
  if (!links.m_isNetworkGame && !(tank && tank->m_mayBuy)) return;
  // The host takes aim updates only for the sender's own tank.
  if (links.m_isNetworkGame && !links.m_isServer && battle.LocalTank()) battle.PostUpdate(battle.LocalTank());
  m_open = 1;
}

// The row is checked against the enabled list, so a selection of -1 or one past the end does
// nothing.
void WeaponsDepot::Trade(i32 row, CommandType type) {
  const GrowArray<WeaponDef*>& enabled = m_content.m_weaponCatalogue.m_enabledWeapons;
  const Tank* tank = DepotTank();
  if (!tank || row < 0 || row >= enabled.m_count) return;
  BattleCommand trade = MakeCommand(type, tank->m_id);
  trade.weaponId = enabled.m_data[row]->id;
  // The weapon list is refreshed only when the command was applied.
  if (m_battle.Apply(trade, CommandSource::Local()) == CommandApplied) m_battle.RefreshWeaponList();
}

// The layout's first row and visible rows are stored back, so scrolling stays within what the
// layout allows. Returns false with an empty catalogue.
bool WeaponsDepot::Settle(DepotLayout& layout) {
  const WeaponCatalogue& catalogue = m_content.m_weaponCatalogue;
  if (catalogue.Count() == 0) return false;
  const i32 count = catalogue.m_enabledWeapons.m_count;
  layout = Layout();
  m_firstRow = layout.firstRow;
  m_visibleRows = layout.visibleRows;
  // The selection is clamped to the list: with 5 weapons, 7 becomes 4. An empty enabled list gives
  // -1.
  m_selected = count > 0 ? std::clamp(m_selected, 0, count - 1) : -1;
  return true;
}

void WeaponsDepot::AcquireImages() {
  if (m_imagesAcquired) return;
  // Once: a missing picture is reported once, and the depot draws without it.
  m_imagesAcquired = 1;
  m_game.AcquireImage("gui\\barrow\\button.bmp", &m_buttonSkin);
  m_game.AcquireImage("gui\\sort arrow up.bmp", &m_sortArrowUpImage);
  m_game.AcquireImage("gui\\sort arrow down.bmp", &m_sortArrowDownImage);
  m_game.AcquireImage("gui\\gui smartphone 2.bmp", &m_smartphoneBandImage);
}

// A header's tooltip after the pointer rested, a weapon's when the pointer
// is on its icon.
void WeaponsDepot::QueueTooltips(const DepotLayout& l) {
  GameContent& c = m_content;
  const GrowArray<WeaponDef*>& weapons = c.m_weaponCatalogue.m_enabledWeapons;
  const i32 x = m_input.m_pointer.x, y = m_input.m_pointer.y;
  const i32 set = m_stats ? 1 : 0;
  // A header tooltip needs the pointer idle for over a second and no tooltip already showing.
  if (m_input.m_pointerIdleTime > 1.0f && y >= l.tableTop && y < l.rowsTop && c.m_tooltipPopups.Count() == 0) {
    const i32 column = DepotColumnAt(l, set, x);
    if (column >= 0) c.m_tooltipPopups.Add(&g_screen, kHeaderTooltips[column], x, y, PopupPlain, 0, -1, -1);
  }
  // The icon column spans from the set's first column x to the next one, matching where Draw
  // centres the icon.
  const i32 first = set * kDepotColumnsPerSet;
  if (x > l.columnX[first] && x < l.columnX[first + 1] && y > l.rowsTop && y < l.tableBottom &&
      c.m_tooltipPopups.Count() == 0) {
    // Negative when y falls below the last weapon.
    const i32 row = DepotRowAt(l, y, weapons.m_count);
    if (row >= 0) {
      const WeaponDef& w = *weapons.m_data[row];
      String text(w.name);
      text.Append("\r\n");
      text.Append(w.desc);
      text.Append("  ");
      text.Append(WeaponTooltipText(w));
      c.m_tooltipPopups.Add(&g_screen, text.CStr(), x, y, PopupPlain, 0, -1, -1);
    }
  }
}

void WeaponsDepot::Update(float dt) {
  (void)dt;
  // Cleared first, so Draw shows nothing on any frame where Update stops early.
  m_shown = 0;
  DepotLayout l;
  if (!Settle(l)) return;
  const Tank* tank = DepotTank();
  if (!tank) return;
  GameContent& c = m_content;
  // Help boxes are queued on their own frame; the depot is shown again from the next Update.
  if (m_helpPending) {
    AddHelpBoxes(c, m_layout);
    m_helpPending = 0;
    return;
  }
  AcquireImages();
  QueueTooltips(l);
  // The backdrop, kept at the depot's size.
  if (c.m_depotImage && c.m_depotImage->pixels && l.size > 0 &&
      (m_backdrop.width != l.size || m_backdrop.height != l.size))
    m_backdrop.ResizeInto(*c.m_depotImage, l.size, l.size, 0, 0);
  // The "Qty" column shows, and sorts by, the counts of the last frame.
  GrowArray<WeaponDef*>& weapons = c.m_weaponCatalogue.m_enabledWeapons;
  // The counts are written into each WeaponDef as floats, so FormatCell and the sort read them
  // like any other field.
  for (i32 i = 0; i < weapons.m_count; ++i)
    weapons.m_data[i]->quantity = static_cast<float>(Battle::CountOwned(*tank, weapons.m_data[i]));
  m_shown = 1;
}

void WeaponsDepot::Draw(Surface& target) {
  const GameContent& c = m_content;
  const ScreenLayout& layout = m_layout;
  const WeaponCatalogue& catalogue = c.m_weaponCatalogue;
  if (catalogue.Count() == 0) return;
  const DepotLayout l = Layout();
  // The layout decides whether the whole target is cleared first.
  if (l.clearScreen) target.Fill(0);
  const Tank* tank = DepotTank();
  // Nothing more is drawn unless this frame's Update got through.
  if (!m_shown || !tank) return;

  const GrowArray<WeaponDef*>& weapons = catalogue.m_enabledWeapons;
  const DepotFonts f = FontsFor(m_settings, layout, c);
  Surface* screen = &target;
  const i32 set = m_stats ? 1 : 0;
  const i32 firstColumn = set * kDepotColumnsPerSet;
  const i32 rh = l.rowHeight;
  const bool keys = layout.m_keysOnly != 0;

  if (c.m_depotImage && c.m_depotImage->pixels && l.size > 0 && m_backdrop.pixels) screen->Blit(m_backdrop, l.x0, l.y0);
  // The depot square is reported as covering what lies under it.
  BitmapFont::ReportArea(screen, l.x0, l.y0, l.x0 + l.size, l.y0 + l.size, AreaKind::Cover);

  f.title->DrawTextTo(screen, l.left, l.y0 + l.margin, 0, "WEAPONS DEPOT");
  if (m_settings.m_buyTime == BuyAutomatic) f.small->DrawTextTo(screen, l.left, l.noticeY, 0, "Auto buy is on");

  // Null when the selection is out of range; Buy and Sell are then drawn disabled.
  const WeaponDef* selected = m_selected >= 0 && m_selected < weapons.m_count ? weapons.m_data[m_selected] : nullptr;
  if (!keys) {
    DrawButton(target, f.button, l.close, "Close", false);
    DrawButton(target, f.button, l.stats, "Stats", false);
    DrawButton(target, f.button, l.autoBuy, "Auto Buy", false);
    DrawButton(target, f.button, l.help, "?", false);
    DrawButton(target, f.button, l.toggle, m_settings.m_buyTime == BuyAutomatic ? "A" : "-", false);
    // Buy is enabled only when the cost is within the tank's credits; Sell only when the tank owns
    // at least one.
    DrawButton(target, f.button, l.buy, "Buy", !(selected && selected->cost <= tank->m_credits));
    DrawButton(target, f.button, l.sell, "Sell", !(selected && Battle::CountOwned(*tank, selected) >= 1));
  }

  // The header row, its titles and the sort arrow.
  screen->FillRect(l.left, l.tableTop, l.right, l.rowsTop, 0, 64);
  for (i32 k = firstColumn; k < firstColumn + kDepotColumnsPerSet; ++k) {
    f.list->DrawTextTo(screen, l.columnX[k], l.tableTop, 0, kColumns[k].title);
    // The arrow is drawn only beside the sort column; the descending order uses the up-arrow
    // image.
    if (k != catalogue.m_weaponSortKey.column) continue;
    const Surface* arrow = catalogue.m_weaponSortDescending ? m_sortArrowUpImage : m_sortArrowDownImage;
    if (arrow && arrow->pixels)
      screen->BlitKeyed(*arrow, l.columnX[k] + f.list->GetTextWidth(kColumns[k].title) + 2,
                        l.tableTop + (rh - arrow->height) / 2, kSkinKey);
  }

  screen->FillRect(l.left, l.rowsTop, l.right, l.rowsBottom, 0, 128);

  char cell[256];
  // At most visibleRows rows are drawn, starting at the layout's first row.
  for (i32 i = l.firstRow; i < weapons.m_count && i < l.firstRow + l.visibleRows; ++i) {
    const WeaponDef& w = *weapons.m_data[i];
    const i32 top = l.rowsTop + (i - l.firstRow) * rh;
    // Each row is tinted by whether the tank can afford the weapon.
    screen->FillRect(l.left, top, l.right, top + rh, tank->m_credits >= w.cost ? kAffordable : kTooDear, 64);
    if (i == m_selected) {
      screen->FillRect(l.left, top, l.right, top + rh, kPixelWhite, 64);
      screen->DrawRect(l.left, top, l.right, top + rh, kPixelWhite, 128);
    }
    // The icon is centred between the first two column starts, and shifted 3 pixels left on a
    // keys-only layout.
    const i32 iconX = (l.columnX[firstColumn] + l.columnX[firstColumn + 1]) / 2 - (keys ? 3 : 0);
    DrawWeaponIcon(target, w, iconX, top + (rh - kDepotIconSize) / 2, kDepotIconSize, !keys);
    // A cell ends where the next column starts (the last at the table's
    // edge): a long name on a small square is cut there.
    for (i32 k = firstColumn; k < firstColumn + kDepotColumnsPerSet; ++k) {
      FormatCell(w, k, cell, sizeof cell);
      // For example, a name cell starting at 60 before a column at 140 gets 78 pixels.
      const i32 end = k + 1 < firstColumn + kDepotColumnsPerSet ? l.columnX[k + 1] - 2 : l.right;
      f.list->DrawTextTo(screen, l.columnX[k], top, 0, FitText(*f.list, cell, end - l.columnX[k]).CStr());
    }
  }

  // The scroll track and its thumb are drawn over the rows' height.
  screen->FillRect(l.trackLeft, l.rowsTop, l.trackRight, l.rowsBottom, 0, 255);
  screen->FillRect(l.thumbLeft, static_cast<i32>(l.thumbCentre - l.thumbHalf), l.thumbRight,
                   static_cast<i32>(l.thumbCentre + l.thumbHalf), kPixelWhite, 255);

  if (keys) {
    // Screens narrower than 240 use the list font for the credits line and legend.
    const BitmapFont* font = layout.m_screenWidth < 240 ? f.list : f.small;
    font->PrintfTo(screen, l.left, l.tableBottom, 0, "%s - Credits %.0f", tank->m_name.CStr(),
                   static_cast<double>(tank->m_credits));
    const i32 bandTop = layout.m_screenHeight - layout.m_panelHeight;
    if (m_smartphoneBandImage && m_smartphoneBandImage->pixels) screen->Blit(*m_smartphoneBandImage, 0, bandTop);
    // The band takes the place of the battle's panel.
    BitmapFont::ReportArea(screen, 0, bandTop, layout.m_screenWidth, layout.m_screenHeight, AreaKind::Cover);
    // A label that would run off a narrow screen ends at its edge.
    for (i32 row = 0; row < 3; ++row)
      for (i32 col = 0; col < 3; ++col) {
        const char* label = kLegend[row][col];
        // For example, on a 176-wide screen a 50-pixel label in column 2 starts at min(134, 125) =
        // 125.
        const i32 x = std::min(kLegendX[col], layout.m_screenWidth - 1 - font->GetTextWidth(label));
        font->DrawTextTo(screen, x, bandTop + 10 * row, 0, label);
      }
  } else {
    // Left of the buttons under the table.
    const i32 room = l.buy.left - 2 - l.left;
    char credits[64];
    std::snprintf(credits, sizeof credits, "Credits %.0f", static_cast<double>(tank->m_credits));
    f.list->DrawTextTo(screen, l.left, l.tableBottom, 0, FitText(*f.list, tank->m_name.CStr(), room).CStr());
    f.list->DrawTextTo(screen, l.left, l.tableBottom + rh, 0, FitText(*f.list, credits, room).CStr());
  }
}

// Returns true where the tap was handled with nothing else making a sound; Buy, Sell, Auto Buy and
// a repeat tap on the selected row return false.
bool WeaponsDepot::Pointer() {
  DepotLayout l;
  if (!Settle(l)) return false;
  const Tank* tank = DepotTank();
  if (!tank) return false;
  const InputState& input = m_input;
  WeaponCatalogue& catalogue = m_content.m_weaponCatalogue;
  const i32 x = input.m_pointer.x, y = input.m_pointer.y;
  const i32 count = catalogue.m_enabledWeapons.m_count;

  // The held stylus drags the scroll bar (any event).
  if (input.m_pointer.left && x > l.right && x < l.x0 + l.size && y > l.rowsTop && y < l.rowsBottom) {
    m_firstRow = DepotDragFirstRow(l, y, count);
  }
  // Everything else acts only on the stylus lifting.
  if (input.m_pointerEvent != PointerLeftUp) return false;
  // Taps outside the depot square are not taken.
  if (x < l.x0 || x >= l.x0 + l.size || y < l.y0 || y >= l.y0 + l.size) return false;

  if (y < l.tableTop) {
    if (Inside(l.toggle, x, y)) {
      // Only BuyAutomatic counts as on; any other buy time becomes BuyAutomatic.
      m_settings.m_buyTime = m_settings.m_buyTime == BuyAutomatic ? BuyAnytime : BuyAutomatic;
      return true;
    }
    if (Inside(l.help, x, y)) {
      // The help boxes are queued by the next Update, not here.
      m_helpPending = 1;
      return true;
    }
    return false;
  }

  // Tapping the current sort column flips the direction; a new column keeps the current direction.
  if (y < l.rowsTop) {
    const i32 column = DepotColumnAt(l, m_stats ? 1 : 0, x);
    if (column < 0) return false;
    if (column == catalogue.m_weaponSortKey.column)
      catalogue.m_weaponSortDescending = catalogue.m_weaponSortDescending ? 0 : 1;
    // The key is rebuilt from the column on each tap, then the enabled list is re-sorted.
    catalogue.m_weaponSortKey = WeaponSortKey{kColumns[column].field, column, kColumns[column].kind};
    catalogue.SortEnabledWeapons();
    return true;
  }

  if (y > l.tableBottom) {
    if (Inside(l.close, x, y)) {
      m_open = 0;
      return true;
    }
    // Buying, selling and the automatic buyer play their own sounds: no
    // click on top.
    if (Inside(l.buy, x, y)) {
      Trade(m_selected, CommandBuy);
      return false;
    }
    if (Inside(l.sell, x, y)) {
      Trade(m_selected, CommandSell);
      return false;
    }
    if (Inside(l.autoBuy, x, y)) {
      AutoBuy();
      return false;
    }
    // Any tap below the table that misses the other buttons still returns true; only Stats changes
    // anything.
    if (Inside(l.stats, x, y)) m_stats = m_stats ? 0 : 1;
    return true;
  }

  // A tap on the selected row buys it; a tap on another row only selects it.
  if (x > l.left && x < l.right && y > l.rowsTop && y < l.rowsBottom) {
    const i32 row = DepotRowAt(l, y, count);
    if (row < 0) return false;
    if (row == m_selected) {
      Trade(row, CommandBuy);
      return false;
    }
    m_selected = row;
    return true;
  }
  return false;
}

// Draws the skin if it loaded, a highlight when enabled and under the pointer, the centred text,
// and finally a dark shade when disabled.
void WeaponsDepot::DrawButton(Surface& target, const BitmapFont* font, const Rect& rect, const char* text,
                              bool disabled) const {
  if (m_buttonSkin && m_buttonSkin->pixels)
    DrawNineSlice(&target, m_buttonSkin, nullptr, nullptr, rect.left, rect.top, rect.right, rect.bottom, -1, -1,
                  255, kSkinKey, true, kSkinTile, kSkinTile);
  const bool underPointer = Inside(rect, m_input.m_pointer.x, m_input.m_pointer.y);
  if (!disabled && underPointer)
    target.FillRect(rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4, kPixelWhite, 100);
  BitmapFont::ReportArea(&target, rect.left, rect.top, rect.right, rect.bottom, AreaKind::TextBox);
  if (font) {
    const i32 textY = rect.top + (rect.bottom - rect.top - font->GetLineHeight()) / 2;
    font->DrawTextTo(&target, (rect.left + rect.right) / 2, textY, TextCenter, text);
  }
  // The shade is drawn after the text, so a disabled button's label is dimmed too.
  if (disabled) target.FillRect(rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4, 0, 100);
}

String WeaponsDepot::WeaponTooltipText(const WeaponDef& weapon) {
  const String& type = weapon.type;
  if (type.Equals("Utility")) return String("A utility weapon does no damage.");
  if (type.Equals("Mine"))
    return String(
        "Mines only detonate when a tank rolls over them.  They can be destroyed with weapon fire and they will not "
        "detonate.");
  // Tracer and Sentry weapons get no description.
  if (type.Equals("Tracer") || type.Equals("Sentry")) return String();
  char text[512];
  // For example, radius 25, rating 450 and type "Bomb" give "A weapon with a small radius which
  // does a large amount of damage." followed by the bomb text.
  std::snprintf(text, sizeof text, "A weapon with a %s radius which does a %s amount of damage.  %s",
                RadiusWord(weapon.radius), DamageWord(weapon.damageRating), TypeDescription(type));
  return String(text);
}

// The first row moves up with the selection so it stays on the page.
void WeaponsDepot::SelectPrevious() {
  if (m_selected < 0) return;
  --m_selected;
  if (m_firstRow > m_selected) m_firstRow = m_selected;
  m_game.PlaySound("click.wav", false, false);
}

void WeaponsDepot::SelectNext() {
  const i32 count = m_content.m_weaponCatalogue.m_enabledWeapons.m_count;
  if (m_selected >= count) return;
  ++m_selected;
  // With 8 visible rows starting at 0, a selection of 8 moves the first row to 1.
  if (m_visibleRows > 0 && m_selected >= m_firstRow + m_visibleRows) m_firstRow = m_selected - m_visibleRows + 1;
  m_game.PlaySound("click.wav", false, false);
}
