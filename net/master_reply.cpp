#include "net/master_reply.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "battle/game_settings.h"

namespace {

constexpr i32 kListFieldCount = 9;
constexpr i32 kFirstServerLine = 3;
// How every reply begins: the header line and the result's key.
constexpr char kResultLines[] = "Result\r\nResult=";

// "%d" without its undefined overflow: leading blanks skipped, a number
// out of range clamped, no number at all 0.
i32 ReadInt(const char* text, size_t length) {
  char buffer[32];
  const size_t n = length < sizeof buffer - 1 ? length : sizeof buffer - 1;
  std::memcpy(buffer, text, n);
  buffer[n] = 0;
  const long long value = std::strtoll(buffer, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<i32>(value);
}

struct Field {
  const char* start;
  size_t length;
};

}  // namespace

i32 ReplyValue(const char* reply, const char* section, const char* key, String& value) {
  value = String();
  if (!reply || !section || !*section || !key || !*key) return 0;
  const char* found = std::strstr(reply, section);
  if (!found) return 0;
  const char* end = found + std::strlen(section);
  // One past the end of the section word: the header's CR (or LF).
  if (!*end) return 0;
  const char* keyAt = std::strstr(end + 1, key);
  if (!keyAt) return 0;
  // One past the key's first character: "Result=Ok" finds its own "=".
  const char* equals = std::strchr(keyAt + 1, '=');
  if (!equals) return 0;
  const char* start = equals + 1;
  while (*start == ' ' || *start == '\t') ++start;
  const char* stop = std::strchr(start, '\r');
  if (!stop) stop = std::strchr(start, '\n');
  if (!stop) stop = start + std::strlen(start);
  value.Assign(start, static_cast<u32>(stop - start));
  return static_cast<i32>(value.Length());
}

MasterReply ReadMasterReply(const char* reply) {
  MasterReply out;
  ReplyValue(reply, "Result", "Result", out.result);
  ReplyValue(reply, "Result", "Message", out.message);
  // The result is the reply's second line, under the header: a "Result="
  // met anywhere else is not the master's answer.
  const bool resultLine = reply && std::strncmp(reply, kResultLines, std::strlen(kResultLines)) == 0;
  out.ok = resultLine && std::strcmp(out.result.CStr(), "Ok") == 0;
  return out;
}

void ReadServerList(const char* reply, GrowArray<ServerListEntry>& list) {
  list.Free();
  if (!reply) return;
  i32 lines = 1;
  for (const char* p = std::strstr(reply, "\r\n"); p; p = std::strstr(p + 2, "\r\n")) ++lines;
  list.SetCapacity(std::clamp(lines - kFirstServerLine, 0, kMaxMasterServers), false);

  i32 index = 0;
  for (const char* line = reply; line && list.m_count < kMaxMasterServers; ++index) {
    const char* next = std::strstr(line, "\r\n");
    const size_t length = next ? static_cast<size_t>(next - line) : std::strlen(line);
    if (index >= kFirstServerLine) {
      Field fields[kListFieldCount];
      i32 count = 0;
      const char* field = line;
      const char* lineEnd = line + length;
      // Every field is counted: a line with more than the nine is not one
      // of the master's.
      for (bool more = true; more; ++count) {
        const void* comma = std::memchr(field, ',', static_cast<size_t>(lineEnd - field));
        const char* fieldEnd = comma ? static_cast<const char*>(comma) : lineEnd;
        if (count < kListFieldCount) fields[count] = {field, static_cast<size_t>(fieldEnd - field)};
        more = comma != nullptr;
        field = fieldEnd + 1;
      }
      if (count == kListFieldCount) {
        ServerListEntry entry;
        entry.port = ReadInt(fields[7].start, fields[7].length);
        if (entry.port >= 1 && entry.port <= 65535) {
          entry.name.Assign(fields[0].start, static_cast<u32>(fields[0].length));
          entry.field1 = ReadInt(fields[1].start, fields[1].length);
          // A game holds no more players than its setting allows.
          entry.maxPlayers = std::clamp(ReadInt(fields[2].start, fields[2].length), 0, GameSettings::kMaxPlayersLimit);
          entry.curPlayers = std::clamp(ReadInt(fields[3].start, fields[3].length), 0, entry.maxPlayers);
          entry.field4 = ReadInt(fields[4].start, fields[4].length);
          entry.field5 = ReadInt(fields[5].start, fields[5].length);
          entry.hostAddress.Assign(fields[6].start, static_cast<u32>(fields[6].length));
          entry.state = ReadInt(fields[8].start, fields[8].length);
          list.Add(entry);
        }
      }
    }
    line = next ? next + 2 : nullptr;
  }
}
