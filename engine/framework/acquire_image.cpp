/*
 * Asks the resource cache for a named image and turns any failure into the game-ending error
 * report, telling out-of-memory apart from every other failure.
 */
#include "engine/framework/acquire_image.h"

#include "engine/base/program_paths.h"
#include "engine/base/string.h"
#include "engine/framework/error_report.h"
#include "engine/resources/resource_cache.h"

bool AcquireImage(Application& app, LogFile& log, bool logOn, ResourceCache& cache, const char* pakPath,
                  const char* name, Surface** image) {
  if (!name) return false;
  void* handle = nullptr;
  const HRESULT hr = cache.Acquire(String(name), &handle, pakPath);
  // The handle is handed out before the result is checked, so the caller receives it even on
  // failure (null unless the cache set it).
  if (image) *image = static_cast<Surface*>(handle);
  if (SUCCEEDED(hr)) return true;
  // E_OUTOFMEMORY is the one code told apart; every other failing HRESULT reports the image's bare
  // file name.
  if (hr == E_OUTOFMEMORY) {
    ReportError(app, log, logOn, kOutOfMemoryFormat, static_cast<int>(OomImage));
  } else {
    char fileName[kFileNameMax];
    FileNameOfPath(name, fileName);
    StripExtension(fileName);
    StripLeadingSlash(fileName);
    ReportError(app, log, logOn, "Failed to acquire resource %s.", fileName);
  }
  return false;
}
