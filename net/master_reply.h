// Reading the master server's replies: text with CR LF line ends,
//
//   Result
//   Result=Ok
//   Message=<free text>
//   <name>,<f1>,<max>,<current>,<f4>,<f5>,<host address>,<port>,<state>   (List; one per server)
//
// Everything here is outside input: the reply is capped before it arrives
// (kMaxMasterReplyBytes), the list is capped at kMaxMasterServers entries,
// numbers out of range are clamped (player counts to what a game can
// hold), and lines the reader does not understand are skipped.
#pragma once

#include <cstddef>

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "game/server_list.h"
#include "platform/types.h"

constexpr size_t kMaxMasterReplyBytes = 64 * 1024;
constexpr i32 kMaxMasterServers = 1024;

// One key of a reply: the first occurrence of `section`; from one character
// past its end, the key; from one character past the key's first character,
// the "="; the blanks and tabs after it skipped; the value runs to the next
// CR, else the next LF, else the end. The value's length, or 0 with an
// empty value when a piece is missing.
i32 ReplyValue(const char* reply, const char* section, const char* key, String& value);

// Result and Message of a reply (section "Result"); ok when Result is "Ok"
// and stands on the reply's second line, under the header line.
struct MasterReply {
  bool ok = false;
  String result;
  String message;
};
MasterReply ReadMasterReply(const char* reply);

// The servers of a List reply: the text split into lines at CR LF, and
// every line from the fourth on with exactly 9 comma-separated fields (a
// port of 1-65535) an entry, its players held to 0 .. its most, its most to
// the "Max Players" setting's range. `list` is replaced whole.
void ReadServerList(const char* reply, GrowArray<ServerListEntry>& list);
