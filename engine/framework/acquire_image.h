// Acquiring an image that the game cannot go on without: a failure becomes
// the error that ends the game (error_report.h). An image cache that ran out
// of memory gives the numbered out-of-memory message; any other failure
// names the image by its file name, without folder and extension. The game
// object's AcquireImage hands its application, log, logging switch, the image
// cache and the path of data.pak to this one.
#pragma once

#include "platform/types.h"

class Application;
class LogFile;
class ResourceCache;
class Surface;

// True with the image in *image; false for a null name (nothing reported) or
// after reporting the failure. Callers that cannot go on set their quit flag.
bool AcquireImage(Application& app, LogFile& log, bool logOn, ResourceCache& cache, const char* pakPath,
                  const char* name, Surface** image);
