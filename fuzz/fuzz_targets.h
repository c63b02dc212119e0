// The fuzz targets: one entry function per reader of outside bytes, each
// with a seed corpus generated here rather than stored as binary files.
//
// The same entry functions run twice: under libFuzzer (clang, `make fuzz`,
// one program per target built from fuzz_main.cpp) and, over every seed, as
// ordinary tests in the sanitizer build (tests/fuzz). An entry function
// returns 0 and must never crash, leak, hang or allocate beyond the
// readers' caps, whatever the bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

using FuzzBytes = std::vector<u8>;

int FuzzBmp(const u8* data, size_t size);
int FuzzTga(const u8* data, size_t size);
int FuzzJpeg(const u8* data, size_t size);
int FuzzPakDirectory(const u8* data, size_t size);
int FuzzTextTable(const u8* data, size_t size);
int FuzzKeyValue(const u8* data, size_t size);
int FuzzPacket(const u8* data, size_t size);
int FuzzLand(const u8* data, size_t size);
int FuzzMasterReply(const u8* data, size_t size);
int FuzzSettingsFile(const u8* data, size_t size);
int FuzzControlsFile(const u8* data, size_t size);

// Seeds of the game's file targets (game_targets.cpp): files the game writes,
// then damaged ones.
std::vector<FuzzBytes> SettingsSeeds();
std::vector<FuzzBytes> ControlsSeeds();
int FuzzWeaponTable(const u8* data, size_t size);

struct FuzzTarget {
  const char* name;
  int (*entry)(const u8* data, size_t size);
  std::vector<FuzzBytes> (*seeds)();
};

// Valid packets of every id (fuzz/packet_target.cpp).
std::vector<FuzzBytes> PacketSeeds();

// Replies of the master server (fuzz/master_reply_target.cpp).
std::vector<FuzzBytes> MasterReplySeeds();

// Headless battles driven by commands from every source (fuzz/battle_command_target.cpp).
int FuzzBattleCommands(const u8* data, size_t size);
std::vector<FuzzBytes> BattleCommandSeeds();

// Font strips and the text drawn with them (fuzz/font_target.cpp).
int FuzzFontStrip(const u8* data, size_t size);

// Every target, in a fixed order.
const std::vector<FuzzTarget>& FuzzTargets();
