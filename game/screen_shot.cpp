/*
 * Finds the first free shot number by asking the probe, claims that name with an exclusive empty
 * file, writes the JPEG to a .tmp name and moves it over the claim. SaveScreenShot does the file
 * work and reports a result and path; TakeScreenShot turns a failure into log and message text.
 */
#include "game/screen_shot.h"

#include <cstdio>

#include "engine/base/program_paths.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/surface.h"
#include "game/game_services.h"
#include "platform/files.h"
#include "platform/last_error.h"

namespace {

bool FormatPath(char* out, const char* folder, i32 number, const char* extension) {
  const int length = std::snprintf(out, MAX_PATH, "%sshot%04d%s", folder, static_cast<int>(number), extension);
  // False on an encoding error or when the path and its terminator would not fit MAX_PATH, which
  // snprintf would have cut short.
  return length > 0 && length < static_cast<int>(MAX_PATH);
}

const char* DescribeFailure(ScreenShotResult result) {
  switch (result) {
    case ScreenShotResult::NoFreeName:
      return "every name from shot0000.jpg to shot9999.jpg is taken";
    case ScreenShotResult::CreateFailed:
      return "the folder cannot be written to";
    case ScreenShotResult::WriteFailed:
      return "the disk is full or the folder cannot be written to";
    case ScreenShotResult::Saved:
      break;
  }
  return "";
}

}  // namespace

ScreenShotOutcome SaveScreenShot(const char* folder, const Surface& screen, FileProbe exists) {
  ScreenShotOutcome outcome;
  // Without a folder or a probe the outcome stays NoFreeName with an empty path.
  if (!folder || !exists) return outcome;
  wchar_t wideFinal[MAX_PATH];
  wchar_t wideTemp[MAX_PATH];
  char temp[MAX_PATH];
  for (i32 number = 0; number < kScreenShotNumbers; ++number) {
    if (!FormatPath(outcome.path, folder, number, ".jpg")) {
      outcome.result = ScreenShotResult::CreateFailed;
      return outcome;
    }
    if (exists(outcome.path)) continue;
    MultiByteToWideBuffer(wideFinal, outcome.path, MAX_PATH, 0);
    // CREATE_NEW fails when anything already has the name, so only one creator can hold a number.
    HANDLE claim = CreateFileW(wideFinal, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (claim == INVALID_HANDLE_VALUE) {
      // Someone took the name since the probe: the next number.
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      outcome.result = ScreenShotResult::CreateFailed;
      return outcome;
    }
    // The empty file alone holds the number until the move.
    CloseHandle(claim);

    // The .tmp name is as long as the .jpg one, so it fits whenever that did; the result is not
    // checked.
    FormatPath(temp, folder, number, ".tmp");
    MultiByteToWideBuffer(wideTemp, temp, MAX_PATH, 0);
    const HRESULT saved = SaveJpegFile(temp, screen.pixels, screen.width, screen.height, kScreenShotQuality);
    // REPLACE_EXISTING is needed because the claimed empty file already sits at the final name.
    if (FAILED(saved) || !MoveFileExW(wideTemp, wideFinal, MOVEFILE_REPLACE_EXISTING)) {
      DeleteFileW(wideTemp);
      DeleteFileW(wideFinal);
      outcome.result = ScreenShotResult::WriteFailed;
      return outcome;
    }
    outcome.result = ScreenShotResult::Saved;
    return outcome;
  }
  outcome.result = ScreenShotResult::NoFreeName;
  outcome.path[0] = 0;
  return outcome;
}

void TakeScreenShot(const Surface& screen, const char* folder, GameServices& game) {
  const ScreenShotOutcome outcome = SaveScreenShot(folder, screen, &FileExists);
  if (outcome.result == ScreenShotResult::Saved) {
    game.DebugLog("Saved screen shot %s.\n", outcome.path);
    return;
  }
  game.DebugLog("Screen shot not saved: %s.\n", DescribeFailure(outcome.result));
  game.AddMessage("Screen shot not saved: %s.", DescribeFailure(outcome.result));
}
