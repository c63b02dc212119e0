// The frame: content on the second call, pacing, statistics, the frame time,
// the state's screen, overlays and the present.
#include <algorithm>
#include <cstdio>

#include "battle/tank.h"
#include "engine/base/log_file.h"
#include "game/game_application.h"
#include "game/master_link.h"
#include "platform/window.h"

namespace {

constexpr float kFirstFrameTime = 1.0f / 30.0f;
constexpr float kLongestFrameTime = 0.5f;
constexpr float kPowerSaveRate = 15.0f;
constexpr float kDeepPowerSaveRate = 2.0f;
constexpr float kMinPacedRate = 10.0f;
// A network game's connection is serviced at least this often (seconds),
// however long a frame waits: acknowledgements go out before the peer
// resends.
constexpr float kNetworkServicePeriod = 1.0f / 30.0f;
constexpr float kOneMillisecond = 0.001f;

}  // namespace

bool GameApplication::WaitForInputMessage(DWORD milliseconds) {
  return MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, 0) == WAIT_OBJECT_0;
}

HRESULT GameApplication::DrawFrame() {
  if (m_contentPending && m_frameCount > 0) {
    m_contentPending = 0;
    if (!InitContent()) return E_FAIL;
  }
  // A network session (or a server waiting for the master) goes on while
  // the window is minimised; an offline game waits for the window to come back.
  m_config.m_runWhileInactive = m_isNetworkGame || (m_network && m_network->HostStarting()) ? 1 : 0;
  // Input that arrived while the frame waited is handed over first; the
  // frame follows at once.
  if (!UpdateFrame()) return S_OK;
  // What the frame's battle posted for the other side goes out now.
  if (m_network) m_network->SendBattleEvents();
  ++m_framesDrawn;
  if (m_quitAfterFrames && m_framesDrawn >= m_quitAfterFrames) m_quit = 1;
  if (m_quit) {
    Quit();
    std::printf("DrawFrame resolution %s\n", m_resolution.CStr());
    std::fflush(stdout);
    return E_FAIL;
  }
  if (m_cachedDrawing)
    m_config.m_flags &= ~kAppNoCompareCache;
  else
    m_config.m_flags |= kAppNoCompareCache;

  Timer presentTimer;
  if (!m_drawingOff) Present();
  m_lastPresentTime = presentTimer.GetElapsedSeconds();
  m_presentTimeSum += m_lastPresentTime;
  ++m_presentCount;

  // With UpdateFrame's increment the count grows by two per frame.
  ++m_frameCount;
  if (m_minimizeRequested) {
    m_minimizeRequested = 0;
    RequestDeactivate();
  }
  return S_OK;
}

bool GameApplication::UpdateFrame() {
  // The time since the last frame ended, measured before the first wait of
  // this frame (a frame woken by input waits again after it).
  if (!m_frameWoken) m_workTime = m_frameTimer.GetElapsedSeconds();
  if (!PaceFrame()) {
    m_frameWoken = 1;
    return false;
  }
  m_frameWoken = 0;

  if (m_frameCount == 0) m_statsTimer.Reset();
  const float statSeconds = m_statsTimer.GetElapsedSeconds();
  if (statSeconds >= 1.0f) {
    m_fps = static_cast<float>(m_framesThisSecond) / statSeconds;
    m_statsTimer.Reset();
    m_framesThisSecond = 0;
    m_presentTimeAverage = m_presentCount ? m_presentTimeSum / static_cast<float>(m_presentCount) : 0.0f;
    m_presentTimeSum = 0.0f;
    m_presentCount = 0;
    m_bytesInPerSecond = static_cast<float>(m_bytesIn) / statSeconds;
    m_bytesOutPerSecond = static_cast<float>(m_bytesOut) / statSeconds;
    m_bytesIn = 0;
    m_bytesOut = 0;
  }
  ++m_framesThisSecond;

  m_frameTime = m_frameTimer.GetElapsedSeconds();
  m_idleTime += m_frameTime;
  m_powerSaveTime += m_frameTime;
  if (m_state == StateBattle) {
    m_battleSeconds += m_frameTime;
    while (m_battleSeconds > 60.0f) {
      ++m_battleMinutes;
      m_battleSeconds -= 60.0f;
    }
  }
  m_frameTimer.Reset();
  if (m_frameCount == 0) m_frameTime = kFirstFrameTime;
  ++m_frameCount;
  if (m_frameTime < 0.0f || m_frameTime > kLongestFrameTime) m_frameTime = 0.0f;
  // Unattended runs that must repeat frame for frame (with a fixed seed).
  if (m_fixedFrameTime > 0.0f) m_frameTime = m_fixedFrameTime;

  // What the master server answered is taken in the frame it arrives.
  if (m_master) m_master->Service();
  // The network comes before the state's screen, but the lobby counts down first.
  if (m_network && !ScreenFor(m_state).ServicesNetworkItself()) m_network->Service();
  Screen& screen = ScreenFor(m_state);
  const bool extras = screen.RunsFrameExtras();
  if (extras) RunPeriodicClamps();
  // The screen that ran the frame draws it, even when it left its state.
  screen.Update(m_frameTime);
  Screen* overlay = extras && m_controlsScreenOpen ? m_controlsOverlay : nullptr;
  if (overlay) overlay->Update(m_frameTime);
  // The one gate of the frame's drawing.
  if (m_drawingOff) return true;
  screen.Draw(g_screen);
  if (!extras) return true;
  // Customize Controls, then the statistics, draw over whatever the state showed.
  if (overlay) overlay->Draw(g_screen);
  if (m_showFramerate) DrawStatistics();
  if (m_state == StateBattle && m_attractRunning) {
    const BitmapFont& font = m_fonts[2];
    font.DrawTextTo(&g_screen, m_screenWidth - 2, m_screenHeight - m_panelHeight - font.GetLineHeight(), TextRight,
                    "Demo mode");
  }
  DrawWaitForHost();
  return true;
}

void GameApplication::DrawWaitForHost() {
  // Drawn every frame of the silence, so it goes as soon as the host is heard again.
  if (m_network && m_network->WaitingForHost()) ShowStatusBox("Syncing server, please wait...", false);
}

bool GameApplication::HoldsFrameRate() const {
  // The main menu and the exit screen animate; a battle in motion or one
  // showing its winner is watched.
  if (m_state == StateMainMenu || m_state == StateExitScreen) return true;
  return m_state == StateBattle && (m_battle.Winner() || !m_battle.IsBattleSettled());
}

bool GameApplication::IsComputersTurn() const {
  if (m_state != StateBattle && m_state != StateGameMenu) return false;
  const Tank* current = m_battle.CurrentTank();
  return current && current->m_computerLevel != 0;
}

bool GameApplication::PaceFrame() {
  float length = 0.0f;  // none: the frame goes on at once
  if (m_powerSave) {
    // A computer's turn never drops to the deep rate, not even for a frame.
    if (IsComputersTurn()) m_powerSaveTime = 0.0f;
    const float target = m_powerSaveTime > 1.0f ? kDeepPowerSaveRate : kPowerSaveRate;
    m_netRate = target;
    if (HoldsFrameRate()) m_idleTime = 0.0f;
    if (m_idleTime < 1.0f) m_powerSaveTime = 0.0f;
    if (m_idleTime > 1.0f) length = 1.0f / (target + 1.0f);
  } else if (m_netRate >= kMinPacedRate) {
    length = 1.0f / (m_netRate + 1.0f);
  }
  // No frame comes faster than the display shows them.
  if (m_displayRate > 0.0f) length = std::max(length, 1.0f / m_displayRate);
  if (length <= 0.0f) {
    m_sleep(0);
    return true;
  }
  return WaitForFrameEnd(length);
}

bool GameApplication::WaitForFrameEnd(float length) {
  const bool network = m_network && m_isNetworkGame;
  for (;;) {
    // Only the time left of the frame is waited: a frame that overran its
    // length goes on at once.
    const float rest = length - m_frameTimer.GetElapsedSeconds();
    if (rest <= 0.0f) return true;
    if (rest < kOneMillisecond) {
      m_sleep(0);
      continue;
    }
    const float slice = network ? std::min(rest, kNetworkServicePeriod) : rest;
    const DWORD ms = static_cast<DWORD>(slice * 1000.0f);
    // Input wakes the frame once: the message loop hands it over and the
    // frame runs straight after. A frame already woken only waits, so that
    // input the loop does not take cannot hold frames back.
    if (m_frameWoken)
      m_sleep(ms);
    else if (m_waitForInput(ms))
      return false;
    // What arrived is handled by this frame's service, now.
    if (network && m_network->KeepAlive()) return true;
  }
}

void GameApplication::DrawStatistics() {
  const BitmapFont& font = m_fonts[7];
  char line[160];
  if (m_state == StateBattle && m_attractRunning) {
    std::snprintf(line, sizeof line, "Battles %d Shots %d FPS %d", static_cast<int>(m_battlesPlayed),
                  static_cast<int>(m_shotsFiredTotal), static_cast<int>(m_fps));
  } else {
    std::snprintf(line, sizeof line, "FPS %d FT %.1f SWAP %.1f SLP %.0f NET %.0f/%.0f %.0f Bps", static_cast<int>(m_fps),
                  static_cast<double>(m_workTime * 1000.0f), static_cast<double>(m_presentTimeAverage * 1000.0f),
                  static_cast<double>((m_frameTime - m_workTime) * 1000.0f), static_cast<double>(m_bytesInPerSecond),
                  static_cast<double>(m_bytesOutPerSecond),
                  static_cast<double>(m_bytesInPerSecond + m_bytesOutPerSecond));
  }
  font.DrawTextTo(&g_screen, 2, 0, 0, line);
}

void GameApplication::RunPeriodicClamps() {
  if (m_clampTimer.GetElapsedTicks() < kClampPeriodMs) return;
  m_clampTimer.Reset();
  ClampLoadedSettings();
}

void GameApplication::ClampLoadedSettings() {
  m_weaponCatalogue.CutToCount(kMaxWeapons);
  if (m_matchState.m_numRounds > kMaxRoundsOrBattles) m_matchState.m_numRounds = kMaxRoundsOrBattles;
  if (m_matchState.m_numBattles > kMaxRoundsOrBattles) m_matchState.m_numBattles = kMaxRoundsOrBattles;
}

void GameApplication::UpdateBattleState() {
  BattleFrameInputs inputs;
  inputs.screen = &g_screen;
  inputs.overlay = m_overlayOn && m_overlaySurface.pixels ? &m_overlaySurface : nullptr;
  inputs.drawingOff = m_drawingOff != 0;
  inputs.frameCount = m_frameCount;
  inputs.overlays = m_battleOverlays;
  m_battle.SetFrameInputs(inputs);
  m_battle.UpdateBattleScreen(m_frameTime);
}
