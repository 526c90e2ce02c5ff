// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictures.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/icon.h>

#include <set>
#include <sstream>
#include <string>

namespace
{
struct PictureCase
{
    const char* name;
    const char* const* (*picture)();
    int width;
    int height;
    int colours; // 0: any number of colours will do
};

// Sizes from the tool bar table and the About window; the icon is a 57-colour image and
// the About picture a 526-colour one with two characters per pixel.
const PictureCase kPictures[] = {
    {"AppIcon", pictures::AppIcon, 16, 16, 57},
    {"OpenTool", pictures::OpenTool, 16, 16, 0},
    {"SaveTool", pictures::SaveTool, 16, 16, 0},
    {"PrintTool", pictures::PrintTool, 16, 14, 0},
    {"MealBalanceTool", pictures::MealBalanceTool, 16, 16, 0},
    {"CatalogueTool", pictures::CatalogueTool, 16, 16, 0},
    {"FrenchFlag", pictures::FrenchFlag, 16, 16, 0},
    {"EnglishFlag", pictures::EnglishFlag, 16, 16, 0},
    {"SpanishFlag", pictures::SpanishFlag, 16, 16, 0},
    {"HelpTool", pictures::HelpTool, 16, 16, 0},
    {"QuitTool", pictures::QuitTool, 16, 16, 0},
    {"AboutPicture", pictures::AboutPicture, 100, 96, 526},
};

struct XpmHeader
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
};

XpmHeader ReadHeader(const char* const* xpm)
{
    XpmHeader h;
    std::istringstream in(xpm[0]);
    in >> h.width >> h.height >> h.colours >> h.charsPerPixel;
    return h;
}
} // namespace

// The XPM data is walked by its header's counts: a row of the wrong length or a pixel
// whose key has no colour line makes the toolkit draw garbage rather than fail.
TEST(Pictures, DataMatchesItsHeader)
{
    for (const PictureCase& c : kPictures)
    {
        SCOPED_TRACE(c.name);
        const char* const* xpm = c.picture();
        const XpmHeader h = ReadHeader(xpm);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        if (c.colours != 0)
        {
            EXPECT_EQ(h.colours, c.colours);
        }
        ASSERT_GE(h.charsPerPixel, 1);

        std::set<std::string> keys;
        for (int i = 1; i <= h.colours; ++i)
            keys.insert(std::string(xpm[i], static_cast<size_t>(h.charsPerPixel)));
        EXPECT_EQ(keys.size(), static_cast<size_t>(h.colours)) << "duplicate colour keys";

        std::set<std::string> used;
        for (int y = 0; y < h.height; ++y)
        {
            const std::string row = xpm[1 + h.colours + y];
            ASSERT_EQ(row.size(), static_cast<size_t>(h.width * h.charsPerPixel)) << "row " << y;
            for (size_t x = 0; x < row.size(); x += static_cast<size_t>(h.charsPerPixel))
                used.insert(row.substr(x, static_cast<size_t>(h.charsPerPixel)));
        }
        for (const std::string& k : used)
            EXPECT_EQ(keys.count(k), 1u) << "pixel key '" << k << "' has no colour";
        if (c.colours != 0)
        {
            EXPECT_EQ(used.size(), static_cast<size_t>(c.colours)) << "every colour is drawn";
        }
    }
}

TEST(Pictures, EveryPictureLoadsAsABitmapOfItsSize)
{
    for (const PictureCase& c : kPictures)
    {
        SCOPED_TRACE(c.name);
        const wxBitmap bmp(c.picture());
        ASSERT_TRUE(bmp.IsOk());
        EXPECT_EQ(bmp.GetWidth(), c.width);
        EXPECT_EQ(bmp.GetHeight(), c.height);
    }
}

// Every window sets this picture as its icon.
TEST(Pictures, AppIconLoadsAsAnIcon)
{
    const wxIcon icon(pictures::AppIcon());
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 16);
    EXPECT_EQ(icon.GetHeight(), 16);
}
