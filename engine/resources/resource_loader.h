// ResourceLoader: every data file of the game (images, sounds, fonts, text
// tables) is read by name through Load, from data.pak or from loose files in
// the program's folder, into one shared buffer that the loader owns.
//
// The pointer Load hands out points into that buffer and is valid only until
// the next load: callers decode or copy at once. The buffer starts at
// g_loadBufferInitialSize bytes, grows to the largest resource loaded so far
// and never shrinks. A miss is retried three times after 10, 20 and 30 ms, so
// a name no source has costs 60 ms: every name the game asks for belongs in
// data.pak. Loads are serialised by g_loadLock, held for the whole load; a
// cache takes its own lock before this one, never after.
//
// Names are Windows-style relative paths ("sound\click.wav"): data.pak keys
// keep the '\' and match case-sensitively; a loose file is looked for as the
// program's folder plus the name. Loose-file names must be the game's own
// fixed texts, never text from a table, a peer or a server.
#pragma once

#include "engine/resources/pak_archive.h"
#include "platform/types.h"

// g_loaderstatus: the last pak-source load.
constexpr i32 kLoadRead = 0;
constexpr i32 kLoadNoPakPath = -1;
constexpr i32 kLoadPakNotOpen = -2;  // the archive is not open and cannot be opened
constexpr i32 kLoadNotInPak = -3;
constexpr i32 kLoadBufferTooSmall = -4;
constexpr i32 kLoadSeekFailed = -5;
constexpr i32 kLoadShortRead = -6;  // the file ended inside the member

class ResourceLoader {
 public:
  // Reads `name` into the shared buffer: 0 with the data and size out;
  // E_INVALIDARG, E_FAIL (in no source) or E_OUTOFMEMORY (the buffer cannot
  // grow to the resource; the next load starts again from a fresh buffer).
  static HRESULT Load(const char* name, const char* pakPath, u8** data, u32* size);

  // The source switches; each returns its old value. All are off at start.
  static u8 EnablePakSource(u8 on);
  static u8 EnableLooseFileSource(u8 on);

  // Releases the shared buffer (the next load allocates it afresh).
  static void FreeBuffer();
  // The size the buffer is first allocated with.
  static void SetInitialBufferSize(u32 bytes);
  // The buffer's current size in bytes (0 before the first load).
  static u32 BufferSize();
};

extern i32 g_loaderstatus;
// The platform error of the last failed loose-file open or read.
extern u32 g_lastFileError;
// The archive, opened by the first load that reaches the pak source and
// kept open for the rest of the program.
extern PakArchive g_pakArchive;
