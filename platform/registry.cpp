/*
 * Keeps an in-memory registry of keys stored under case-folded full paths. Root HKEYs are
 * recognised by value. Opened keys are heap OpenKey objects whose addresses serve as handles. Each
 * entry point takes the recursive lock and calls EnsureLoaded, which once seeds the defaults and
 * then the settings file. The lock is recursive because that load goes through RegistryLoadText,
 * which locks again. .reg text is parsed into a copy of the keys and swapped in only when every
 * line was read.
 */
#include "platform/registry.h"

#include <cstring>
#include <cwctype>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>
#include <vector>

#include "platform/settings.h"
#include "platform/text_convert.h"

namespace {

using Value = std::variant<DWORD, std::wstring>;

struct Key {
  std::wstring path;  // e.g. "HKEY_LOCAL_MACHINE\software\marw" (folded)
  std::map<std::wstring, Value> values;  // folded name → value
};

// A handle records only its path. If the key is deleted later, lookups through the handle find
// nothing and report ERROR_FILE_NOT_FOUND.
struct OpenKey {
  std::wstring path;
};

struct Registry {
  std::recursive_mutex lock;
  // Set before loading starts, so the nested EnsureLoaded inside RegistryLoadText returns at once
  // instead of recursing.
  bool loaded = false;
  std::map<std::wstring, Key> keys;  // folded path → key
  std::vector<OpenKey*> open;
};

Registry& Reg() {
  static Registry* registry = new Registry;  // never destroyed: keys may be read at exit
  return *registry;
}

std::wstring Fold(const std::wstring& s) {
  std::wstring out = s;
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

const wchar_t* RootName(HKEY root) {
  // The four root handle values from registry.h. Any other value is treated as an opened key.
  switch (reinterpret_cast<uintptr_t>(root)) {
    case 0x80000000: return L"hkey_classes_root";
    case 0x80000001: return L"hkey_current_user";
    case 0x80000002: return L"hkey_local_machine";
    case 0x80000003: return L"hkey_users";
    default: return nullptr;
  }
}

// Turns '/' into '\', drops leading, doubled and trailing separators, then folds case:
// "/Software//Foo\" gives "software\foo".
std::wstring Normalise(const std::wstring& path) {
  std::wstring out;
  for (wchar_t c : path) {
    if (c == L'/') c = L'\\';
    if (c == L'\\' && (out.empty() || out.back() == L'\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == L'\\') out.pop_back();
  return Fold(out);
}

std::wstring Join(const std::wstring& parent, const wchar_t* sub) {
  const std::wstring rest = Normalise(sub ? sub : L"");
  // An empty or null sub-key yields the parent path itself, so opening (key, nullptr) reopens the
  // same key.
  return rest.empty() ? parent : parent + L"\\" + rest;
}

// The folded full path for a root or open key plus a sub-key; empty if the parent is invalid.
std::wstring FullPath(HKEY parent, const wchar_t* sub) {
  if (const wchar_t* root = RootName(parent)) return Join(root, sub);
  Registry& r = Reg();
  // A value not in the open list yields an empty path, which callers report as
  // ERROR_INVALID_HANDLE.
  for (OpenKey* k : r.open)
    if (reinterpret_cast<HKEY>(k) == parent) return Join(k->path, sub);
  return std::wstring();
}

void AddDefaults(Registry& r) {
  Key& shell = r.keys[L"hkey_current_user\\software\\microsoft\\shell"];
  // Stored folded so it matches the folded lookups.
  shell.path = L"hkey_current_user\\software\\microsoft\\shell";
  shell.values[L"haskeyboard"] = DWORD{1};
}

std::wstring ExpandRoot(const std::wstring& path) {
  static const std::pair<const wchar_t*, const wchar_t*> kShort[] = {
      {L"hklm", L"hkey_local_machine"}, {L"hkcu", L"hkey_current_user"}, {L"hkcr", L"hkey_classes_root"}};
  std::wstring folded = Normalise(path);
  for (const auto& [shortName, longName] : kShort) {
    const size_t n = std::wcslen(shortName);
    // The separator test keeps "hklmx" from being read as "hklm": "HKLM\Software" becomes
    // "hkey_local_machine\software".
    if (folded.compare(0, n, shortName) == 0 && (folded.size() == n || folded[n] == L'\\'))
      return longName + folded.substr(n);
  }
  return folded;
}

// A backslash takes the next character literally, so "a\"b" in quotes gives a"b. On success pos
// ends just past the closing quote. A missing closing quote returns false.
bool ParseQuoted(const std::wstring& line, size_t& pos, std::wstring& out) {
  if (pos >= line.size() || line[pos] != L'"') return false;
  ++pos;
  out.clear();
  while (pos < line.size() && line[pos] != L'"') {
    if (line[pos] == L'\\' && pos + 1 < line.size()) ++pos;
    out += line[pos++];
  }
  if (pos >= line.size()) return false;
  ++pos;
  return true;
}

bool LoadInto(std::map<std::wstring, Key>& keys, const std::string& text) {
  std::istringstream in(text);
  std::string raw;
  Key* current = nullptr;
  while (std::getline(in, raw)) {
    std::wstring line = plat::Utf8ToWide(raw.c_str());
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ' || line.back() == L'\t')) line.pop_back();
    size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring::npos || line[start] == L';' || line[start] == L'#') continue;
    line = line.substr(start);
    if (line.rfind(L"Windows Registry Editor", 0) == 0 || line.rfind(L"REGEDIT", 0) == 0) continue;
    if (line[0] == L'[') {
      if (line.back() != L']') return false;
      // The brackets are cut off. "[]" gives an empty path, which then fails the "hkey_" test.
      const std::wstring path = ExpandRoot(line.substr(1, line.size() - 2));
      if (path.rfind(L"hkey_", 0) != 0) return false;
      current = &keys[path];
      current->path = path;
      continue;
    }
    // A value line before any section header is an error.
    if (!current) return false;
    size_t pos = 0;
    std::wstring name;
    // "@" is the default value. Its name stays empty, the same value a null name reaches in
    // RegQueryValueExW.
    if (line[0] == L'@') {
      pos = 1;
    } else if (!ParseQuoted(line, pos, name)) {
      return false;
    }
    if (pos >= line.size() || line[pos] != L'=') return false;
    ++pos;
    const std::wstring rest = line.substr(pos);
    if (rest.rfind(L"dword:", 0) == 0) {
      const std::string digits = plat::Narrow(rest.substr(6).c_str());
      // At most 8 hex digits keeps stoul within a DWORD and never throwing: "dword:0000000a"
      // stores 10.
      if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
      current->values[Fold(name)] = static_cast<DWORD>(std::stoul(digits, nullptr, 16));
    } else {
      size_t p = 0;
      std::wstring value;
      // Any text after the closing quote makes the line invalid.
      if (!ParseQuoted(rest, p, value) || p != rest.size()) return false;
      current->values[Fold(name)] = value;
    }
  }
  return true;
}

void EnsureLoaded(Registry& r) {
  if (r.loaded) return;
  r.loaded = true;
  AddDefaults(r);
  if (const char* file = plat::GetSetting(plat::Setting::RegistryFile)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A read or parse failure keeps only the defaults, because RegistryLoadText changes nothing
    // when it fails.
    if (!in || !plat::RegistryLoadText(text.str().c_str()))
      std::fprintf(stderr, "registry: could not read %s; using the defaults\n", file);
  }
}

}  // namespace

// Options and access are ignored. Each success allocates a new OpenKey, released by RegCloseKey.
LONG RegOpenKeyExW(HKEY parent, const wchar_t* subKey, DWORD, DWORD, HKEY* result) {
  if (!result) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  Registry& r = Reg();
  std::lock_guard<std::recursive_mutex> hold(r.lock);
  EnsureLoaded(r);
  const std::wstring path = FullPath(parent, subKey);
  if (path.empty()) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  if (!r.keys.count(path)) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  auto* key = new OpenKey{path};
  r.open.push_back(key);
  *result = reinterpret_cast<HKEY>(key);
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegQueryValueExW(HKEY key, const wchar_t* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
  Registry& r = Reg();
  std::lock_guard<std::recursive_mutex> hold(r.lock);
  EnsureLoaded(r);
  const std::wstring path = FullPath(key, nullptr);
  if (path.empty()) return static_cast<LONG>(ERROR_INVALID_HANDLE);
  auto k = r.keys.find(path);
  if (k == r.keys.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
  // A null name folds to "", the default value.
  auto v = k->second.values.find(Fold(valueName ? valueName : L""));
  if (v == k->second.values.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);

  std::vector<BYTE> bytes;
  DWORD valueType = REG_NONE;
  if (const DWORD* d = std::get_if<DWORD>(&v->second)) {
    valueType = REG_DWORD;
    bytes.resize(4);
    // The DWORD is copied as its 4 native bytes.
    std::memcpy(bytes.data(), d, 4);
  } else {
    valueType = REG_SZ;
    const std::wstring& s = std::get<std::wstring>(v->second);
    // Includes the terminator: "ab" takes 12 bytes with a 4-byte wchar_t.
    bytes.resize((s.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), s.c_str(), bytes.size());
  }
  if (type) *type = valueType;
  // With no size pointer, only a type query (null data) can succeed.
  if (!dataSize) return data ? static_cast<LONG>(ERROR_INVALID_PARAMETER) : static_cast<LONG>(ERROR_SUCCESS);
  const DWORD offered = *dataSize;
  *dataSize = static_cast<DWORD>(bytes.size());
  if (!data) return static_cast<LONG>(ERROR_SUCCESS);
  // Too small: nothing is copied, ERROR_MORE_DATA is returned, and *dataSize holds the needed
  // size.
  if (offered < bytes.size()) return static_cast<LONG>(ERROR_MORE_DATA);
  std::memcpy(data, bytes.data(), bytes.size());
  return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key) {
  // Root handles are never allocated, so closing one does nothing.
  if (RootName(key)) return static_cast<LONG>(ERROR_SUCCESS);
  Registry& r = Reg();
  std::lock_guard<std::recursive_mutex> hold(r.lock);
  for (size_t i = 0; i < r.open.size(); ++i) {
    if (reinterpret_cast<HKEY>(r.open[i]) == key) {
      delete r.open[i];
      r.open.erase(r.open.begin() + static_cast<std::ptrdiff_t>(i));
      return static_cast<LONG>(ERROR_SUCCESS);
    }
  }
  // An unknown value, or a handle already closed, ends here.
  return static_cast<LONG>(ERROR_INVALID_HANDLE);
}

namespace plat {

namespace {
// The caller holds the lock. A parent that resolves to nothing gives null, and the setters then do
// nothing.
Key* MakeKey(HKEY root, const wchar_t* subKey) {
  Registry& r = Reg();
  EnsureLoaded(r);
  std::wstring path = FullPath(root, subKey);
  if (path.empty()) return nullptr;
  // try_emplace keeps an existing key's values. The path is assigned for newly made entries.
  auto found = r.keys.try_emplace(path).first;
  found->second.path = std::move(path);
  return &found->second;
}
}  // namespace

void RegistrySetDword(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD value) {
  std::lock_guard<std::recursive_mutex> hold(Reg().lock);
  if (Key* key = MakeKey(root, subKey)) key->values[Fold(name ? name : L"")] = value;
}

void RegistrySetString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* value) {
  std::lock_guard<std::recursive_mutex> hold(Reg().lock);
  if (Key* key = MakeKey(root, subKey)) key->values[Fold(name ? name : L"")] = std::wstring(value ? value : L"");
}

void RegistryCreateKey(HKEY root, const wchar_t* subKey) {
  std::lock_guard<std::recursive_mutex> hold(Reg().lock);
  MakeKey(root, subKey);
}

void RegistryDeleteKey(HKEY root, const wchar_t* subKey) {
  Registry& r = Reg();
  std::lock_guard<std::recursive_mutex> hold(r.lock);
  EnsureLoaded(r);
  const std::wstring path = FullPath(root, subKey);
  for (auto it = r.keys.begin(); it != r.keys.end();) {
    // The trailing "\" keeps deleting "...\foo" from also deleting "...\foobar".
    const bool below = it->first == path || it->first.rfind(path + L"\\", 0) == 0;
    it = below ? r.keys.erase(it) : std::next(it);
  }
}

void RegistryReset() {
  Registry& r = Reg();
  std::lock_guard<std::recursive_mutex> hold(r.lock);
  // Only the keys are cleared. Open handles stay in the list, and their lookups fail until the
  // keys come back.
  r.keys.clear();
  r.loaded = false;
  EnsureLoaded(r);
}

bool RegistryLoadText(const char* text) {
  if (!text) return false;
  Registry& r = Reg();
  std::lock_guard<std::recursive_mutex> hold(r.lock);
  // The defaults first: loaded later, they would overwrite what the text set.
  EnsureLoaded(r);
  // Parsing into a copy leaves the registry untouched when any line fails.
  std::map<std::wstring, Key> staged = r.keys;
  if (!LoadInto(staged, text)) return false;
  r.keys = std::move(staged);
  return true;
}

}  // namespace plat
