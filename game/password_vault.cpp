#include "game/password_vault.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "engine/base/file_io.h"
#include "platform/files.h"

namespace {

// kPrefix is a char array that includes its terminating NUL, so one is subtracted to get the
// characters that are matched and stripped.
constexpr size_t kPrefixLength = sizeof(PasswordVault::kPrefix) - 1;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

// sodium_init returns 1 when libsodium is already initialised and -1 only on failure, so calling
// it before each key load is harmless.
bool SodiumReady() { return sodium_init() >= 0; }

}  // namespace

PasswordVault::~PasswordVault() { ForgetKey(); }

void PasswordVault::ForgetKey() {
  sodium_memzero(m_key, sizeof m_key);
  m_haveKey = false;
}

void PasswordVault::SetKeyPath(const char* path) {
  ForgetKey();
  m_keyPath = String(path);
}

PasswordVault::KeyNotice PasswordVault::TakeKeyNotice() {
  const KeyNotice notice = m_keyNotice;
  m_keyNotice = KeyNotice::None;
  return notice;
}

bool PasswordVault::IsSealed(const String& stored) {
  return stored.Length() >= kPrefixLength && std::memcmp(stored.CStr(), kPrefix, kPrefixLength) == 0;
}

bool PasswordVault::LoadKey(bool create) {
  if (m_haveKey) return true;
  if (m_keyPath.Length() == 0 || !SodiumReady()) return false;
  // The buffer is one byte larger than a key, so a longer file cannot read as exactly kKeySize
  // bytes and be mistaken for one.
  u8 bytes[kKeySize + 1];
  const i32 n = ReadFileInto(m_keyPath.CStr(), bytes, sizeof bytes);
  if (n == static_cast<i32>(kKeySize)) {
    std::memcpy(m_key, bytes, kKeySize);
    sodium_memzero(bytes, sizeof bytes);
    m_haveKey = true;
    // A key others can read guards nothing from them: it becomes the user's alone.
    const plat::PrivateMode mode = plat::KeepFilePrivate(m_keyPath.CStr());
    if (mode == plat::PrivateMode::Tightened) m_keyNotice = KeyNotice::Tightened;
    if (mode == plat::PrivateMode::Failed) m_keyNotice = KeyNotice::Failed;
    return true;
  }
  sodium_memzero(bytes, sizeof bytes);
  if (!create) return false;
  // Missing, or not a key: a new one. Passwords sealed under a lost key
  // cannot be opened again anyway.
  crypto_secretbox_keygen(m_key);
  // If the new key cannot be written, it is wiped and not kept, because passwords sealed with it
  // could not be opened after a restart.
  if (!plat::WritePrivateFile(m_keyPath.CStr(), m_key, kKeySize)) {
    sodium_memzero(m_key, sizeof m_key);
    return false;
  }
  m_haveKey = true;
  return true;
}

bool PasswordVault::Seal(const String& plain, String& stored) {
  stored = String();
  if (plain.Length() == 0) return true;
  // Passwords are sealed with a libsodium secretbox under a per-user key file and stored as
  // kPrefix followed by base64 of the nonce, MAC and ciphertext. Open hands back any text without
  // the prefix unchanged, as Plain. The key is read or created lazily on first use and cached
  // until ForgetKey or SetKeyPath. Only Seal may create a key file; Open never does. TakeKeyNotice
  // reports a permission change to the key file once.
  if (plain.Length() > kMaxPasswordLength || !LoadKey(true)) return false;

  // The layout is the nonce, then the MAC and ciphertext that crypto_secretbox_easy writes
  // together.
  std::vector<u8> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.Length());
  u8* nonce = box.data();
  // A fresh random nonce for each seal means that sealing the same password twice gives different
  // text.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  if (crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const u8*>(plain.CStr()),
                            plain.Length(), nonce, m_key) != 0)
    return false;
  // sodium_base64_encoded_len counts the terminating NUL that sodium_bin2base64 writes.
  std::vector<char> text(sodium_base64_encoded_len(box.size(), kBase64));
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), kBase64);
  stored = String(kPrefix);
  stored.Append(text.data());
  return stored.Length() > kPrefixLength;
}

PasswordVault::OpenResult PasswordVault::Open(const String& stored, String& plain) {
  plain = String();
  if (!IsSealed(stored)) {
    plain = stored;
    return OpenResult::Plain;
  }
  const char* text = stored.CStr() + kPrefixLength;
  const size_t textLength = stored.Length() - kPrefixLength;
  const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Base64 holds 3 bytes in 4 characters; a longer text is no password of ours.
  if (textLength > (kMaxPasswordLength + overhead + 2) / 3 * 4 + 4 || !LoadKey(false)) return OpenResult::Unreadable;

  // Decoding yields at most 3 bytes for every 4 characters; the extra 3 bytes are a margin.
  std::vector<u8> box(textLength / 4 * 3 + 3);
  size_t boxLength = 0;
  if (sodium_base642bin(box.data(), box.size(), text, textLength, nullptr, &boxLength, nullptr, kBase64) != 0 ||
      boxLength <= overhead)
    return OpenResult::Unreadable;
  std::vector<u8> message(boxLength - overhead + 1, 0);
  const u8* nonce = box.data();
  // The MAC is checked before anything is written, so a wrong key or an altered text fails here.
  if (crypto_secretbox_open_easy(message.data(), nonce + crypto_secretbox_NONCEBYTES,
                                 boxLength - crypto_secretbox_NONCEBYTES, nonce, m_key) != 0)
    return OpenResult::Unreadable;
  const size_t length = boxLength - overhead;
  // A password is text: a NUL inside would cut it on the next save.
  if (std::memchr(message.data(), 0, length)) {
    sodium_memzero(message.data(), message.size());
    return OpenResult::Unreadable;
  }
  plain = String(reinterpret_cast<const char*>(message.data()), static_cast<u32>(length));
  // The decrypted copy is wiped once plain holds the password.
  sodium_memzero(message.data(), message.size());
  return OpenResult::Opened;
}
