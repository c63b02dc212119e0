// settings.dat: the game object's side of the record (settings_file.h).
#include "engine/base/byte_stream.h"
#include "engine/base/log_file.h"
#include "engine/base/program_paths.h"
#include "game/game_application.h"
#include "game/high_score_table.h"

i32 GameApplication::Serialize(ByteStream& stream) {
  GrowArray<u8> landscapeFlags;
  GrowArray<u8> weaponFlags;
  const SettingsFileParts parts{*this,         m_roster,  g_heroScores, g_heroKills, landscapeFlags,
                                weaponFlags, g_logFile, m_logOn != 0};
  return m_settingsFile.Serialize(stream, parts);
}

void GameApplication::SaveSettings() {
  String path;
  GetProfilePath(path, "settings.dat");
  const i32 result = Save(path.CStr());
  if (result >= 1)
    DebugLog("Saved settings %d.\n", result);
  else
    DebugLog("Error %d saving settings.\n", result);
}

String& GameApplication::GetProfilePath(String& out, const char* fileName) {
  char folder[MAX_PATH];
  const wchar_t* wide = GetProfileDirectory(nullptr, nullptr);
  WideToMultiByteBuffer(folder, wide ? wide : L"", MAX_PATH, 0);
  out = String(folder);
  if (fileName) out.Append(fileName);
  return out;
}
