#pragma once
// A run ended from outside (SIGTERM from the desktop session or `kill`, SIGHUP from a closed
// terminal, SIGINT from Ctrl+C) ends as a quit from the menu does: the event loops return, and
// what main and the program's statics hold is destroyed, the temporary folder a run keeps its
// reports in with it. A second of these signals ends the program at once, as the signal's
// default action does, also where the quit cannot come (a save waiting for a lock that another
// program holds). A signal the program was started with ignored (nohup) stays ignored. One that
// comes while the run makes its temporary folder, before the handlers are in place, waits for
// them, as its default action would leave the folder behind.

namespace calvex::widgets {

// Holds the signals back until noteTerminationSignals; before the run makes what it removes at
// its end. Needs no Qt.
void holdTerminationSignals();

// Installs the handlers, which note a signal for endOnTerminationSignals, and lets a held signal
// through; before the application object exists: a thread or a process started keeps the signals
// held that were held where it started, as would the session bus that libdbus may start with the
// application object. Needs no Qt.
void noteTerminationSignals();

// Ends the event loops on a noted signal, also one noted before; installs the handlers where
// noteTerminationSignals has not. Once, after the application object exists.
void endOnTerminationSignals();

// 128 plus the signal that asked the program to end, as a shell reports it; 0 while none did.
// A signal that came before the main event loop started (while the start message waits, say)
// has ended the loops that ran then, not the one still to come: main starts it only while this
// is 0.
int terminationStatus();

} // namespace calvex::widgets
