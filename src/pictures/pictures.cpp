#include "pictures/pictures.h"

// Placeholder until the real pictures are drawn.
namespace
{
const char* const kPlaceholder[] = {
    "16 16 2 1", ". c #FFFF00", "# c #000000",
    "################", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", "#..............#",
    "#..............#", "#..............#", "#..............#", "################",
};
} // namespace

namespace pictures
{
const char* const* AppIcon() { return kPlaceholder; }
const char* const* OpenTool() { return kPlaceholder; }
const char* const* SaveTool() { return kPlaceholder; }
const char* const* PrintTool() { return kPlaceholder; }
const char* const* MealBalanceTool() { return kPlaceholder; }
const char* const* CatalogueTool() { return kPlaceholder; }
const char* const* FrenchFlag() { return kPlaceholder; }
const char* const* EnglishFlag() { return kPlaceholder; }
const char* const* SpanishFlag() { return kPlaceholder; }
const char* const* HelpTool() { return kPlaceholder; }
const char* const* QuitTool() { return kPlaceholder; }
} // namespace pictures
