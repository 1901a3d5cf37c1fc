#pragma once
// The accounting suite's machine-wide settings, kept by the suite's installer and
// never written by this program: on Linux Tandeo/QuelmarERP2026.conf in the first
// folder of XDG_CONFIG_DIRS (/etc/xdg when unset). Read afresh at every use.

#include <QSettings>

#include <memory>

// The settings file alone: no value is taken from a later folder of
// XDG_CONFIG_DIRS or from a "Tandeo.conf" beside it.
std::unique_ptr<QSettings> openSuiteSettings();

// CifradoOpcional=true (in any case) beside Directorio: the administrator lets the
// program connect to a server that cannot give wire encryption and the Srp login.
// Anything else, a missing file included, keeps them required.
bool wireSecurityOptional();
