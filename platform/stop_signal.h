// Stopping the program from outside: SIGTERM and SIGINT (a desktop's "end
// this program", a terminal's Ctrl+C, a service manager).
//
// The handlers only note the request. The windowing turns it into WM_CLOSE
// for the program's window (PeekMessageW, MsgWaitForMultipleObjectsEx), so
// the program ends through its own quit path like a closed window does; a
// program that has no window yet is expected to ask StopRequested before it
// starts anything it would have to undo. SDL, started later, leaves handlers
// it finds installed alone.
#pragma once

namespace plat {

// Installs the handlers and unblocks both signals (a start may inherit them
// blocked, which would make the program deaf to them). The program's entry
// point calls this before anything else, so that no moment of its run is
// left to the signals' default, which ends the process on the spot.
void CatchStopSignals();

// Whether a stop was asked for since the start.
bool StopRequested();

// Tests: the request as a signal makes it, and its end.
void RequestStop();
void ClearStopRequest();

}  // namespace plat
