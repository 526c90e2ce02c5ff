// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The built-in XPM pictures.
namespace pictures
{
const char* const* AppIcon();        ///< 16x16: a plate between a fork and a knife
const char* const* OpenTool();       ///< 16x16: a yellow folder
const char* const* SaveTool();       ///< 16x16: a yellow folder with a downward arrow
const char* const* PrintTool();      ///< 16x14: a printer with a sheet of paper on yellow
const char* const* MealBalanceTool();///< 16x16: a pair of scales on pale yellow
const char* const* CatalogueTool();  ///< 16x16: a closed dark red book on pale yellow
const char* const* FrenchFlag();     ///< 16x16
const char* const* EnglishFlag();    ///< 16x16: stars and stripes
const char* const* SpanishFlag();    ///< 16x16
const char* const* HelpTool();       ///< 16x16: a yellow question mark on grey
const char* const* QuitTool();       ///< 16x16: green emergency-exit sign
const char* const* AboutPicture();   ///< 100x96
} // namespace pictures
