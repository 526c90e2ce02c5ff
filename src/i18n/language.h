// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Sets the current language from LANG: "en..." English, "es..." Spanish; any other
/// value, or none, leaves it as it is. Case-sensitive, as the variable is written.
void LanguageFromEnvironment();
