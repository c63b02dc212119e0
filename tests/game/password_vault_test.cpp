/*
 * Checks PasswordVault against a key file in a temporary program folder. Seal creates the key on
 * first use, with kKeySize bytes and owner-only access, and Open reports Opened, Plain or
 * Unreadable. Output strings are cleared whenever a call fails. Opening never creates a key, and a
 * key file with looser permissions is made owner-only, with a notice that TakeKeyNotice hands out
 * once.
 */
#include "game/password_vault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

// Narrows the wide path one character at a time, so the text stays the same only while every
// character fits in a char.
std::string ProgramPath(const testing_support::TempDir& dir, const char* file) {
  const std::wstring wide = dir.Program(file);
  return std::string(wide.begin(), wide.end());
}

TEST(PasswordVault, SealsUnderAPrivateKeyAndOpensAgain) {
  testing_support::TempDir dir;
  PasswordVault vault;
  vault.SetKeyPath(ProgramPath(dir, "settings.key").c_str());
  String stored;
  ASSERT_TRUE(vault.Seal(String("hunter2"), stored));
  EXPECT_TRUE(PasswordVault::IsSealed(stored));
  // The sealed text must not contain the plain password anywhere.
  EXPECT_EQ(std::string(stored.CStr()).find("hunter2"), std::string::npos);

  const auto key = std::filesystem::path(dir.Host("settings.key"));
  ASSERT_TRUE(std::filesystem::exists(key));
  EXPECT_EQ(std::filesystem::file_size(key), PasswordVault::kKeySize);
  const auto perms = std::filesystem::status(key).permissions();
  // Masking with perms::all ignores any special bits, leaving exactly owner read and write, which
  // is mode 0600.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Another vault of the same install opens it; a fresh nonce each time.
  PasswordVault again;
  again.SetKeyPath(ProgramPath(dir, "settings.key").c_str());
  String plain;
  // A second vault that reads the same key file shows the key lives in the file, not in the vault
  // object.
  EXPECT_EQ(again.Open(stored, plain), PasswordVault::OpenResult::Opened);
  EXPECT_STREQ(plain.CStr(), "hunter2");
  String second;
  ASSERT_TRUE(again.Seal(String("hunter2"), second));
  // The same plaintext sealed twice gives different text.
  EXPECT_FALSE(second.Equals(stored));

  // Empty stays empty and needs no key.
  String none("x");
  // The output starts as "x", so the empty result shows Seal overwrote it.
  ASSERT_TRUE(vault.Seal(String(), none));
  EXPECT_EQ(none.Length(), 0u);
}

TEST(PasswordVault, PlainValuesPassAndDamagedOrForeignOnesAreUnreadable) {
  testing_support::TempDir dir;
  PasswordVault vault;
  vault.SetKeyPath(ProgramPath(dir, "settings.key").c_str());
  String plain;
  // Text without the sealed prefix comes back unchanged and marked Plain, which lets old stored
  // values keep working.
  EXPECT_EQ(vault.Open(String("legacy pass"), plain), PasswordVault::OpenResult::Plain);
  EXPECT_STREQ(plain.CStr(), "legacy pass");

  String stored;
  ASSERT_TRUE(vault.Seal(String("secret"), stored));
  std::string damaged = stored.CStr();
  // Swapping between 'A' and 'B' always changes the character, whatever it was before, and keeps
  // it a base64 letter.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"one character changed", damaged},
      {"prefix only", "enc1:"},
      {"not base64", "enc1:%%%%"},
      {"too short for a box", "enc1:AAAA"},
      {"very long", "enc1:" + std::string(10000, 'A')},
  };
  for (const auto& c : cases) {
    String out("old");
    EXPECT_EQ(vault.Open(String(c.text.c_str()), out), PasswordVault::OpenResult::Unreadable) << c.name;
    // Each output starts as "old", so a length of zero shows a failed Open clears it.
    EXPECT_EQ(out.Length(), 0u) << c.name;
  }

  // Under another install's key the text does not open, and opening never
  // makes a key.
  testing_support::TempDir other;
  PasswordVault foreign;
  foreign.SetKeyPath(ProgramPath(other, "settings.key").c_str());
  // The other folder has no key file, and the check after this shows Open fails without creating
  // one.
  EXPECT_EQ(foreign.Open(stored, plain), PasswordVault::OpenResult::Unreadable);
  EXPECT_FALSE(std::filesystem::exists(other.Host("settings.key")));
}

TEST(PasswordVault, NoKeyFileNoSeal) {
  PasswordVault vault;
  // The key's folder does not exist, so no key can be written, and Seal must fail and clear "old".
  vault.SetKeyPath("\\nonexistent-barrowgun-dir\\settings.key");
  String stored("old");
  EXPECT_FALSE(vault.Seal(String("secret"), stored));
  EXPECT_EQ(stored.Length(), 0u);
}

// A key file others may read (restored from a backup, copied by hand) is
// made the user's alone when it is read, and the key still opens what it
// sealed; one that is private already is left as it is.
TEST(PasswordVault, AKeyFileOthersMayReachIsMadeTheUsersAlone) {
  namespace fs = std::filesystem;
  using fs::perms;
  const perms kPrivate = perms::owner_read | perms::owner_write;
  // Each case gives a mode set by hand and the notice the next read should give.
  const struct {
    const char* name;
    perms mode;
    PasswordVault::KeyNotice notice;
  } cases[] = {
      {"0644", kPrivate | perms::group_read | perms::others_read, PasswordVault::KeyNotice::Tightened},
      {"0640", kPrivate | perms::group_read, PasswordVault::KeyNotice::Tightened},
      {"0606", kPrivate | perms::others_read | perms::others_write, PasswordVault::KeyNotice::Tightened},
      {"0777", perms::all, PasswordVault::KeyNotice::Tightened},
      {"0600", kPrivate, PasswordVault::KeyNotice::None},
      {"0400", perms::owner_read, PasswordVault::KeyNotice::None},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    PasswordVault first;
    first.SetKeyPath(ProgramPath(dir, "settings.key").c_str());
    String stored;
    ASSERT_TRUE(first.Seal(String("hunter2"), stored)) << c.name;
    // The first Seal creates the key, and a newly created key gives no notice.
    EXPECT_EQ(first.TakeKeyNotice(), PasswordVault::KeyNotice::None) << "a new key is private from the start";
    fs::permissions(dir.Host("settings.key"), c.mode);

    PasswordVault next;
    next.SetKeyPath(ProgramPath(dir, "settings.key").c_str());
    String plain;
    EXPECT_EQ(next.Open(stored, plain), PasswordVault::OpenResult::Opened) << c.name;
    EXPECT_STREQ(plain.CStr(), "hunter2") << c.name;
    // TakeKeyNotice returns the notice and resets it, which is why the second call gets None.
    EXPECT_EQ(next.TakeKeyNotice(), c.notice) << c.name;
    EXPECT_EQ(next.TakeKeyNotice(), PasswordVault::KeyNotice::None) << "told once";
    // Tightened files end at 0600, while private ones keep their mode; for example, 0400 stays
    // 0400 rather than gaining write access.
    const perms want = c.notice == PasswordVault::KeyNotice::Tightened ? kPrivate : c.mode;
    EXPECT_EQ(fs::status(dir.Host("settings.key")).permissions() & perms::all, want) << c.name;
  }
}

}  // namespace
