// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a disclaimer notice as a PNG at build time: cairo and pango only, so the build
// needs no display. Input: a UTF-8 text file whose first line is the title and whose
// following paragraphs are separated by blank lines.
// Usage: draw_notice NOTICE.txt OUT.png

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Sizes are in pixels. The width is fixed, while the height is worked out in main from the wrapped
// text.
constexpr int kWidth = 560;
constexpr int kMargin = 28;
constexpr int kBandHeight = 64;
constexpr int kIconSize = 36;
constexpr double kBorder = 3.0;

struct Notice
{
    std::string title;
    std::vector<std::string> paragraphs;
};

// Reads line by line and joins the lines of a paragraph with single spaces, so line breaks in the
// file don't show in the picture. Only a completely empty line ends a paragraph; one holding just
// spaces counts as text. Returns false when the file can't be opened, the title is empty or no
// paragraph follows.
bool ReadNotice(const char* path, Notice& notice)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    if (!std::getline(in, notice.title) || notice.title.empty())
        return false;
    std::string paragraph;
    while (std::getline(in, line))
    {
        if (line.empty())
        {
            // Leading or repeated empty lines must not add empty paragraphs.
            if (!paragraph.empty())
                notice.paragraphs.push_back(paragraph);
            paragraph.clear();
        }
        else
        {
            paragraph += paragraph.empty() ? line : " " + line;
        }
    }
    // The last paragraph may end with the file instead of an empty line.
    if (!paragraph.empty())
        notice.paragraphs.push_back(paragraph);
    return !notice.paragraphs.empty();
}

// Measuring and drawing both go through here, so they wrap alike. The caller owns the returned
// layout and releases it with g_object_unref.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const char* font, int width)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, desc);
    // The layout has taken its own copy of the description.
    pango_font_description_free(desc);
    // Pango counts in 1/1024 pixel: 504 pixels become 516096 units.
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

int LayoutHeight(PangoLayout* layout)
{
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return h;
}

// A warning sign: an amber triangle with a dark exclamation mark.
void DrawSign(cairo_t* cr, double x, double y, double size)
{
    cairo_move_to(cr, x + size / 2, y);
    cairo_line_to(cr, x + size, y + size * 0.9);
    cairo_line_to(cr, x, y + size * 0.9);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.93, 0.55);
    // Keeps the path, so that the stroke below can outline the same triangle.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.25, 0.18, 0.05);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + size / 2, y + size * 0.32);
    cairo_line_to(cr, x + size / 2, y + size * 0.58);
    cairo_stroke(cr);
    // The stroke above has cleared the path; otherwise a line would join the bar to the dot.
    cairo_arc(cr, x + size / 2, y + size * 0.74, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: draw_notice NOTICE.txt OUT.png\n");
        return 2;
    }
    Notice notice;
    if (!ReadNotice(argv[1], notice))
    {
        std::fprintf(stderr, "draw_notice: cannot read a title and a paragraph from %s\n",
                     argv[1]);
        return 1;
    }

    const int textWidth = kWidth - 2 * kMargin;
    const int paragraphGap = 10;

    // Measure first, on a scratch surface, to know the picture's height.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    int bodyHeight = 0;
    for (const std::string& p : notice.paragraphs)
    {
        // Font and width must match those of the drawing loop below, or the measured height would
        // not fit the drawn text.
        PangoLayout* layout = MakeLayout(measure, p, "Sans 12", textWidth);
        bodyHeight += LayoutHeight(layout) + paragraphGap;
        g_object_unref(layout);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    const int footerHeight = 26;
    // Two paragraphs of 40 pixels give a body of 100 and a height of 64 + 28 + 100 + 26 = 218.
    // Drawing starts at 64 + 21 = 85 and the body ends at 185, above the footer strip that begins
    // at 192.
    const int height = kBandHeight + kMargin + bodyHeight + footerHeight;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
    cairo_t* cr = cairo_create(surface);

    // Paper, then the amber band that carries the sign and the title.
    cairo_set_source_rgb(cr, 1.0, 0.985, 0.94);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, kWidth, kBandHeight);
    cairo_set_source_rgb(cr, 0.93, 0.62, 0.12);
    cairo_fill(cr);
    DrawSign(cr, kMargin - 6, (kBandHeight - kIconSize * 0.9) / 2, kIconSize);

    // The title starts at x = 70 and may be 504 - 36 - 10 = 458 wide, so it ends by 528, inside
    // the right margin at 532.
    PangoLayout* title = MakeLayout(cr, notice.title, "Sans Bold 17",
                                    textWidth - kIconSize - 10);
    cairo_set_source_rgb(cr, 0.15, 0.08, 0.0);
    cairo_move_to(cr, kMargin + kIconSize + 6, (kBandHeight - LayoutHeight(title)) / 2.0);
    pango_cairo_show_layout(cr, title);
    g_object_unref(title);

    double y = kBandHeight + kMargin * 0.75;
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.13);
    for (const std::string& p : notice.paragraphs)
    {
        PangoLayout* layout = MakeLayout(cr, p, "Sans 12", textWidth);
        cairo_move_to(cr, kMargin, y);
        pango_cairo_show_layout(cr, layout);
        y += LayoutHeight(layout) + paragraphGap;
        g_object_unref(layout);
    }

    PangoLayout* footer = MakeLayout(cr, "Sapidora", "Sans Italic 9", textWidth);
    // Alignment works within the layout's width, so the text ends at 28 + 504 = 532.
    pango_layout_set_alignment(footer, PANGO_ALIGN_RIGHT);
    cairo_set_source_rgb(cr, 0.45, 0.40, 0.32);
    cairo_move_to(cr, kMargin, height - footerHeight + 2);
    pango_cairo_show_layout(cr, footer);
    g_object_unref(footer);

    // A frame, since the splash screen shows the picture on a bare border.
    cairo_rectangle(cr, kBorder / 2, kBorder / 2, kWidth - kBorder, height - kBorder);
    cairo_set_line_width(cr, kBorder);
    cairo_set_source_rgb(cr, 0.60, 0.38, 0.05);
    cairo_stroke(cr);

    cairo_destroy(cr);
    // The surface outlives the context, which held only a reference to it. A surface that could
    // not be created also reports its error here.
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "draw_notice: cannot write %s: %s\n", argv[2],
                     cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
