// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictures.h"

// The pictures live in XPM files of their own so that image editors can open them.
#include "pictures/about_picture.xpm"
#include "pictures/app_icon.xpm"
#include "pictures/catalogue_tool.xpm"
#include "pictures/english_flag.xpm"
#include "pictures/french_flag.xpm"
#include "pictures/help_tool.xpm"
#include "pictures/meal_balance_tool.xpm"
#include "pictures/open_tool.xpm"
#include "pictures/print_tool.xpm"
#include "pictures/quit_tool.xpm"
#include "pictures/save_tool.xpm"
#include "pictures/spanish_flag.xpm"

namespace pictures
{
// Hands out the built-in pictures through one plain accessor each. XPM files are C source, so
// including them above compiles their arrays into this translation unit, and callers need only the
// header. Each function returns a pointer to the array itself, not a copy: it stays valid as long
// as the program runs, and the caller must neither free it nor write through it.
const char* const* AppIcon() { return app_icon_xpm; }
const char* const* OpenTool() { return open_tool_xpm; }
const char* const* SaveTool() { return save_tool_xpm; }
const char* const* PrintTool() { return print_tool_xpm; }
const char* const* MealBalanceTool() { return meal_balance_tool_xpm; }
const char* const* CatalogueTool() { return catalogue_tool_xpm; }
const char* const* FrenchFlag() { return french_flag_xpm; }
const char* const* EnglishFlag() { return english_flag_xpm; }
const char* const* SpanishFlag() { return spanish_flag_xpm; }
const char* const* HelpTool() { return help_tool_xpm; }
const char* const* QuitTool() { return quit_tool_xpm; }
const char* const* AboutPicture() { return about_picture_xpm; }
} // namespace pictures
