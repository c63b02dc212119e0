// PasswordVault: keeps the host password out of settings.dat in clear.
//
// The password is sealed with authenticated encryption (libsodium's
// secretbox: XSalsa20-Poly1305) under a per-install 32-byte key kept in its
// own file, readable and writable by the user alone: a key file found with a
// wider mode is made the user's alone when it is read. The stored text is
// "enc1:" followed by base64 of nonce (24 bytes) | tag (16 bytes, the
// Poly1305 authenticator, which crypto_secretbox_easy writes in front of
// the ciphertext) | ciphertext (as long as the password); an empty password
// is stored as an empty text. A stored text without the prefix is a plain
// value from a file written before the protection existed, and is accepted
// as it is (the next save seals it).
//
// The key and every nonce come from the system's secure random source, never
// from the game's generator. Nothing here logs a password, sealed or not.
#pragma once

#include "engine/base/string.h"
#include "platform/types.h"

class PasswordVault {
 public:
  static constexpr char kPrefix[] = "enc1:";
  static constexpr u32 kKeySize = 32;
  // Longest password sealed or opened; a longer stored text is refused.
  static constexpr u32 kMaxPasswordLength = 1024;

  PasswordVault() = default;
  ~PasswordVault();
  PasswordVault(const PasswordVault&) = delete;
  PasswordVault& operator=(const PasswordVault&) = delete;

  // The key file (a narrow program path). Forgets a key read before.
  void SetKeyPath(const char* path);

  // The text to store for `plain`, creating the key file when there is none.
  // False (stored left empty) when no key can be had or sealing fails.
  bool Seal(const String& plain, String& stored);

  enum class OpenResult {
    Plain,      // no prefix: taken as it stands
    Opened,     // sealed, and opened with this install's key
    Unreadable  // sealed, but damaged, foreign or without its key: empty
  };
  OpenResult Open(const String& stored, String& plain);

  static bool IsSealed(const String& stored);

  // What reading the key file found about its mode, once: a key others
  // could read is made private (Tightened), or could not be (Failed).
  // Taking the notice clears it.
  enum class KeyNotice { None, Tightened, Failed };
  KeyNotice TakeKeyNotice();

 private:
  // Reads the key file, or with `create` makes one when it is missing or not
  // a key. False when no key can be had.
  bool LoadKey(bool create);
  void ForgetKey();

  String m_keyPath;
  u8 m_key[kKeySize] = {};
  bool m_haveKey = false;
  KeyNotice m_keyNotice = KeyNotice::None;
};
