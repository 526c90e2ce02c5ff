#pragma once

/// Thousandths of a client extent, as positions and as sizes. The two round
/// differently and each keeps its own formula: for an extent of 72, 375 thousandths
/// give a position of 27 but a size of 26.
int PerMillePosition(int clientExtent, int perMille);
int PerMilleExtent(int clientExtent, int perMille);
