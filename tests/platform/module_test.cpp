/*
 * Tests module loading, where a Windows DLL name resolves to a host shared object in
 * SAMPLE_MODULE_DIR: "sample.dll" is reported as libsample.so. Settings overrides decide where
 * "\Windows\" paths and bare names are looked up. The fixture's TearDown clears every override so
 * each test starts from the defaults.
 */
#include "platform/module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/last_error.h"
#include "platform/settings.h"
#include "support/temp_dir.h"

namespace {

// Makes a program path from a host path by turning slashes into backslashes and widening each
// byte.
std::wstring ProgramPath(const std::string& host) {
  std::wstring out;
  for (char c : host) out += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return out;
}

class Module : public ::testing::Test {
 protected:
  void TearDown() override { plat::ClearAllSettingOverrides(); }
  const std::string m_dir = SAMPLE_MODULE_DIR;
};

TEST_F(Module, LoadsByDllNameAndMapsDecoratedExports) {
  HMODULE lib = LoadLibraryW(ProgramPath(m_dir + "/sample.dll").c_str());
  ASSERT_NE(lib, nullptr) << plat::LastModuleErrorText();
  using Answer = int (*)(int);
  // A decorated C++ export name resolves; the sample function returns 43 for 1.
  auto answer = reinterpret_cast<Answer>(GetProcAddressW(lib, L"?SampleAnswer@@YAHH@Z"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(1), 43);
  EXPECT_NE(GetProcAddressW(lib, L"SamplePlain"), nullptr);
  EXPECT_EQ(GetProcAddressW(lib, L"Missing"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

  wchar_t name[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(lib, name, MAX_PATH), 0u);
  EXPECT_NE(std::wstring(name).find(L"libsample.so"), std::wstring::npos);
  EXPECT_TRUE(FreeLibrary(lib));
  // A freed handle is refused by a second FreeLibrary and no longer yields procedures.
  EXPECT_FALSE(FreeLibrary(lib));
  EXPECT_EQ(GetProcAddressW(lib, L"SamplePlain"), nullptr);
}

TEST_F(Module, SystemFolderOnlyWhenSet) {
  // Without the WindowsDir setting, "\Windows\" paths are not found.
  EXPECT_EQ(LoadLibraryW(L"\\Windows\\sample.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  plat::OverrideSetting(plat::Setting::WindowsDir, m_dir.c_str());
  HMODULE lib = LoadLibraryW(L"\\Windows\\sample.dll");
  ASSERT_NE(lib, nullptr);
  FreeLibrary(lib);
}

TEST_F(Module, BareNamesLookInTheProgramFolder) {
  testing_support::TempDir empty;
  // Bare names are resolved against ProgramDir, so an empty folder finds nothing.
  plat::OverrideSetting(plat::Setting::ProgramDir, empty.Host().c_str());
  EXPECT_EQ(LoadLibraryW(L"sample.dll"), nullptr);
  plat::OverrideSetting(plat::Setting::ProgramDir, m_dir.c_str());
  HMODULE lib = LoadLibraryW(L"sample.dll");
  ASSERT_NE(lib, nullptr);
  FreeLibrary(lib);
}

TEST_F(Module, ProgramFileAndInstance) {
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
  // The instance handle is nonzero with its low bit clear.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)) & 1, 0u);
  wchar_t name[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, name, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(name[0], L'\\');
  EXPECT_NE(std::wstring(name).find(L"test_platform"), std::wstring::npos);

  testing_support::TempDir dir;
  plat::OverrideSetting(plat::Setting::ProgramDir, dir.Host().c_str());
  GetModuleFileNameW(nullptr, name, MAX_PATH);
  // With ProgramDir overridden, the reported name is that folder plus the executable's name.
  EXPECT_EQ(std::wstring(name), dir.Program("test_platform"));

  wchar_t tiny[5];
  // A 5-character buffer gets 4 characters plus the terminator, and the call returns 4.
  EXPECT_EQ(GetModuleFileNameW(nullptr, tiny, 5), 4u);
  EXPECT_EQ(tiny[4], 0);
}

}  // namespace
