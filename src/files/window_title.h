// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

/// The main window's title, which names the file "Enregistrer" writes: the food
/// file's name, marked with "*" while the catalogue holds changes the file lacks,
/// then the program's name ("*defaut.sapd – Sapidora"). Without a file name, the
/// program's name alone.
wxString MainWindowTitle(const wxString& foodFileName, bool catalogueUnsaved);
