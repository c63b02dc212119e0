// System error texts for the last-error codes the layer sets, the way the
// handheld's FormatMessage gives them (with a trailing "\r\n"). A module
// that failed to load also names the loader's own reason.
#pragma once

#include <cstdarg>

#include "platform/types.h"

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

// Only FORMAT_MESSAGE_FROM_SYSTEM is supported. With ALLOCATE_BUFFER the
// buffer argument is a wchar_t** that receives a LocalAlloc'd text (free it
// with LocalFree); otherwise the text is cut to size - 1 characters. Returns
// the characters stored, 0 for an unknown code (ERROR_MR_MID_NOT_FOUND).
extern "C" DWORD FormatMessageW(DWORD flags, const void* source, DWORD messageId, DWORD languageId, wchar_t* buffer,
                                DWORD size, va_list* arguments);
extern "C" HLOCAL LocalAlloc(UINT flags, size_t bytes);
extern "C" HLOCAL LocalFree(HLOCAL memory);
