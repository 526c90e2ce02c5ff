// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Puts every process-wide value back as a fresh process has it: empty catalogue
/// and meal, default working entries and balance reference, choosing mode, no purge
/// to undo, a step of 5 g, kJ, shares by energy, French.
void ResetProgramState();
