// settings.dat: the game object's side of the record (settings_file.h).
#include "engine/base/byte_stream.h"
#include "engine/base/log_file.h"
#include "engine/base/program_paths.h"
#include "game/game_application.h"
#include "game/high_score_table.h"

i32 GameApplication::Serialize(ByteStream& stream) {
  // The flags travel through arrays of their own: the file's lists are
  // positional, the catalogues keep theirs in their entries.
  GrowArray<u8> landscapeFlags;
  GrowArray<u8> weaponFlags;
  // Each array starts as the catalogue's current flags in catalogue order, so a flag the file does
  // not set comes back unchanged.
  const i32 landscapes = m_landscapeCatalogue.Count();
  landscapeFlags.SetCapacity(landscapes, false);
  for (i32 i = 0; i < landscapes; ++i) landscapeFlags.Add(m_landscapeCatalogue.Entry(i).enabled);
  const i32 weapons = m_weaponCatalogue.Count();
  weaponFlags.SetCapacity(weapons, false);
  for (i32 i = 0; i < weapons; ++i) weaponFlags.Add(m_weaponCatalogue.m_weapons.m_data[i]->enabled);
  const SettingsFileParts parts{*this,         m_roster,  g_heroScores, g_heroKills, landscapeFlags,
                                weaponFlags, g_logFile, m_logOn != 0};
  const i32 result = m_settingsFile.Serialize(stream, parts);
  // Copies back no more entries than either the catalogue or the array holds.
  if (stream.IsReading())
    for (i32 i = 0; i < landscapes && i < landscapeFlags.m_count; ++i)
      m_landscapeCatalogue.Entry(i).enabled = landscapeFlags.m_data[i];
  if (stream.IsReading()) {
    for (i32 i = 0; i < weapons && i < weaponFlags.m_count; ++i)
      m_weaponCatalogue.m_weapons.m_data[i]->enabled = weaponFlags.m_data[i];
    // A read that stopped early keeps what the flags were; the list follows either way.
    m_weaponCatalogue.BuildEnabledWeaponList();
  }
  return result;
}

void GameApplication::SaveSettings() {
  // Logged once, when the file was loaded.
  if (!m_settingsSavable) return;
  String path;
  GetProfilePath(path, "settings.dat");
  const i32 result = Save(path.CStr());
  // A result of 1 or more is the byte count written; 0 or less is logged as an error.
  if (result >= 1)
    DebugLog("Saved settings %d.\n", result);
  else
    DebugLog("Error %d saving settings.\n", result);
}

// Returns whether the file may be saved over later, and passes Load's result out either way. A
// missing file, or a replaceable one that opened, gives true; any other case logs why and gives
// false, e.g. a read-only file that opened keeps its values but loses this run's changes.
bool GameApplication::LoadProfileFile(Serializable& object, const char* fileName, i32& result) {
  String path;
  GetProfilePath(path, fileName);
  // The access check runs before Load, so it sees the file as it was before the attempt.
  const StoredFileAccess access = CheckStoredFile(path.CStr());
  result = object.Load(path.CStr());
  // Only a failure to open counts as not opened; a file that opened but failed to parse counts as
  // opened.
  const bool opened = result != SerializeOpenFailed;
  const char* why = "cannot be opened";
  switch (access) {
    case StoredFileAccess::Missing:
      return true;
    case StoredFileAccess::Replaceable:
      if (opened) return true;
      break;
    case StoredFileAccess::FileReadOnly:
      if (opened) why = "is read-only";
      break;
    case StoredFileAccess::FolderReadOnly:
      if (opened) why = "is in a folder that cannot be written";
      break;
    case StoredFileAccess::Unreachable:
      why = "cannot be reached";
      break;
  }
  DebugLog("%s %s; %s, and the file is left as it is.\n", fileName, why,
           opened ? "this run's changes to it are not saved" : "the defaults are used");
  return false;
}

String& GameApplication::GetProfilePath(String& out, const char* fileName) {
  char folder[MAX_PATH];
  const wchar_t* wide = GetProfileDirectory(nullptr, nullptr);
  // Without a profile folder the result is the file name alone; a null fileName gives the folder
  // alone.
  WideToMultiByteBuffer(folder, wide ? wide : L"", MAX_PATH, 0);
  out = String(folder);
  if (fileName) out.Append(fileName);
  return out;
}
