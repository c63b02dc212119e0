// The one guard around every call into the audio backend.
//
// A fault inside the audio library must end only that call: the sound code
// goes on with its next step as if the call had returned nothing useful.
// Here a "fault" is any C++ exception the backend lets out (an allocation
// that fails inside a decoder, a test backend that throws). Hardware faults
// (a bad pointer inside a library) are not caught: continuing after one is
// not safe on this system.
//
//   m_channel = GuardedAudioCall([&] { return Audio().FSOUND_PlaySound(-1, s); }, m_channel);
//
// keeps the old channel when the call faults, which is the rule for fields a
// faulting call would have set.
#pragma once

#include <type_traits>
#include <utility>

namespace plat {

// Runs call(); returns its result, or didNothing when it threw.
template <typename Call, typename Result>
Result GuardedAudioCall(Call&& call, Result didNothing) noexcept {
  try {
    return static_cast<Result>(std::forward<Call>(call)());
  } catch (...) {
    return didNothing;
  }
}

// Runs a call whose result is not needed; false when it threw.
template <typename Call>
bool GuardedAudioCall(Call&& call) noexcept {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace plat
