/*
 * Resolves each platform setting in three steps: a test override held in a fixed per-setting slot,
 * then a non-empty environment variable looked up with getenv on every call, then a compiled-in
 * fallback that may be null. OverrideSetting fills the slot, while the Clear functions only drop
 * its flag, so the stored text stays but is ignored.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

constexpr int kCount = static_cast<int>(Setting::Count);
constexpr size_t kMaxValue = 1024;

struct Entry {
  const char* env;
  const char* fallback;
};

// Indexed by the Setting value, so the rows must stay in the enum's order.
constexpr Entry kEntries[kCount] = {
    {"PLAT_PLATFORM_TYPE", "PocketPC"},
#if defined(__x86_64__) || defined(__i386__)
    {"PLAT_OEM_INFO", "Linux SDL"},       {"PLAT_OS_VERSION", "5.2"}, {"PLAT_PROCESSOR_TYPE", "586"},
#else
    {"PLAT_OEM_INFO", "Linux SDL"},       {"PLAT_OS_VERSION", "5.2"}, {"PLAT_PROCESSOR_TYPE", "0"},
#endif
    {"PLAT_PROGRAM_DIR", nullptr},        {"PLAT_WINDOWS_DIR", nullptr}, {"PLAT_REGISTRY", nullptr},
    {"PLAT_SCREEN_SIZE", "640x480"},      {"PLAT_ZOOM", nullptr},         {"PLAT_INSTANCE_NS", nullptr},
    {"PLAT_HEADLESS", nullptr},           {"PLAT_MESSAGE_BOX", nullptr},  {"PLAT_FULLSCREEN", nullptr},
    {"PLAT_SIMD", nullptr},
    {"PLAT_INPUT_SCRIPT", nullptr},
    {"PLAT_FRAME_CLOCK", nullptr},
};

// Fixed storage: settings are read before main and during static destruction.
struct Slot {
  bool overridden = false;
  bool overrideSet = false;
  char value[kMaxValue] = {};
};
constinit Slot g_slots[kCount];

}  // namespace

const char* GetSetting(Setting setting) {
  const int i = static_cast<int>(setting);
  if (i < 0 || i >= kCount) return nullptr;
  // An override beats the environment, and a null override reports the setting as unset even when
  // the variable or the fallback has a value.
  if (g_slots[i].overridden) return g_slots[i].overrideSet ? g_slots[i].value : nullptr;
  const char* env = std::getenv(kEntries[i].env);
  // An empty variable counts as unset, e.g. PLAT_ZOOM= yields the fallback, here null.
  if (env && *env) return env;
  return kEntries[i].fallback;
}

void OverrideSetting(Setting setting, const char* value) {
  const int i = static_cast<int>(setting);
  if (i < 0 || i >= kCount) return;
  g_slots[i].overridden = true;
  g_slots[i].overrideSet = value != nullptr;
  if (value) {
    // Longer values are cut to 1023 characters; the last byte is set by hand because strncpy
    // writes no terminator when it truncates.
    std::strncpy(g_slots[i].value, value, kMaxValue - 1);
    g_slots[i].value[kMaxValue - 1] = 0;
  }
}

void ClearSettingOverride(Setting setting) {
  const int i = static_cast<int>(setting);
  if (i >= 0 && i < kCount) g_slots[i].overridden = false;
}

void ClearAllSettingOverrides() {
  for (Slot& slot : g_slots) slot.overridden = false;
}

}  // namespace plat
