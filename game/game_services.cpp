/*
 * Each variadic front end packs its arguments into a va_list and hands them to the matching
 * virtual writer that the game object implements.
 */
#include "game/game_services.h"

void GameServices::DebugLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLog(format, args);
  va_end(args);
}

HRESULT GameServices::ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const HRESULT hr = WriteError(format, args);
  va_end(args);
  return hr;
}

void GameServices::AddMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteMessage(format, args);
  va_end(args);
}
