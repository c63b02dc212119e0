// Content initialisation: everything the game needs beyond what start-up read
// before the window, loaded on the second frame while the splash shows.
#include <cstdio>

#include "battle/player_tables.h"
#include "engine/base/log_file.h"
#include "engine/base/math_tables.h"
#include "engine/base/text_table.h"
#include "engine/framework/error_report.h"
#include "engine/framework/reg_key.h"
#include "engine/resources/resource_factories.h"
#include "engine/resources/resource_loader.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/menu_page.h"

namespace {

// The font file of each slot, by screen width: below 240, 240 to 479, 480 on.
constexpr const char* kFontNames[GameApplication::kFontCount][3] = {
    {"UPF Silkscreen ReMix 8 outlined", "Arial Black 16 outlined", "BazoukSSK 28 bold outlined"},
    {"UPF Silkscreen ReMix 8 white", "Arial 14", "BeijingSSK 20"},
    {"UPF Silkscreen ReMix 8 outlined", "Arial 14 outlined", "BeijingSSK 20 outlined"},
    {"Trebuchet MS 9 bold", "Microsoft Sans Serif 14", "Microsoft Sans Serif 18"},
    {"Verdana 10 bold outlined", "Microsoft Sans Serif 14", "Trebuchet MS 9 bold"},
    {"UPF Silkscreen ReMix 8 black", "Microsoft Sans Serif 14", "Trebuchet MS 18"},
    {"UPF Silkscreen ReMix 8 black", "UPF Silkscreen ReMix 8", "UPF Silkscreen ReMix 8"},
    {"UPF Silkscreen ReMix 8 outlined", "UPF Silkscreen ReMix 8 outlined", "UPF Silkscreen ReMix 8 outlined"},
    {"UPF Silkscreen ReMix 8 outlined", "UPF Silkscreen ReMix 8 outlined", "Verdana 10 bold outlined"},
};

// Spacings set after loading (every font first gets character spacing 1);
// kKeep leaves the value the font has.
constexpr i32 kKeep = 1000;
// One override for the font at index `font` in m_fonts; a field equal to kKeep leaves that spacing
// as loading left it.
struct FontSpacing {
  i32 font, character, line;
};
// LoadFonts applies the table that matches the width band. For a 320-wide screen (band 1) it uses
// kMediumSpacing: font 0 gets character spacing -1 with line spacing kept, font 2 gets -1 and -1,
// and font 7 gets -1 and -2.
constexpr FontSpacing kSmallSpacing[] = {{0, -1, kKeep}, {2, -1, -1}, {3, kKeep, -3}, {7, -1, -2}};
constexpr FontSpacing kMediumSpacing[] = {{0, -1, kKeep}, {2, -1, -1}, {7, -1, -2}};
constexpr FontSpacing kLargeSpacing[] = {{0, kKeep, -2}, {1, kKeep, -2}, {2, -1, -4},
                                         {4, kKeep, -10}, {5, kKeep, -3}, {7, -1, -2}};

// Picks both the column of kFontNames and the spacing table. For example, 239 gives 0, 240 gives 1
// and 480 gives 2.
i32 WidthBand(i32 width) { return width < 240 ? 0 : width < 480 ? 1 : 2; }

// Colours of the default players, by player index.
constexpr u16 kPlayerColors[GameApplication::kMaxHumans] = {0xF800, 0xFFE0, 0xFC00, 0xFFFF,
                                                            0xFE40, 0xBC28, 0xBDD8, 0xF051};
// When there is more than one model, AddDefaultPlayers never gives a default player entry 0 and
// cycles through the rest.
constexpr const char* kTankModels[] = {"MA1", "Green", "MSPO", "Barrowgun"};
constexpr i32 kMaxPlayerNameLength = 32;

struct KeyName {
  i32 code;
  const char* name;
};
// Entries whose code is at or above kFirstHandheldButton count as handheld buttons in AddKeyNames'
// keyboard test; the rest count as keyboard keys.
constexpr KeyName kFixedKeyNames[] = {
    {193, "Button 1"}, {194, "Button 2"}, {195, "Button 3"}, {196, "Button 4"}, {197, "Button 5"},
    {134, "Dir pad"},  {37, "Left"},      {38, "Up"},        {39, "Right"},     {40, "Down"},
    {46, "Delete"},    {34, "Page Down"}, {32, "Space"},     {13, "Enter"},     {27, "Escape"},
    {8, "Backspace"},  {9, "Tab"},        {20, "Capslock"},  {16, "Shift"},     {17, "Control"},
};
constexpr i32 kFirstFunctionKey = 112;  // F1; F1 to F12 follow
// Codes from here on ("Dir pad", "Button 1"...) are the handheld's buttons.
constexpr i32 kFirstHandheldButton = 128;

// Widens the timer's seconds to double for the "%.2f" log lines.
double Seconds(Timer& timer) { return static_cast<double>(timer.GetElapsedSeconds()); }

}  // namespace

// An index outside 0 to kFontCount-1 gives nullptr rather than reading past the table.
const char* GameApplication::FontName(i32 index, i32 width) {
  return index >= 0 && index < kFontCount ? kFontNames[index][WidthBand(width)] : nullptr;
}

// DrawFrame clears m_contentPending before calling this, so a failure is not retried. It returns
// false only when a font, the weapon images or the rocket plume fails to load; every other image
// is optional and leaves its member unset.
bool GameApplication::InitContent() {
  // The device is assumed to have no keyboard unless the shell key opens and reports a nonzero
  // HasKeyboard.
  m_noKeyboard = 1;
  {
    RegKey key;
    if (key.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Shell", KEY_ALL_ACCESS) == ERROR_SUCCESS && key.Get()) {
      DWORD hasKeyboard = 0;
      if (!key.QueryDword(L"HasKeyboard", &hasKeyboard)) hasKeyboard = 0;
      DebugLog("HasKeyboard %d\n", static_cast<int>(hasKeyboard));
      m_noKeyboard = hasKeyboard == 0 ? 1 : 0;
    }
  }
  SetState(StateSplash);

  Timer total;
  Timer stage;
  // The same clamps run again from RunPeriodicClamps during frames, so settings changed after load
  // are trimmed too.
  ClampLoadedSettings();
  DebugLog("Data integrity check %.2fs.\n", Seconds(stage));

  stage.Reset();
  InitLookupTables();
  DebugLog("Initialized lookup tables %.2fs.\n", Seconds(stage));

  // The models must be in place before AddDefaultPlayers, which reads m_tankModels to choose each
  // default tank.
  for (const char* model : kTankModels) m_tankModels.Add(String(model));
  AddDefaultPlayers();

  stage.Reset();
  if (!LoadFonts()) return false;
  DebugLog("Loaded fonts %.2fs.\n", Seconds(stage));

  // The defaults are set first and the profile is loaded over them, so a missing or unreadable
  // controls.dat leaves the defaults in place.
  SetDefaultControls();
  DebugLog(SerializeControls(false) ? "Loaded control map.\n" : "Using default controls.\n");

  stage.Reset();
  // The lambda routes every image the catalogue asks for through AcquireImage.
  if (!m_weaponCatalogue.LoadWeaponImages(
          [this](const char* path, Surface** image) { return AcquireImage(path, image); })) {
    DebugLog("Failed to load weapons and effects data.\n");
    return false;
  }
  DebugLog("Loaded weapons data %.2fs.\n", Seconds(stage));

  stage.Reset();
  m_menu.Clear();
  m_menu.SetChangeHandler(&GameMenus::OnMenuChanged, &m_menus, nullptr);
  // This adds each page value from MenuPageMain up to, but not including, MenuPageQuitGame; the
  // quit page is added after the log line, so it is always last.
  for (i32 page = MenuPageMain; page < MenuPageQuitGame; ++page) m_menus.AddMenuPage(page);
  DebugLog("Initialized menu system %.2fs.\n", Seconds(stage));
  m_menus.AddMenuPage(MenuPageQuitGame);

  Surface* plume = nullptr;
  // This is the one image besides the weapons whose absence stops start-up; a null surface counts
  // as a failure even when the call succeeds.
  if (!AcquireImage("gui\\rocket plume.bmp", &plume) || !plume) {
    ReportError("Could not load required bitmap file.");
    return false;
  }
  m_battle.SetTrailColorRamp(plume);

  InitSound();
  LoadNotchImages();
  AcquireImage("gui\\weapons depot.jpg", &m_depotImage);
  AcquireImage("gui\\arrow.bmp", &m_arrowImage);
  AcquireImage("gui\\target turret.bmp", &m_targetTurretImage);
  AcquireImage("gui\\crate parachute.bmp", &m_crateParachuteImage);
  AcquireImage("gui\\crate.bmp", &m_crateImage);
  AcquireImage("gui\\jet.bmp", &m_jetImage);
  AcquireImage("weapons\\mine.bmp", &m_mineImage);
  // This must follow every AcquireImage above and LoadNotchImages, because it copies the pointers
  // as they stand, including any doubled surfaces.
  HandBattleImages();
  LoadChatTexts();

  DebugLog("Init total %.2fs.\n", Seconds(total));
  g_logFile.SetBuffering(false);
  g_logFile.SetBuffering(true);

  AddKeyNames();
  // Counted only when every step above succeeded.
  ++m_launchCount;
  SetState(StateContentReady);
  return true;
}

// Existing roster entries are kept, and only the slots from the current count up to kMaxHumans are
// filled. With four models, slot i takes model 1 + i % 3, giving Green, MSPO, Barrowgun, then
// Green again. With one model or none, the model name is empty. Colour follows the slot index.
void GameApplication::AddDefaultPlayers() {
  const i32 models = m_tankModels.m_count;
  for (i32 i = m_roster.GetCount(); i < kMaxHumans; ++i) {
    char name[kMaxPlayerNameLength + 1];
    // Names longer than kMaxPlayerNameLength are cut by snprintf.
    std::snprintf(name, sizeof name, "%s", DefaultPlayerName(i));
    const char* model = models > 1 ? m_tankModels.m_data[1 + i % (models - 1)].CStr() : "";
    m_roster.AddPlayer(name, model, kPlayerColors[i], kMaxHumans);
  }
}

// Each slot loads "fonts\<name>.bmp" for the current width band. The first failure reports either
// the out-of-memory message or the path, and returns false, leaving the later slots unloaded.
// Spacing overrides run only after all fonts have loaded.
bool GameApplication::LoadFonts() {
  for (i32 i = 0; i < kFontCount; ++i) {
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "fonts\\%s.bmp", FontName(i, m_screenWidth));
    BitmapFont& font = m_fonts[i];
    const HRESULT hr = LoadImageResource(path, font, m_dataPath.CStr());
    if (FAILED(hr)) {
      if (hr == E_OUTOFMEMORY)
        ReportError(kOutOfMemoryFormat, static_cast<int>(OomFont));
      else
        ReportError("Could not load font file %s.", path);
      return false;
    }
    font.SetName(String(path));
    font.LoadGlyphTable();
    // This baseline of 1 applies to every font; the band's table then overrides selected fonts.
    font.SetCharSpacing(1);
    font.SetTarget(&g_screen);
  }
  const i32 band = WidthBand(m_screenWidth);
  // The table and its length must be chosen from the same band, or the loop would read past the
  // shorter tables.
  const FontSpacing* spacing = band == 0 ? kSmallSpacing : band == 1 ? kMediumSpacing : kLargeSpacing;
  const size_t count = band == 0   ? sizeof kSmallSpacing / sizeof kSmallSpacing[0]
                       : band == 1 ? sizeof kMediumSpacing / sizeof kMediumSpacing[0]
                                   : sizeof kLargeSpacing / sizeof kLargeSpacing[0];
  for (size_t i = 0; i < count; ++i) {
    BitmapFont& font = m_fonts[spacing[i].font];
    if (spacing[i].character != kKeep) font.SetCharSpacing(spacing[i].character);
    if (spacing[i].line != kKeep) font.SetLineSpacing(spacing[i].line);
  }
  return true;
}

void GameApplication::SetDefaultControls() { ::SetDefaultControls(m_controls, m_gx.GetKeyList()); }

// On load, m_controlsSavable records whether LoadProfileFile succeeded, while the return value
// reports only whether the result count is positive. A later save is refused whenever that load
// failed, so an unreadable file is not overwritten.
bool GameApplication::SerializeControls(bool save) {
  if (!save) {
    i32 result = 0;
    m_controlsSavable = LoadProfileFile(m_controls, "controls.dat", result) ? 1 : 0;
    return result > 0;
  }
  // Logged once, when the file was loaded.
  if (!m_controlsSavable) return false;
  String path;
  GetProfilePath(path, "controls.dat");
  return m_controls.Save(path.CStr()) > 0;
}

// The list is rebuilt from empty: -1 first as "Unassigned", then the GX keys that pass the
// keyboard test, then the fixed names, then F1 to F12.
void GameApplication::AddKeyNames() {
  m_controls.ClearKeyNames();
  m_controls.AddKeyName(-1, "Unassigned");
  // The display's game keys take the handheld's names, unless the key is
  // one of a keyboard's own (Tab, Escape, a function key...): a player
  // then reads the name printed on the key to press.
  const GXKeyList gx = m_gx.GetKeyList();
  const KeyName gxKeys[] = {{static_cast<i32>(gx.vkStart), "Dir pad"}, {static_cast<i32>(gx.vkLeft), "Left"},
                            {static_cast<i32>(gx.vkUp), "Up"},         {static_cast<i32>(gx.vkRight), "Right"},
                            {static_cast<i32>(gx.vkDown), "Down"},     {static_cast<i32>(gx.vkA), "Key A"},
                            {static_cast<i32>(gx.vkB), "Key B"},       {static_cast<i32>(gx.vkC), "Key C"}};
  // This is true for codes 112 to 123, and for codes in kFixedKeyNames below kFirstHandheldButton.
  // For example, a GX code of 37 is found in the table and is below 128, so the fixed "Left" names
  // it, while 193 is at or above 128 and keeps its GX name. Codes absent from the table are false.
  const auto keyboardKey = [](i32 code) {
    if (code >= kFirstFunctionKey && code < kFirstFunctionKey + 12) return true;
    for (const KeyName& key : kFixedKeyNames)
      if (key.code == code) return code < kFirstHandheldButton;
    return false;
  };
  for (const KeyName& key : gxKeys)
    if (!keyboardKey(key.code)) m_controls.AddKeyName(key.code, key.name);
  for (const KeyName& key : kFixedKeyNames) m_controls.AddKeyName(key.code, key.name);
  // Codes 112 to 123 are named F1 to F12.
  for (i32 i = 0; i < 12; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%d", static_cast<int>(i + 1));
    m_controls.AddKeyName(kFirstFunctionKey + i, name);
  }
}

void GameApplication::LoadNotchImages() {
  AcquireImage("gui\\notch center.bmp", &m_notchRisingImage);
  AcquireImage("gui\\notch left.bmp", &m_notchLeftImage);
  AcquireImage("gui\\notch right.bmp", &m_notchRightImage);
  AcquireImage("gui\\notch center decent.bmp", &m_notchFallingImage);
  AcquireImage("flares\\04.bmp", &m_muzzleFlashImage);
  // Doubling happens only on double-size screens; ColorKey is passed so the resize can keep
  // transparency.
  if (!m_doubleSize) return;
  // A missing image stays missing; only the loaded ones are doubled.
  for (Surface* image :
       {m_notchRisingImage, m_notchLeftImage, m_notchRightImage, m_notchFallingImage, m_muzzleFlashImage})
    if (image && image->pixels) image->Resize(image->width * 2, image->height * 2, 0, ColorKey);
}

// Each text is split on "\r\n" into its list. A file that fails to load leaves its list as it was.
void GameApplication::LoadChatTexts() {
  // The previous setting is returned here and restored at the end, so loose files stay enabled
  // only for these three texts.
  const u8 looseWas = ResourceLoader::EnableLooseFileSource(1);
  const struct {
    const char* name;
    GrowArray<String>* list;
  } texts[] = {{"chat death.txt", &m_deathTaunts}, {"chat taunt.txt", &m_idleTaunts}, {"chat post fire.txt", &m_turnTaunts}};
  for (const auto& t : texts) {
    u8* text = nullptr;
    if (SUCCEEDED(LoadTextFile(t.name, &text, m_dataPath.CStr())) && text)
      SplitText(reinterpret_cast<const char*>(text), "\r\n", *t.list);
    // This runs on every path; text is still null when the load failed.
    delete[] text;
  }
  ResourceLoader::EnableLooseFileSource(looseWas);
}

// Failed loads pass on as null pointers.
void GameApplication::HandBattleImages() {
  BattleImages images;
  images.arrow = m_arrowImage;
  images.targetTurret = m_targetTurretImage;
  images.jet = m_jetImage;
  images.notchRising = m_notchRisingImage;
  images.notchFalling = m_notchFallingImage;
  images.notchLeft = m_notchLeftImage;
  images.notchRight = m_notchRightImage;
  images.crateParachute = m_crateParachuteImage;
  images.crate = m_crateImage;
  images.mine = m_mineImage;
  images.muzzleFlash = m_muzzleFlashImage;
  m_battle.SetImages(images);
}
