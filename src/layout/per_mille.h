// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Thousandths of a client extent, as positions and as sizes. The two round
/// differently and each keeps its own formula: for an extent of 72, 375 thousandths
/// give a position of 27 but a size of 26.
int PerMillePosition(int clientExtent, int perMille);
int PerMilleExtent(int clientExtent, int perMille);

/// The smallest client extent at which a control placed perMille thousandths from
/// the start (as PerMillePosition places it) still has extent pixels of room before
/// the end. 0 for an extent of 0 or less; INT_MAX from 1000 thousandths on, where
/// no client is wide enough.
int ClientExtentToShow(int perMille, int extent);

/// An energy as a gauge position in [0, range]: truncated toward zero like the
/// integer conversion it replaces, but defined for any float (NaN gives 0, values
/// beyond the range give the range).
int GaugeValue(float energy, int range);
