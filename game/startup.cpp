// Start-up and shutdown: the hooks before the window (log, memory, data,
// settings), the splash screen, the screen's layout after every orientation
// change, activation, and the way out.
#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "audio/sound_manager.h"
#include "engine/base/diagnostic_dump.h"
#include "engine/base/log_file.h"
#include "engine/base/program_paths.h"
#include "engine/framework/gx_info_log.h"
#include "engine/resources/resource_loader.h"
#include "engine/framework/error_report.h"
#include "game/game_application.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/system_info.h"
#include "platform/window.h"

namespace {

constexpr wchar_t kClassName[] = L"Barrowgun WndCls";
constexpr wchar_t kTitle[] = L"Barrowgun";
constexpr char kGameName[] = "Barrowgun";
constexpr char kGameVersion[] = "3.0";
constexpr float kWantedMegabytes = 5.0f;
constexpr float kBytesPerMegabyte = 1048576.0f;
constexpr float kDefaultDisplayRate = 60.0f;
// The GX orientation flag of each "Screen" choice.
constexpr u32 kScreenOrientationFlags[] = {kAppGxOrientation32, kAppGxOrientation64, kAppGxOrientation16,
                                           kAppGxOrientation128};

}  // namespace

u32 GameApplication::SeedFromTime(const SYSTEMTIME& t) {
  return (u32{t.wMinute} + 1) * (u32{t.wSecond} + 1) + t.wMilliseconds;
}

HRESULT GameApplication::PreCreateWindow() {
  if (HWND previous = FindWindowW(kClassName, kTitle)) {
    DebugLog("Found previous window 0x%08x.\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(previous)));
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(previous) | 1));
    return E_FAIL;
  }
  // A device driven by keys alone is a smartphone.
  m_keysOnly = m_smartphone ? 1 : 0;
  GetProfilePath(m_dataPath, "data.pak");
  if (!CheckFreeMemory()) return E_FAIL;

  StartLog();
  ResourceLoader::EnablePakSource(1);
  m_config.m_flags = kAppUseGx;
  m_config.m_title = kTitle;
  m_config.m_bitsPerPixel = 16;
  m_config.m_orientation = kOrientationNormal;
  String profile;
  GetProfilePath(profile, nullptr);
  DebugLog("Path: %s\n", profile.CStr());
  DebugLog("Profile dir: %s\n", profile.CStr());

  if (LoadData()) {
    if (m_logOn) g_logFile.Write("\n");
    return S_OK;
  }
  g_logFile.Write("\n");
  g_logFile.SetBuffering(false);
  Shutdown();
  return E_FAIL;
}

void GameApplication::StartLog() {
  // Whatever an earlier run of this process held back is not this run's.
  g_logFile.SetPath(nullptr);
  g_logFile.SetBuffering(false);
  String path;
  GetProfilePath(path, "log.txt");
  g_logFile.SetPath(path.CStr());
  wchar_t wide[MAX_PATH];
  MultiByteToWideBuffer(wide, g_logFile.GetPath(), MAX_PATH, 0);
  DeleteFileW(wide);
  g_logFile.SetBuffering(true);

  DebugLog("%s v%s\n\n", kGameName, kGameVersion);
  DebugLog("Build Jan 10 2008\n");
  if (m_logOn) {
    LogSystemInfo(g_logFile);
    LogTimerInfo(g_logFile);
  }
  DebugLog("Timestamp Tue Dec 11 13:52:27 2007\n");
  SYSTEMTIME now{};
  GetLocalTime(&now);
  DebugLog("Date %d %02d %02d %02d:%02d\n\n", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}

bool GameApplication::CheckFreeMemory() {
  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  float megabytes = static_cast<float>(memory.dwAvailPhys) / kBytesPerMegabyte;
  ULARGE_INTEGER freeToCaller{};
  if (GetDiskFreeSpaceExW(nullptr, &freeToCaller, nullptr, nullptr))
    megabytes += static_cast<float>(freeToCaller.QuadPart) / kBytesPerMegabyte;
  if (megabytes >= kWantedMegabytes) return true;

  wchar_t text[512];
  std::swprintf(text, sizeof text / sizeof text[0],
                L"You only have %.2f MB of available memory!  This game requires 5 MB of free memory to run "
                L"correctly.  Close running applications to free up memory.  You may also need to remove "
                L"applications or files to free up memory.  Do you want to continue anyways?",
                static_cast<double>(megabytes));
  const int answer = MessageBoxW(nullptr, text, L"Low Memory Warning",
                                 MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
  if (answer != IDYES) return false;
  MessageBoxW(nullptr, L"If the game exits or you get any errors, try to run it again after freeing up memory.",
              L"Warning", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
  return true;
}

bool GameApplication::LoadData() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // A fixed seed (--seed) makes every run choose alike: unattended runs
  // that must see the same screens each time.
  const u32 seed = m_seedFixed ? m_fixedSeed : SeedFromTime(now);
  plat::srand(seed);
  // The battle draws from a stream of its own; it starts where the
  // program's does, so every run plays different battles.
  m_battle.SeedSimulation(seed);

  if (!FileExists(m_dataPath.CStr())) {
    ReportError("Data file not found, please re-install.\n%s", m_dataPath.CStr());
    return false;
  }

  if (!m_landscapeCatalogue.Init()) {
    DebugLog("Error allocating landscape buffer\n");
    return false;
  }

  const i32 weapons = m_weaponCatalogue.LoadWeaponTables(m_dataPath.CStr(), CatalogueLog{&g_logFile, m_logOn != 0});
  if (weapons == kWeaponsNoEffectMemory || weapons == kWeaponsNoWeaponMemory) {
    ReportError(kOutOfMemoryFormat,
                static_cast<int>(weapons == kWeaponsNoEffectMemory ? OomParticleEffect : OomWeapon));
    m_quit = 1;
  }
  if (weapons < 0) {
    DebugLog("Failed to load weapons definitions %d.\n", weapons);
    // Without the arsenal the game cannot run; say so rather than end silently.
    if (!m_quit) ReportError("Failed to load weapons definitions %d.", weapons);
    return false;
  }

  String path;
  GetProfilePath(path, "settings.key");
  m_settingsFile.SetKeyPath(path.CStr());
  i32 result = 0;
  m_settingsSavable = LoadProfileFile(*this, "settings.dat", result) ? 1 : 0;
  if (result >= 1) {
    DebugLog("Loaded settings %d.\n", result);
  } else {
    if (m_logOn) g_logFile.Write("Using default settings.\n");
    ApplyDeviceDefaults();
  }
  m_settingsLoaded = 1;

  DebugLog("Using seed %u.\n", seed);
  if (m_screenRotation >= 0 && m_screenRotation < 4) m_config.m_flags |= kScreenOrientationFlags[m_screenRotation];
  m_battle.UpdateExplosionScale();
  m_battle.UpdatePlayerScale();
  return true;
}

void GameApplication::ApplyDeviceDefaults() {
  if (m_keysOnly) {
    m_smallBuyFonts = 1;
    m_screenRotation = 0;
    m_config.m_allowRawFrameBuffer = 1;
  } else if (std::wcscmp(m_oemInfo, L"MotoQ") == 0) {
    m_screenRotation = 0;
    m_config.m_allowRawFrameBuffer = 1;
  }
  if (std::wcscmp(m_oemInfo, L"Palm Treo 700w") == 0) {
    m_config.m_allowRawFrameBuffer = 1;
    m_cachedDrawing = 0;
  }
}

HRESULT GameApplication::InitInstance() {
  SetForegroundWindow(m_hwnd);
  // No frame comes faster than the display shows them: its refresh rate, or
  // 60 a second where it cannot be told.
  if (HDC dc = GetDC(m_hwnd)) {
    const int refresh = GetDeviceCaps(dc, VREFRESH);
    ReleaseDC(m_hwnd, dc);
    m_displayRate = refresh > 1 ? static_cast<float>(refresh) : kDefaultDisplayRate;
  }
  if (m_config.m_flags & kAppGdiActive) DebugLog("Using GDI.\n");
  if (m_logOn) g_logFile.Write("\n");
  LogGxInfo(g_logFile, &m_gx);
  if (!ShowSplash()) {
    g_logFile.SetBuffering(false);
    return E_FAIL;
  }
  if (m_quit) {
    Quit();
    return E_FAIL;
  }
  return S_OK;
}

bool GameApplication::ShowSplash() {
  Timer timer;
  m_splashTimer.Reset();
  SetState(StateSplash);
  if (!SetBackgroundPanel("panels\\splash.bmp", false)) return false;
  // The whole picture, as large as the screen allows: scaled to the width
  // on a screen narrower than the picture's shape, else to the height.
  if (m_panelImage && m_panelImage->width > 0 && m_panelImage->height > 0 &&
      (m_panelImage->width != m_screenWidth || m_panelImage->height != m_screenHeight)) {
    if (i64{m_screenWidth} * m_panelImage->height <= i64{m_screenHeight} * m_panelImage->width)
      FitSplashToWidth();
    else
      FitSplashToHeight();
  }
  DebugLog("Loaded splash screen %.2fs.\n", static_cast<double>(timer.GetElapsedSeconds()));
  return true;
}

void GameApplication::FitSplashToWidth() {
  if (!m_panelImage || m_panelImage->width == 0) return;
  const i32 height = static_cast<i32>(i64{m_panelImage->height} * m_screenWidth / m_panelImage->width);
  m_panelImage->Resize(m_screenWidth, height, 0, ColorKey);
}

void GameApplication::FitSplashToHeight() {
  if (!m_panelImage || m_panelImage->height == 0) return;
  const i32 width = static_cast<i32>(i64{m_panelImage->width} * m_screenHeight / m_panelImage->height);
  m_panelImage->Resize(width, m_screenHeight, 0, ColorKey);
}

HRESULT GameApplication::OnOrientationChanged() {
  m_screenWidth = static_cast<i32>(m_config.m_logicalWidth);
  m_screenHeight = static_cast<i32>(m_config.m_logicalHeight);
  if (!m_screenBorrowed) g_screen.Free();
  g_screen.AttachPixels(m_config.m_backBuffer, m_screenWidth, m_screenHeight, false);
  g_screen.Clear();
  m_screenBorrowed = 1;
  DebugLog("Framebuffer %dx%d\n", m_screenWidth, m_screenHeight);

  Layout(*this);
  m_battle.SetScreenLayout(m_screenWidth, m_screenHeight, m_panelHeight);
  m_battle.SetDrawTarget(&g_screen);
  // The battle took its own reach from the same rule: the aim cursor it
  // draws and the panel's direct aim agree.
  m_directAimReach = DirectAimReach(m_screenWidth);
  // Each band sets both, so turning the screen back undoes a wider band.
  if (m_screenWidth < 480) {
    m_worldMargin = 50;
    m_windIndicatorRadius = 8;
  } else {
    m_worldMargin = 100;
    m_windIndicatorRadius = 12;
  }
  if (m_screenWidth < 320)
    m_menuMargin = 0;
  else if (m_screenWidth <= 480)
    m_menuMargin = 20;
  else if (m_screenWidth <= 800)
    m_menuMargin = 50;
  else
    m_menuMargin = (m_screenWidth - 700) / 2;

  if (m_overlayOn) m_overlaySurface.Create(g_screen.width, g_screen.height);
  for (BitmapFont& font : m_fonts) font.SetTarget(&g_screen);
  for (i32 i = 0; i < m_screenObjects.Count(); ++i) m_screenObjects.At(i).LayoutChanged();

  m_battle.UpdateExplosionScale();
  m_battle.UpdatePlayerScale();
  if (m_state != StateGameMenu) {
    SetBackgroundPanel(m_screenWidth > m_screenHeight ? "panels\\title.jpg" : "panels\\title port.jpg", true);
  } else if (!m_isNetworkGame) {
    // Turned from the in-game menu: the battle's land is built again for
    // the new size from its own seed. A network game's land is the host's,
    // which a device cannot build again by itself.
    if (m_battle.LoadLandscape(-1, true)) {
      m_battle.BuildLandscapeProfile(true);
      m_battle.SetUpBattleEffects();
    }
  }
  return S_OK;
}

HRESULT GameApplication::OnActivate() {
  g_soundManager.ResumeAll();
  ForceFullRefresh();
  m_idleTime = 0.0f;
  return S_OK;
}

HRESULT GameApplication::OnRestore() {
  g_soundManager.ResumeAll();
  ForceFullRefresh();
  m_idleTime = 0.0f;
  m_drawingOff = 0;
  return S_OK;
}

HRESULT GameApplication::OnMinimize() {
  g_soundManager.PauseAll();
  // A host nobody plays on stops drawing while it is away (F8 or the restore
  // brings it back).
  if (m_isNetworkGame && m_isServer && !m_battle.LocalTank() && !m_drawingOff) {
    ShowStatusBox("MINIMIZE DRAWING OFF (F8 to enable)", true);
    m_drawingOff = 1;
  }
  return S_OK;
}

HRESULT GameApplication::OnDeactivate() {
  if (m_state == StateBattle) SetState(StateGameMenu);
  g_soundManager.PauseAll();
  RequestDeactivate();
  return S_OK;
}

HRESULT GameApplication::ExitInstance() {
  g_logFile.SetBuffering(false);
  Shutdown();
  std::fputs("ExitInstance\n", stdout);
  std::fflush(stdout);
  return S_OK;
}

void GameApplication::Shutdown() {
  // A session ends as leaving for the main menu does: the host tells its
  // clients, a client tells its host, then the connection closes.
  if (m_network && m_isNetworkGame) m_network->OnEnterState(StateMainMenu);
  // A server still waiting for the master is given up: it is not announced.
  if (m_network) m_network->GiveUpHosting();
  // The attract battle's set-up and speed are not the player's: the stored
  // settings keep the player's own.
  if (m_attractRunning) RestorePlayerSetup();
  // Settings never read must not replace the stored ones (nor may a run
  // replace a file it could not open or write: SaveSettings knows).
  if (m_settingsLoaded) SaveSettings();
  if (m_screenBorrowed) {
    g_screen.Detach();
    m_screenBorrowed = 0;
  } else {
    g_screen.Free();
  }
  g_soundManager.Shutdown();
}

HRESULT GameApplication::PreDestroyWindow() {
  g_logFile.SetBuffering(false);
  return S_OK;
}
