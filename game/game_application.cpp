/*
 * Connects the game object to the shared helpers in both directions. The constructor points the
 * battle at the catalogues and taunt lists this object holds. The log, error, image and message
 * hooks pass g_logFile and the logging switch to free functions. SoundSettings rebuilds a cached
 * record from the live flags on every call. Parts hands this same object out as six of the parts,
 * together with m_battle and m_sound.
 */
#include "game/game_application.h"

#include <cstdio>
#include <cstring>

#include "audio/sound_manager.h"
#include "engine/base/debug_log.h"
#include "engine/base/log_file.h"
#include "engine/base/text_table.h"
#include "engine/framework/acquire_image.h"
#include "engine/framework/error_report.h"
#include "engine/resources/resource_factories.h"
#include "platform/window.h"

// SetContent gets pointers into the GameContent base. Bases are destroyed after members, so these
// lists outlive m_battle. The growth steps are set before anything is loaded into the lists.
GameApplication::GameApplication() {
  BattleContent content;
  content.lands = &m_landscapeCatalogue;
  content.arsenal = &m_weaponCatalogue;
  content.tankModels = &m_tankModels;
  content.turnTaunts = &m_turnTaunts;
  content.idleTaunts = &m_idleTaunts;
  content.deathTaunts = &m_deathTaunts;
  m_battle.SetContent(content);
  m_tankModels.m_growBy = 4;
  m_deathTaunts.m_growBy = 16;
  m_idleTaunts.m_growBy = 16;
  m_turnTaunts.m_growBy = 16;
  AddGameScreens();
}

// The sound manager is shut down first. g_screen is detached only if this object borrowed it, and
// the flag is cleared so the detach runs once.
GameApplication::~GameApplication() {
  g_soundManager.Shutdown();
  m_chatLog.Clear();
  if (m_screenBorrowed) {
    g_screen.Detach();
    m_screenBorrowed = 0;
  }
}

void GameApplication::WriteLog(const char* format, va_list args) { DebugLogV(g_logFile, m_logOn != 0, format, args); }

void GameApplication::DebugLogText(const char* text) { ::DebugLogText(g_logFile, m_logOn != 0, text); }

HRESULT GameApplication::WriteError(const char* format, va_list args) {
  return ReportErrorV(*this, g_logFile, m_logOn != 0, format, args);
}

bool GameApplication::AcquireImage(const char* name, Surface** image) {
  return ::AcquireImage(*this, g_logFile, m_logOn != 0, g_imageCache, m_dataPath.CStr(), name, image);
}

void GameApplication::WriteMessage(const char* format, va_list args) {
  // A format that is null or too long is dropped. The formatted text is cut to one log line, then
  // goes to the chat log and to the log file whatever m_logOn says.
  if (!format || std::strlen(format) >= kMaxDebugFormatLength) return;
  char text[LogFile::kLineSize];
  std::vsnprintf(text, sizeof text, format, args);
  m_chatLog.AddLine(text);
  g_logFile.Write(text);
}

// The same object fills the first six parts, so the screens and the battle host reach it only
// through those interfaces.
GameParts GameApplication::Parts() {
  return GameParts{*this, *this, *this, *this, *this, *this, m_battle, m_sound};
}

// The method is const but fills the mutable cache. Each call overwrites the record it returned
// before, so a caller holding the reference sees the newest values.
const GameSoundSettings& GameApplication::SoundSettings() const {
  m_soundSettings.soundOn = m_soundOn != 0;
  m_soundSettings.musicOn = m_musicOn != 0;
  m_soundSettings.stereo = m_stereo != 0;
  m_soundSettings.logOn = m_logOn != 0;
  m_soundSettings.playbackRate = m_playbackRate;
  m_soundSettings.soundVolume = m_soundVolume;
  m_soundSettings.musicVolume = m_musicVolume;
  m_soundSettings.pakPath = m_dataPath.CStr();
  return m_soundSettings;
}

// The text is passed as an argument to "%s", so a '%' inside it is never read as a format. Only
// the game's quit flag is set.
void GameApplication::ReportFatalError(const char* message) {
  ReportError("%s", message);
  m_quit = 1;
}

i32 GameApplication::ReadTableSection(char* text, const char* name, char** start, char** end, GrowArray<String>& lines,
                                      GrowArray<String>& columns) {
  return ::ReadTableSection(text, name, start, end, lines, columns);
}
