// The sound manager's playlist: tracks played one after another, through the
// manager's music operations. Nothing in the game uses it.
#include "audio/sound_manager.h"

HRESULT SoundManager::AddTrack(const char* name, const char* pakPath, bool loop) {
  if (!name) return E_INVALIDARG;
  if (!m_playlistNames.Add(String(name))) return E_OUTOFMEMORY;
  if (!m_playlistPakPaths.Add(String(pakPath))) {
    m_playlistNames.RemoveAt(m_playlistNames.m_count - 1, 1);
    return E_OUTOFMEMORY;
  }
  m_playlistLooping = loop ? 1 : 0;
  return S_OK;
}

HRESULT SoundManager::PlayTrack(i32 index) {
  if (m_playlistNames.m_count == 0) return E_FAIL;
  if (index < 0 || index >= m_playlistNames.m_count) index = 0;
  m_currentTrack = index;
  m_playlistActive = 1;
  m_trackEnded = 0;
  const String& pak = m_playlistPakPaths.m_data[index];
  // Tracks play once, so the playlist can move on when one ends.
  return PlayMusic(m_playlistNames.m_data[index].CStr(), pak.Length() ? pak.CStr() : nullptr, false, true);
}

HRESULT SoundManager::StopPlaylist() {
  m_playlistActive = 0;
  return StopMusic(nullptr);
}

HRESULT SoundManager::NextTrack() {
  const i32 next = m_currentTrack + 1;
  if (next >= m_playlistNames.m_count && !m_playlistLooping) return StopPlaylist();
  return PlayTrack(next);
}

HRESULT SoundManager::UpdatePlaylist() {
  if (!m_playlistActive || !IsMusicFinished()) return S_FALSE;
  m_trackEnded = 1;
  return NextTrack();
}

String SoundManager::CurrentTrackName() const {
  if (m_currentTrack < 0 || m_currentTrack >= m_playlistNames.m_count) return String();
  return m_playlistNames.m_data[m_currentTrack];
}
