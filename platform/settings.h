// The layer's own settings: the facts of the emulated device and where its
// files live. Each comes from a test override, else from the environment
// (read once), else from a desktop default.
//
//   PLAT_PLATFORM_TYPE   "PocketPC"          the platform type text
//   PLAT_OEM_INFO        "Linux SDL"         the OEM text
//   PLAT_OS_VERSION      "5.2"               major.minor[.build]
//   PLAT_PROCESSOR_TYPE  586 (x86), else 0   processor type number
//   PLAT_PROGRAM_DIR     folder of the program file
//   PLAT_WINDOWS_DIR     unset               folder standing for "\Windows"
//   PLAT_REGISTRY        unset               registry file to load
//   PLAT_SCREEN_SIZE     "640x480"           emulated screen, WIDTHxHEIGHT
//   PLAT_ZOOM            unset (fit desktop) whole-number window scale
//   PLAT_INSTANCE_NS     "uid<user id>"      single-instance namespace
//   PLAT_HEADLESS        unset               "1": no dialog ever blocks
//   PLAT_MESSAGE_BOX     unset               answer of headless boxes (IDOK...)
//   PLAT_FULLSCREEN      unset               "1": full screen when asked
//   PLAT_SIMD            unset (the best)    vector level of the raster rows:
//                                            "scalar", "sse2" or "avx2"
//   PLAT_INPUT_SCRIPT    unset               a file of input the SDL backend plays (input_script.h)
//   PLAT_FRAME_CLOCK     unset               MS: the frame clock (clock.h), MS milliseconds a frame
#pragma once

namespace plat {

enum class Setting {
  PlatformType,
  OemInfo,
  OsVersion,
  ProcessorType,
  ProgramDir,
  WindowsDir,
  RegistryFile,
  ScreenSize,
  Zoom,
  InstanceNamespace,
  Headless,
  MessageBoxAnswer,
  FullScreen,
  SimdLevel,
  InputScript,
  FrameClock,
  Count
};

// The value, or null when the setting is unset and has no default.
// The pointer stays valid until the setting is overridden again.
const char* GetSetting(Setting setting);

// Tests: replace a setting (null value: unset it); ClearSettingOverride goes
// back to the environment and the default.
void OverrideSetting(Setting setting, const char* value);
void ClearSettingOverride(Setting setting);
void ClearAllSettingOverrides();

}  // namespace plat
