// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class wxWindow;

/// Relabels a window and everything below it into the current language: each shown
/// title, label and tool tip is mapped back to its French text and translated again.
/// Text entries keep what is typed in them.
void RelabelWindowTree(wxWindow* window);
