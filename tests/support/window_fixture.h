// Shared set-up for tests that open windows: the null backend, a fresh
// windowing state, a fake clock, a screen of a chosen size and a
// single-instance namespace of this process alone (tests run in parallel).
#pragma once

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/window.h"

namespace testing_support {

inline std::string UniqueInstanceNamespace() {
  static int counter = 0;
  return "test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SelectBackend(plat::BackendKind::Null);
    plat::ResetWindowing();
    plat::ResetMessageBoxes();
    plat::SetScreenSize(240, 320);
    plat::OverrideSetting(plat::Setting::InstanceNamespace, UniqueInstanceNamespace().c_str());
    plat::InstallFakeClock(1000000000ull, SYSTEMTIME{2024, 3, 2, 5, 14, 7, 9, 250});
  }
  void TearDown() override {
    plat::ResetWindowing();
    plat::ResetMessageBoxes();
    plat::RemoveFakeClock();
    plat::SetDirectDrawFaults({});
    plat::SetRawFrameBufferMode(plat::RawFrameBufferMode::Unsupported);
    plat::InjectGdiFault(plat::GdiFault::None);
    plat::SetPhysicalFrameBufferWindow(0);
    plat::SetNullBackendWaitHook(nullptr, nullptr);
    plat::ClearAllSettingOverrides();
    plat::SelectBackend(plat::BackendKind::Sdl);
  }
};

}  // namespace testing_support
