// Building the master server's request URLs: the base address followed by
// query parameters, every value escaped byte by byte.
#pragma once

#include <cstddef>

#include "engine/base/string.h"
#include "platform/types.h"

// The protocol's fixed values.
constexpr const char* kMasterProtocolVersion = "3.0";
constexpr i32 kMasterGameId = 16;

// Copies letters a-z, A-Z and digits 0-9 and writes every other byte (the
// blank, '.', '-', '_' and '~' included) as "%" and two upper-case hex
// digits of its unsigned value. Flag bit 0 writes a blank as "+" instead.
// The output is always terminated; a buffer of 3 x length + 1 bytes holds
// every text, and a shorter one ends before the first escape that does not
// fit whole.
void PercentEscape(const char* text, char* buffer, size_t size, u32 flags);
constexpr u32 kEscapeBlankAsPlus = 1;

// Appends "?" (no "?" in the URL yet) or "&", the name, "=" and the escaped
// value (nothing after "=" for an empty or null value).
void AddQueryParam(String& url, const char* name, const char* value);
// The same with the value written "%d".
void AddQueryParamInt(String& url, const char* name, i32 value);

// "Smartphone %u.%u %u" when the platform type text is "smartphone" (any
// case), else "Pocket PC %u.%u %u", with the OS version's major, minor and
// build.
String GetPlatformString();
// "Version", "Platform" and "GameId", in that order.
void AddCommonParams(String& url);
