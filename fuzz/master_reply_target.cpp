// Fuzz entry for the master server's replies: any bytes (up to the client's
// cap) read for Result and Message and as a List. Success needs the result
// under the header line; every entry read must have a port of 1-65535 and
// player counts a game can hold, and the list must stay within its cap.
#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/game_settings.h"

#include "fuzz/fuzz_targets.h"
#include "net/master_reply.h"

int FuzzMasterReply(const u8* data, size_t size) {
  if (size > kMaxMasterReplyBytes) size = kMaxMasterReplyBytes;
  // The client reads the reply as text: its bytes up to the first NUL.
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const MasterReply result = ReadMasterReply(reply.c_str());
  if (result.ok && result.result.Length() != 2) std::abort();
  if (result.ok && std::strncmp(reply.c_str(), "Result\r\nResult=", 15) != 0) std::abort();
  if (result.message.Length() > size) std::abort();
  GrowArray<ServerListEntry> list;
  ReadServerList(reply.c_str(), list);
  if (list.m_count > kMaxMasterServers) std::abort();
  for (i32 i = 0; i < list.m_count; ++i) {
    const ServerListEntry& e = list.m_data[i];
    if (e.port < 1 || e.port > 65535) std::abort();
    if (e.maxPlayers < 0 || e.maxPlayers > GameSettings::kMaxPlayersLimit) std::abort();
    if (e.curPlayers < 0 || e.curPlayers > e.maxPlayers) std::abort();
    if (e.name.Length() > size || e.hostAddress.Length() > size) std::abort();
  }
  return 0;
}

std::vector<FuzzBytes> MasterReplySeeds() {
  auto text = [](const std::string& s) { return FuzzBytes(s.begin(), s.end()); };
  return {
      text("Result\r\nResult=Ok\r\nMessage=2 servers\r\n"
           "Maxs Server,2,8,1,1,2,127.0.0.1,24400,12\r\n"
           "Ann's game,2,4,4,2,3,10.0.0.7,25000,15,extra\r\n"),
      text("Result\r\nResult=Fail\r\nMessage=Bad port.\r\n"),
      text("Result\nResult= \tOk\nMessage=lf only\n"),
      text("Result=Ok\r\nMessage=no header\r\n"),
      text("Result\r\nMessage=m\r\nResult=Ok\r\n"),
      text("Result\r\nResult=Ok\r\nMessage=counts\r\nbig,1,2147483647,2147483647,4,5,h,24400,12\r\n"
           "low,1,-3,-2147483648,4,5,h,24400,12\r\nover,1,8,9,4,5,h,24400,12\r\n"),
      text("Result\r\nResult=Ok\r\nMessage=\r\nx,1,2,3,4,5,h,0,12\r\ny,1,2,3,4,5,h,99999999999,12\r\nshort,1,2\r\n"),
  };
}
