// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The toolkit, GTK and the C library speak the user's language in their own texts
// (the file and print dialogs, the buttons of the print preview): the C library's
// character and message categories come from the environment (LC_ALL, LC_CTYPE /
// LC_MESSAGES, LANG), and the toolkit's catalogue is loaded for the language the
// environment names (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). The categories that format
// numbers stay "C", whatever the environment says: the program writes and reads its
// numbers with a decimal point. When the user's locale is plain C or not installed,
// characters still follow UTF-8 (C.UTF-8) and the C library speaks English.
//
// The program's own texts do not depend on this: they follow its dictionary, the
// start-up language and the language menu, its messages about files and their
// buttons included.
//
// It comes in two halves, for a start-up that shows its window before it loads the
// toolkit's catalogue (loading it costs as much as a fifth of the start).

/// The C library's categories from the environment; before any window. Calling again
/// reads the environment afresh.
void UseUserLocaleCategories();
/// The toolkit's catalogue, which must be there before the toolkit writes a text of
/// its own (a message, a stock label). Does nothing when a catalogue is loaded
/// already.
void LoadToolkitTextsOnce();
