// Reading the master server's replies: one key, Result and Message, and the
// server lines of a List reply.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/master_reply.h"

namespace {

// The reader looks for "=" from one character past the key's first
// character. Read from one past the key's end instead, "Result=Ok" would
// skip its own "=" and take the next one's value: the first rows tell the
// two readings apart.
TEST(ReplyValue, ReadsOneKeyAfterTheSectionWord) {
  const struct {
    const char* reply;
    const char* key;
    const char* value;
  } cases[] = {
      {"Result\r\nResult=Ok\r\nMessage=hi\r\n", "Result", "Ok"},
      {"Result\r\nResult=Ok\r\nMessage=hi\r\n", "Message", "hi"},
      {"Result\r\nResult=Ok\r\nMessage=a=b\r\n", "Message", "a=b"},
      // Blanks and tabs after "=" are skipped, those inside kept.
      {"Result\r\nResult= \t Ok\r\nMessage=\t two words \r\n", "Result", "Ok"},
      {"Result\r\nResult= \t Ok\r\nMessage=\t two words \r\n", "Message", "two words "},
      // LF-only line ends, and none at all.
      {"Result\nResult=Ok\nMessage=lf\n", "Result", "Ok"},
      {"Result\nResult=Ok\nMessage=lf", "Message", "lf"},
      // The value runs to the next CR wherever it is, else the next LF.
      {"Result\nResult=Ok\nMessage=one\ntwo\r\n", "Message", "one\ntwo"},
      // Without the header line the key is searched after "Result=": not found.
      {"Result=Ok\r\nMessage=hi\r\n", "Result", ""},
      // A key without "=" after it, an empty value, a missing section, the
      // section word at the very end.
      {"Result\r\nResult\r\n", "Result", ""},
      {"Result\r\nResult=\r\nMessage=\r\n", "Message", ""},
      {"Nothing here\r\n", "Result", ""},
      {"Result", "Result", ""},
      {"", "Result", ""},
  };
  for (const auto& c : cases) {
    String value("stale");
    const i32 length = ReplyValue(c.reply, "Result", c.key, value);
    EXPECT_STREQ(value.CStr(), c.value) << c.reply;
    EXPECT_EQ(length, static_cast<i32>(std::strlen(c.value))) << c.reply;
  }
}

TEST(ReadMasterReply, OnlyResultOkIsSuccess) {
  const struct {
    const char* reply;
    bool ok;
    const char* message;
  } cases[] = {
      {"Result\r\nResult=Ok\r\nMessage=3 servers\r\n", true, "3 servers"},
      {"Result\r\nResult=Fail\r\nMessage=Bad port.\r\n", false, "Bad port."},
      {"Result\r\nResult=ok\r\nMessage=\r\n", false, ""},
      {"Result\r\nResult=Okay\r\nMessage=\r\n", false, ""},
      {"Result=Ok\r\nMessage=no header\r\n", false, "no header"},
      // A "Result=Ok" anywhere but under the header is not the result.
      {"Result\r\nMessage=Result=Ok\r\n", false, "Result=Ok"},
      {"Result\r\nMessage=m\r\nResult=Ok\r\n", false, "m"},
      {"Result\r\n\r\nResult=Ok\r\nMessage=m\r\n", false, "m"},
      {"<html>500</html>", false, ""},
      {"Result\r\nResult=Ok\r\nMessage=%n%s%x\r\n", true, "%n%s%x"},
  };
  for (const auto& c : cases) {
    const MasterReply r = ReadMasterReply(c.reply);
    EXPECT_EQ(r.ok, c.ok) << c.reply;
    EXPECT_STREQ(r.message.CStr(), c.message) << c.reply;
  }
}

TEST(ReadServerList, TakesLinesFromTheFourthWithNineFieldsAndAValidPort) {
  const std::string head = "Result\r\nResult=Ok\r\nMessage=n\r\n";
  const std::string reply = head +
                            "Maxs Server,1,8,3,4,5,127.0.0.1,24400,12\r\n"  // read
                            "eight,1,8,3,4,5,10.0.0.1,24400\r\n"            // 8 fields: skipped
                            "ten,9,4,4,7,6,host.lan,25000,15,extra\r\n"     // 10 fields: skipped
                            "nine,9,4,4,7,6,host.lan,25000,15\r\n"
                            "port0,1,8,3,4,5,h,0,12\r\n"                    // ports outside 1-65535
                            "port65536,1,8,3,4,5,h,65536,12\r\n"
                            "negative,1,8,3,4,5,h,-24400,12\r\n"
                            "huge,1,8,3,4,5,h,99999999999999999999,12\r\n"
                            "junk,x,y,z,,, h ,65535,\r\n"  // not numbers: 0; the address as it stands
                            ",,,,,,,1,\r\n"                // every field empty but the port
                            "\r\n";
  GrowArray<ServerListEntry> list;
  ReadServerList(reply.c_str(), list);
  ASSERT_EQ(list.m_count, 4);
  const ServerListEntry& a = list.m_data[0];
  EXPECT_STREQ(a.name.CStr(), "Maxs Server");
  EXPECT_EQ(a.field1, 1);
  EXPECT_EQ(a.maxPlayers, 8);
  EXPECT_EQ(a.curPlayers, 3);
  EXPECT_EQ(a.field4, 4);
  EXPECT_EQ(a.field5, 5);
  EXPECT_STREQ(a.hostAddress.CStr(), "127.0.0.1");
  EXPECT_EQ(a.port, 24400);
  EXPECT_EQ(a.state, 12);
  const ServerListEntry& b = list.m_data[1];
  EXPECT_STREQ(b.name.CStr(), "nine");
  EXPECT_STREQ(b.hostAddress.CStr(), "host.lan");
  EXPECT_EQ(b.port, 25000);
  EXPECT_EQ(b.state, 15);
  const ServerListEntry& c = list.m_data[2];
  EXPECT_STREQ(c.name.CStr(), "junk");
  EXPECT_EQ(c.maxPlayers, 0);
  EXPECT_STREQ(c.hostAddress.CStr(), " h ");
  EXPECT_EQ(c.port, 65535);
  EXPECT_EQ(c.state, 0);
  EXPECT_STREQ(list.m_data[3].name.CStr(), "");
}

// Player counts stay within what a game can hold: its most within the
// "Max Players" setting's range, its players within its most.
TEST(ReadServerList, HoldsPlayerCountsToWhatAGameCanHold) {
  const struct {
    const char* counts;  // fields 2 and 3: most, current
    i32 maxPlayers, curPlayers;
  } cases[] = {
      {"8,3", 8, 3},           {"16,16", 16, 16},     {"17,2", 16, 2},  {"2147483647,2147483647", 16, 16},
      {"8,9", 8, 8},           {"-1,0", 0, 0},        {"8,-5", 8, 0},   {"-2147483648,3", 0, 0},
  };
  for (const auto& c : cases) {
    const std::string reply =
        std::string("Result\r\nResult=Ok\r\nMessage=n\r\ns,1,") + c.counts + ",4,5,h,24400,12\r\n";
    GrowArray<ServerListEntry> list;
    ReadServerList(reply.c_str(), list);
    ASSERT_EQ(list.m_count, 1) << c.counts;
    EXPECT_EQ(list.m_data[0].maxPlayers, c.maxPlayers) << c.counts;
    EXPECT_EQ(list.m_data[0].curPlayers, c.curPlayers) << c.counts;
  }
}

TEST(ReadServerList, ReadsNothingFromTheFirstThreeLinesOrFromLfOnlyReplies) {
  const char* cases[] = {
      "a,1,2,3,4,5,h,24400,12\r\nb,1,2,3,4,5,h,24400,12\r\nc,1,2,3,4,5,h,24400,12\r\n",
      "Result\nResult=Ok\nMessage=\na,1,2,3,4,5,h,24400,12\nb,1,2,3,4,5,h,24400,12\n",
      "",
  };
  for (const char* reply : cases) {
    GrowArray<ServerListEntry> list;
    list.Add(ServerListEntry{});
    ReadServerList(reply, list);
    EXPECT_EQ(list.m_count, 0) << reply;
  }
}

TEST(ReadServerList, KeepsAtMostTheCapOfEntries) {
  std::string reply = "Result\r\nResult=Ok\r\nMessage=many\r\n";
  for (int i = 0; i < kMaxMasterServers + 50; ++i) reply += "s" + std::to_string(i) + ",1,8,1,1,1,h,24400,12\r\n";
  GrowArray<ServerListEntry> list;
  ReadServerList(reply.c_str(), list);
  ASSERT_EQ(list.m_count, kMaxMasterServers);
  EXPECT_STREQ(list.m_data[kMaxMasterServers - 1].name.CStr(), ("s" + std::to_string(kMaxMasterServers - 1)).c_str());
}

}  // namespace
