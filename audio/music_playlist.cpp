// The sound manager's music extras: stopping and seeking the music, the
// spectrum, and a playlist of tracks played one after another. Nothing in the
// game uses them.
#include "audio/sound_manager.h"

SoundClip* SoundManager::CurrentMusicClip() {
  if (m_fileMusic) return m_fileMusic;
  if (m_currentMusic.Length() == 0) return nullptr;
  return static_cast<SoundClip*>(m_musicCache.Find(m_currentMusic));
}

HRESULT SoundManager::StopMusic(const char* name) {
  if (name && !m_currentMusic.Equals(name)) {
    if (auto* cached = static_cast<SoundClip*>(m_musicCache.Find(String(name)))) cached->Stop();
    return S_OK;
  }
  if (SoundClip* clip = CurrentMusicClip()) clip->Stop();
  DeleteFileMusic();
  m_currentMusic = String();
  return S_OK;
}

HRESULT SoundManager::JumpMusic(float fraction) {
  SoundClip* clip = CurrentMusicClip();
  if (!clip) return S_FALSE;
  clip->JumpToFraction(fraction);
  return S_OK;
}

bool SoundManager::GetSpectrum(float* bands) {
  SoundClip probe;  // the spectrum is of the whole output, not of one clip
  return probe.GetSpectrum(bands);
}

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

bool SoundManager::IsMusicFinished() {
  SoundClip* clip = CurrentMusicClip();
  if (!clip) return true;
  if (clip->m_stream) clip->QueryProgress();  // a stream's end shows only to a query
  return !clip->IsPlaying();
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
