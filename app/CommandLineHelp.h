#pragma once
// The informational command lines, --help (or -h) and --version. They are answered
// before the application object exists, so they need no display, open no window
// and connect to nothing.

#include <cstdio>

// The usage text of --help, in Spanish.
const char* usageText();

// "contabiliza-contado VERSION", the version being the build's project version.
const char* versionLine();

// Prints the answer to --help or --version and returns the exit status: 0 when it
// was written, 2 when it could not be.
int printAnswer(const char* text, std::FILE* out = stdout);
