#pragma once
// SIGTERM, SIGINT and SIGHUP end the program at once, whatever it is waiting for:
// connecting, a lock held by another workstation, or a statement on the server;
// and so does the end of an unattended run's time limit.
//
// The user-interface thread may sit inside the database client for a long time, and
// the client installs signal handlers of its own, so the three signals are blocked
// in every thread (with the alarm that ends the time limit) and taken by one thread
// that does nothing else. It writes one line
// to standard error and ends the process with status 2 (stopped before the
// posting's result), without unwinding: whatever transaction is open is left to the
// server, which rolls it back, so nothing is half saved.

// Call first in main, before any other thread starts (threads inherit the mask).
void endOnShutdownSignals();

// Nobody watches an unattended run: it ends the same way, with its own line, once
// `seconds` have passed, whatever it is waiting for (connecting, a lock, a network
// that stopped answering, a statement). Needs endOnShutdownSignals first.
void endAfter(int seconds);
