// Shared set-up of the sound tests: a recording audio backend in place of the
// real one, a fake clock (retry sleeps cost nothing), a program folder of
// loose sound files the resource loader can read, and a sound manager put
// back to its first state afterwards.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "engine/resources/resource_loader.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text_convert.h"
#include "support/temp_dir.h"

namespace testing_support {

using Calls = std::vector<std::string>;

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    plat::RegistryReset();
    m_programDir = dir.Host() + "/";
    plat::OverrideSetting(plat::Setting::ProgramDir, m_programDir.c_str());
    m_looseBefore = ResourceLoader::EnableLooseFileSource(1);
  }
  ~SoundTest() override {
    ResetManager();
    ResourceLoader::EnableLooseFileSource(m_looseBefore);
    plat::ClearSettingOverride(plat::Setting::ProgramDir);
    plat::RegistryReset();
  }

  // A loose file in the program's folder; `name` uses '\' like the game's keys.
  void AddFile(const std::string& name, const std::string& bytes = "RIFF....") {
    std::string host = name;
    for (char& c : host)
      if (c == '\\') c = '/';
    const size_t slash = host.rfind('/');
    if (slash != std::string::npos) std::filesystem::create_directories(dir.Host(host.substr(0, slash)));
    std::ofstream(dir.Host(host), std::ios::binary) << bytes;
  }

  // The program path of a file in the program's folder.
  std::string ProgramPath(const std::string& name) const {
    std::string path = plat::Narrow(dir.Program().c_str());
    return path + "\\" + name;
  }

  static void ResetManager() {
    SoundManager& m = g_soundManager;
    m.Shutdown();
    m.m_sampleCache.ReleaseAll();
    m.m_musicCache.ReleaseAll();
    m.m_sampleCache.ForgetFailures();
    m.m_musicCache.ForgetFailures();
    m.m_instances.m_count = 0;
    m.StopMusic(nullptr);
    m.m_playlistNames.Free();
    m.m_playlistPakPaths.Free();
    m.m_effectsVolume = 100;
    m.m_musicVolume = 100;
    m.m_paused = 0;
  }

  TempDir dir;
  plat::ScopedFakeClock clock;
  plat::RecordingAudioBackend backend;
  plat::ScopedAudioBackend installed{&backend};

 private:
  std::string m_programDir;
  u8 m_looseBefore = 0;
};

}  // namespace testing_support
