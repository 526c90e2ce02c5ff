// SPDX-License-Identifier: GPL-3.0-or-later
// The triangle diagram with a meal of 1,000 foods, against the same drawing calls made
// bare (every coordinate, pen and brush worked out beforehand). The diagram's own work
// (shares, geometry, translations) should cost at most half again the bare drawing.
#include "diagram/tgraphique.h"
#include "diagram/triangle_geometry.h"
#include "../core/grid_segments.h"
#include "i18n/translation_dictionary.h"
#include "model/balance.h"
#include "model/composition.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/pen.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Times the diagram's DrawDiagram against a replay of prepared DC calls on one shared bitmap, and
// turns the ratio of their medians into the exit status. main starts the toolkit, creates the
// diagram and the surface and fills the global meal tables; both benchmarks then read these
// globals. PrepareBareDrawing does its work outside the timed loop, and MedianReporter catches the
// medians that main compares.
constexpr int kFoods = 1000;
constexpr int kSide = 600;
// Highest accepted ratio of the wall-clock medians: against 3.0 ms bare, 4.5 ms for the diagram
// still passes.
constexpr double kLimit = 1.5;

// One DC shared by both benchmarks, so that they draw on the very same surface.
struct Surface
{
    // Declared before dc, which draws on it: members are built in this order and destroyed in
    // reverse, so the bitmap outlives the DC.
    wxBitmap bitmap{kSide, kSide, 24};
    wxMemoryDC dc{bitmap};
};

Surface* g_surface = nullptr;
// Belongs to its parent frame, which deletes it; main deletes the surface itself.
Tgraphique* g_diagram = nullptr;

void ComposeMeal()
{
    FoodTable& meal = Meal();
    meal.Clear();
    for (int i = 0; i < kFoods; ++i)
    {
        // Spread over the whole triangle, every food above the 0.1 g marker threshold.
        const float carbohydrate = static_cast<float>(i % 37);
        const float protein = static_cast<float>((i * 7) % 23);
        // The + 1 keeps fat at 1 or more: food 0 has no carbohydrate and no protein, and would
        // otherwise have nothing to take shares of.
        const float fat = static_cast<float>((i * 13) % 19 + 1);
        meal.Insert(wxString::Format("Aliment %04d", i),
                    NutrientValues{i % 7, carbohydrate, protein, fat,
                                   static_cast<float>(50 + i % 100)});
    }
    MealTotal() = GroupSum(meal, 7);
    CurrentFood() = FoodEntry("Aliment 0500", 20.0f, 5.0f, 8.0f, 100.0f, 2);
    // Needs the total and the current food, so both are set before it.
    MealAtSelection() = Difference(MealTotal(), CurrentFood());
    BalanceReference() = BuiltInBalanceEntry();
}

void BM_DrawDiagram(benchmark::State& state)
{
    for (auto _ : state)
        g_diagram->DrawDiagram(g_surface->dc, 1.0f);
}

// The same DC calls in the same order as the diagram makes them, from prepared values.
struct BareDrawing
{
    struct Disc
    {
        IntRect box;
        // Points at a brush member of the same BareDrawing, which therefore has to stay at one
        // address while its discs are in use; a copy's discs would still point into the original.
        const wxBrush* brush;
    };

    wxFont font;
    wxBrush background;
    wxPen shadowPen;
    wxPen gridPen;
    wxPen markerPen;
    wxPen linePen;
    wxBrush green;
    wxBrush grey;
    wxBrush yellow;
    wxBrush black;
    wxBrush red;
    std::vector<IntSegment> shadow;
    std::vector<IntSegment> grid;
    wxString labels[3];
    std::array<IntPoint, 3> labelAt;
    std::vector<Disc> foodDiscs;
    IntSegment connection;
    std::vector<Disc> workingDiscs;
};

// Builds the object on the heap first and fills it in place, so that the brush addresses stored in
// the discs stay valid when the pointer is returned.
std::unique_ptr<BareDrawing> PrepareBareDrawing()
{
    wxDC& dc = g_surface->dc;
    auto bare = std::make_unique<BareDrawing>();
    const float u = DiagramUnit(kSide, 1.0);
    const TriangleGeometry geometry(u);
    const int radius = geometry.MarkerRadius();

    bare->font = wxFont(ScaledFontSize(kSide, kSide, dc.GetPPI().y, 1.0f), wxFONTFAMILY_DEFAULT,
                        wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    bare->background = wxBrush(wxColour(192, 192, 192));
    bare->shadowPen = wxPen(wxColour(128, 128, 128), 1);
    bare->gridPen = wxPen(*wxWHITE, 1);
    bare->markerPen = wxPen(*wxWHITE, 1);
    bare->linePen = wxPen(wxColour(128, 128, 128), 2);
    bare->green = wxBrush(*wxGREEN);
    bare->grey = wxBrush(wxColour(192, 192, 192));
    bare->yellow = wxBrush(wxColour(255, 255, 0));
    bare->black = wxBrush(*wxBLACK);
    bare->red = wxBrush(*wxRED);
    bare->shadow = GridSegments(geometry, {1.0, 1.0});
    bare->grid = GridSegments(geometry, {0.0, 0.0});
    bare->labels[0] = T(L"Glucides");
    bare->labels[1] = T(L"Lipides");
    bare->labels[2] = T(L"Protides");
    // Has to come before GetTextExtent, which measures in the DC's current font; the label
    // positions depend on that measure.
    dc.SetFont(bare->font);
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(bare->labels[2], &w, &h);
    bare->labelAt = geometry.LabelPositions(w, h);

    auto at = [&](const FoodEntry& e) { return geometry.PointAt(CarbohydrateShare(e), FatShare(e)); };
    for (const FoodEntry& e : Meal())
        bare->foodDiscs.push_back({TriangleGeometry::CircleBox(at(e), radius), &bare->green});
    bare->connection = {at(MealAtSelection()), at(CurrentFood())};
    const IntPoint total = at(MealTotal());
    // Listed in drawing order. The yellow disc has twice the marker radius and the black one
    // covers its middle, leaving a yellow ring: with radius 3, yellow reaches 6 pixels from the
    // centre and black 3.
    bare->workingDiscs = {
        {TriangleGeometry::CircleBox(total, 2 * radius), &bare->yellow},
        {TriangleGeometry::CircleBox(total, radius), &bare->black},
        {TriangleGeometry::CircleBox(at(CurrentFood()), radius), &bare->green},
        {TriangleGeometry::CircleBox(at(MealAtSelection()), radius), &bare->grey},
        {TriangleGeometry::CircleBox(at(BalanceReference()), radius), &bare->red},
    };
    return bare;
}

void DrawGridBare(wxDC& dc, const BareDrawing& bare, const std::vector<IntSegment>& lines,
                  const wxPen& pen)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (i % 10 == 0)
            dc.SetPen(pen);
        dc.DrawLine(lines[i].a.x, lines[i].a.y, lines[i].b.x, lines[i].b.y);
    }
    // Runs at each call, so one picture draws the labels twice, with the shadow and with the grid.
    for (int i = 0; i < 3; ++i)
        dc.DrawText(bare.labels[i], bare.labelAt[i].x, bare.labelAt[i].y);
}

void DrawDiscBare(wxDC& dc, const BareDrawing& bare, const BareDrawing::Disc& disc,
                  bool newMarker)
{
    // Without newMarker the disc is outlined with whatever pen the DC already holds.
    if (newMarker)
        dc.SetPen(bare.markerPen);
    dc.SetBrush(*disc.brush);
    dc.DrawEllipse(disc.box.x, disc.box.y, disc.box.width, disc.box.height);
}

void BM_BareDrawing(benchmark::State& state)
{
    // Prepared before the loop, so the timing covers the DC calls and not the geometry or the
    // translations.
    const std::unique_ptr<BareDrawing> bare = PrepareBareDrawing();
    wxDC& dc = g_surface->dc;
    for (auto _ : state)
    {
        dc.SetFont(bare->font);
        // Clear fills with the background brush, so the brush is set first.
        dc.SetBackground(bare->background);
        dc.Clear();
        DrawGridBare(dc, *bare, bare->shadow, bare->shadowPen);
        DrawGridBare(dc, *bare, bare->grid, bare->gridPen);
        for (const BareDrawing::Disc& disc : bare->foodDiscs)
            DrawDiscBare(dc, *bare, disc, true);
        dc.SetPen(bare->linePen);
        dc.DrawLine(bare->connection.a.x, bare->connection.a.y, bare->connection.b.x,
                    bare->connection.b.y);
        // Disc 0 puts the marker pen back after the connection's line pen; disc 1, the black
        // centre, goes on with it.
        for (std::size_t i = 0; i < bare->workingDiscs.size(); ++i)
            DrawDiscBare(dc, *bare, bare->workingDiscs[i], i != 1);
    }
}

// The repetitions give the library a median to report, which MedianReporter needs; of 15 sorted
// times it is the eighth.
BENCHMARK(BM_DrawDiagram)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareDrawing)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Prints the runs as usual and keeps the medians for the comparison at the end.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that saved output stays readable.
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                // The function name comes without the suffixes the library adds for settings such
                // as repetitions, so main can look it up as plain "BM_DrawDiagram".
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // In the unit the benchmarks were registered with, milliseconds, as main prints them.
    std::map<std::string, double> medians;
    std::map<std::string, double> cpuMedians;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Set before wxEntryStart, which then uses this application object instead of creating one.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    // SetActiveTarget hands back the previous target, which the caller has to delete; messages now
    // go to stderr rather than to dialogs that would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    g_diagram = new Tgraphique(frame, wxID_ANY, wxPoint(100, 100), wxSize(100, 100), "Triangle");
    // Created here and not as a static object, because a bitmap and its DC need the started
    // toolkit.
    g_surface = new Surface;
    ComposeMeal();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Stays 0 if either median is missing, as when a filter on the command line selects a single
    // benchmark: there is then nothing to compare.
    int status = 0;
    const auto diagram = reporter.medians.find("BM_DrawDiagram");
    const auto bare = reporter.medians.find("BM_BareDrawing");
    if (diagram != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0)
    {
        const double ratio = diagram->second / bare->second;
        // CPU time as well: on a busy machine the wall clock also counts waiting.
        const double cpuDiagram = reporter.cpuMedians["BM_DrawDiagram"];
        const double cpuBare = reporter.cpuMedians["BM_BareDrawing"];
        std::printf("median diagram %.3f ms, bare %.3f ms, ratio %.3f (limit %.1f): %s\n",
                    diagram->second, bare->second, ratio, kLimit,
                    ratio <= kLimit ? "ok" : "TOO SLOW");
        std::printf("median CPU diagram %.3f ms, bare %.3f ms, ratio %.3f\n", cpuDiagram,
                    cpuBare, cpuBare > 0 ? cpuDiagram / cpuBare : 0.0);
        // The wall-clock ratio alone decides: 4.2 ms against 3.0 ms is 1.4 and gives 0, 4.8 ms is
        // 1.6 and gives 1.
        status = ratio <= kLimit ? 0 : 1;
    }

    // The DC and bitmap go while the toolkit is still up, before wxEntryCleanup.
    delete g_surface;
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
