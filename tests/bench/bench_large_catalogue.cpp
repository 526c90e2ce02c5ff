// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue listing of the meal balance window and the editor's close with
// 10,000 and 100,000 foods, as a screen reader's user runs the program: in a D-Bus
// session of its own with the accessibility bus on (SAPIDORA_BENCH_A11Y=0 leaves it
// out). Each step is the CPU time of the whole process from the action until the
// event loop stays idle, the toolkit's background layout and the accessibility
// bridge included. The floor is a text control of the listing's style given the
// same text at once. Prints its ratios and exits non-zero when a target fails:
//   - opening the listing, and refreshing it after an editor change, cost at 100,000
//     foods at most 12 times their cost at 10,000 (or the floor's own growth, if
//     larger) and at most 1.5 times the floor;
//   - closing the editor after one change with the listing open costs at most 1.5
//     times what it costs with the listing closed.
#include "app/identifiers.h"
#include "app/main_frame.h"
#include "balance/balance_text.h"
#include "balance/bilan_repas.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/food_table.h"

#include "bench_toolkit.h"
#include "../gui/window_probes.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

wxString g_prefix;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the event loop until nothing is ready in four looks 20 ms apart, as
// startup.sh tells a program idle from outside; a minute at most.
void RunUntilIdle()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int quiet = 0;
    while (quiet < 4 && std::chrono::steady_clock::now() < deadline)
    {
        bool busy = false;
        while (g_main_context_iteration(nullptr, FALSE))
            busy = true;
        if (wxTheApp->HasPendingEvents())
        {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        quiet = busy ? 0 : quiet + 1;
        if (!busy)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// CPU seconds from the action to idle.
template <typename Action>
double CpuUntilIdle(Action action)
{
    RunUntilIdle();
    const double start = ProcessCpuSeconds();
    action();
    RunUntilIdle();
    return ProcessCpuSeconds() - start;
}

wxString FoodName(int i)
{
    return wxString::Format("Aliment %06d %c", (i * 7919) % 1000000, 'a' + i % 26);
}

void WriteDefaultFile(int count)
{
    FoodTable table;
    for (int i = 0; i < count; ++i)
        table.Insert(FoodName(i), NutrientValues{i % 7, 10.5f, 5.25f, 3.0f, 100.0f});
    WriteFoodFile(g_prefix + "/share/sapidora/defaut.sapd", table);
}

/// The program started on a default file of count foods, idle.
class Program
{
public:
    explicit Program(int count) : count(count)
    {
        WriteDefaultFile(count);
        frame = new MainFrame;
        frame->Show(true);
        while (!frame->StartUpFinished())
            wxTheApp->Yield(true);
        RunUntilIdle();
    }
    ~Program()
    {
        frame->Destroy();
        RunUntilIdle();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    void OpenListing() { Command(MainIds().availableFoods); }
    void CloseListing()
    {
        if (BilanRepas* balance = frame->MealBalanceWindow(); balance->IsShown())
            balance->Close();
    }
    // The editor opened and one food's fat changed, as a user types it.
    void ChangeOneFood(int turn)
    {
        Command(MainIds().foodEditor);
        RunUntilIdle();
        FicheEdition* editor = frame->FoodEditor();
        Enter(Inside(editor).NameField(), FoodName(turn % count));
        RunUntilIdle();
        Enter(Inside(editor).FatField(), wxString::Format("%d,5", 1 + turn % 50));
        RunUntilIdle();
    }
    void CloseEditor() { frame->FoodEditor()->Close(); }

    const int count;
    MainFrame* frame = nullptr;

private:
    static void Enter(wxTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
    }
};

std::unique_ptr<Program> g_program;

Program& ProgramWith(int count)
{
    if (!g_program || g_program->count != count)
    {
        g_program.reset();
        g_program = std::make_unique<Program>(count);
    }
    return *g_program;
}

int Count(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// "Aliments disponibles" chosen in the menu for the first time since the start: a
// program of its own for each repetition (a window closed and opened again keeps
// its text, and shows it at no cost).
void BM_OpenListing(benchmark::State& state)
{
    g_program.reset();
    Program& p = ProgramWith(Count(state));
    for (auto _ : state)
        state.SetIterationTime(CpuUntilIdle([&p] { p.OpenListing(); }));
    g_program.reset();
}

// The editor closed after one change, the listing of every group open (1) or not (0).
void BM_CloseEditor(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    const bool listing = state.range(1) != 0;
    int turn = 0;
    for (auto _ : state)
    {
        if (listing)
            p.OpenListing();
        p.ChangeOneFood(turn++);
        state.SetIterationTime(CpuUntilIdle([&p] { p.CloseEditor(); }));
        p.CloseListing();
        RunUntilIdle();
    }
}

/// The floor: a window of the balance window's size holding a text control of the
/// listing's style and nothing else, given the listing's text at once.
class Floor
{
public:
    explicit Floor(int count)
    {
        Program& p = ProgramWith(count);
        p.OpenListing();
        RunUntilIdle();
        BilanRepas* balance = p.frame->MealBalanceWindow();
        text = balance->TextArea()->GetValue();
        frame = new wxFrame(nullptr, wxID_ANY, "Aliments disponibles", balance->GetPosition(),
                            balance->GetSize());
        control = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 balance->TextArea()->GetSize(),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_DONTWRAP);
        control->SetDefaultStyle(balance->TextArea()->GetDefaultStyle());
        p.CloseListing();
        RunUntilIdle();
    }
    ~Floor()
    {
        frame->Destroy();
        RunUntilIdle();
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    wxString text;
    wxFrame* frame = nullptr;
    wxTextCtrl* control = nullptr;
};

// Opening: the hidden window shown with the text put in.
void BM_FloorOpen(benchmark::State& state)
{
    Floor floor(Count(state));
    for (auto _ : state)
    {
        state.SetIterationTime(CpuUntilIdle([&floor] {
            floor.control->AppendText(floor.text);
            floor.frame->Show(true);
        }));
        floor.frame->Show(false);
        floor.control->Clear();
        RunUntilIdle();
    }
}

// Refreshing: the shown text replaced by the same text.
void BM_FloorRefresh(benchmark::State& state)
{
    Floor floor(Count(state));
    floor.control->AppendText(floor.text);
    floor.frame->Show(true);
    for (auto _ : state)
    {
        state.SetIterationTime(CpuUntilIdle([&floor] {
            floor.control->Clear();
            floor.control->AppendText(floor.text);
        }));
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(kSmall)->Arg(kLarge);
}

void Common(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

/// Keeps the median CPU milliseconds of each run, by its name.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() /
                    benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

class Verdicts
{
public:
    explicit Verdicts(const std::map<std::string, double>& medians) : m_medians(medians) {}

    bool Has(const std::string& name) const { return m_medians.count(name) > 0; }
    double operator[](const std::string& name) const { return m_medians.at(name); }

    void Check(const std::string& what, double ratio, double limit)
    {
        const bool met = ratio <= limit;
        std::printf("%-62s %6.2f  (at most %.2f: %s)\n", what.c_str(), ratio, limit,
                    met ? "met" : "MISSED");
        failed = failed || !met;
    }

    bool failed = false;

private:
    const std::map<std::string, double>& m_medians;
};

std::string Size(int count)
{
    return std::to_string(count);
}

// The targets on the runs that were made (a filter may leave some out).
bool TargetsMet(const std::map<std::string, double>& medians)
{
    Verdicts v(medians);
    const std::string small = Size(kSmall);
    const std::string large = Size(kLarge);
    std::printf("\nmedians, CPU ms until idle        %8s foods  %8s foods\n", small.c_str(),
                large.c_str());
    for (const char* name : {"BM_OpenListing", "BM_FloorOpen", "BM_FloorRefresh"})
        if (v.Has(std::string(name) + "/" + small) && v.Has(std::string(name) + "/" + large))
            std::printf("%-32s %14.1f %15.1f\n", name, v[std::string(name) + "/" + small],
                        v[std::string(name) + "/" + large]);
    for (const char* listing : {"0", "1"})
    {
        const std::string s = "BM_CloseEditor/" + small + "/" + listing;
        const std::string l = "BM_CloseEditor/" + large + "/" + listing;
        if (v.Has(s) && v.Has(l))
            std::printf("%-32s %14.1f %15.1f\n",
                        *listing == '1' ? "BM_CloseEditor, listing open" : "BM_CloseEditor, closed",
                        v[s], v[l]);
    }
    std::printf("\n");

    const double growthLimit = 12.0;
    if (v.Has("BM_OpenListing/" + small) && v.Has("BM_OpenListing/" + large) &&
        v.Has("BM_FloorOpen/" + small) && v.Has("BM_FloorOpen/" + large))
    {
        const double floorGrowth = v["BM_FloorOpen/" + large] / v["BM_FloorOpen/" + small];
        v.Check("opening the listing, " + large + " foods / " + small,
                v["BM_OpenListing/" + large] / v["BM_OpenListing/" + small],
                std::max(growthLimit, floorGrowth));
        v.Check("opening the listing / floor, " + large + " foods",
                v["BM_OpenListing/" + large] / v["BM_FloorOpen/" + large], 1.5);
    }
    // The listing's refresh after an editor change: what closing the editor costs
    // more with the listing open.
    const auto refresh = [&v](const std::string& size) {
        return std::max(0.0, v["BM_CloseEditor/" + size + "/1"] - v["BM_CloseEditor/" + size + "/0"]);
    };
    if (v.Has("BM_CloseEditor/" + small + "/0") && v.Has("BM_CloseEditor/" + small + "/1") &&
        v.Has("BM_CloseEditor/" + large + "/0") && v.Has("BM_CloseEditor/" + large + "/1") &&
        v.Has("BM_FloorRefresh/" + small) && v.Has("BM_FloorRefresh/" + large))
    {
        const double floorGrowth = v["BM_FloorRefresh/" + large] / v["BM_FloorRefresh/" + small];
        std::printf("the listing's refresh (editor closed with it open, less without): "
                    "%.1f ms at %s foods, %.1f ms at %s\n",
                    refresh(small), small.c_str(), refresh(large), large.c_str());
        // A refresh too small to measure at 10,000 foods is held to a millisecond.
        v.Check("refreshing the listing, " + large + " foods / " + small,
                refresh(large) / std::max(1.0, refresh(small)), std::max(growthLimit, floorGrowth));
        v.Check("refreshing the listing / floor, " + large + " foods",
                refresh(large) / v["BM_FloorRefresh/" + large], 1.5);
    }
    if (v.Has("BM_CloseEditor/" + large + "/0") && v.Has("BM_CloseEditor/" + large + "/1"))
        v.Check("closing the editor, listing open / closed, " + large + " foods",
                v["BM_CloseEditor/" + large + "/1"] / v["BM_CloseEditor/" + large + "/0"], 1.5);
    return !v.failed;
}

// As on a desktop: the accessibility bus of a D-Bus session of the benchmark's own.
void RunInASessionWithTheAccessibilityBus(char** argv)
{
    const char* a11y = std::getenv("SAPIDORA_BENCH_A11Y");
    if ((a11y && std::string(a11y) == "0") || std::getenv("SAPIDORA_BENCH_SESSION"))
        return;
    if (std::system("command -v dbus-run-session >/dev/null 2>&1") != 0)
    {
        std::fprintf(stderr, "no dbus-run-session: measured without the accessibility bus\n");
        return;
    }
    setenv("SAPIDORA_BENCH_SESSION", "1", 1);
    std::vector<char*> args = {const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
    for (char** a = argv; *a; ++a)
        args.push_back(*a);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::perror("dbus-run-session");
}

// The toolkit finds the accessibility bus only if it answers when the toolkit starts.
void WaitForTheAccessibilityBus()
{
    if (!std::getenv("SAPIDORA_BENCH_SESSION"))
        return;
    for (int i = 0; i < 100; ++i)
    {
        if (std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                        "org.a11y.Bus.GetAddress >/dev/null 2>&1") == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "the accessibility bus does not answer\n");
}
} // namespace

BENCHMARK(BM_OpenListing)->Apply(Sizes)->Apply(Common);
BENCHMARK(BM_FloorOpen)->Apply(Sizes)->Apply(Common);
BENCHMARK(BM_FloorRefresh)->Apply(Sizes)->Apply(Common);
// A close takes a tenth of a second: more turns of it steady the ratio of two of them.
BENCHMARK(BM_CloseEditor)->ArgsProduct({{kSmall, kLarge}, {0, 1}})->Apply(Common)->Repetitions(9);

int main(int argc, char** argv)
{
    RunInASessionWithTheAccessibilityBus(argv);
    WaitForTheAccessibilityBus();
    benchmark::Initialize(&argc, argv);
    bool met = false;
    {
        const BenchmarkToolkit toolkit(argc, argv);
        if (!toolkit.Started())
            return 1;
        g_prefix = toolkit.Prefix();
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        g_program.reset();
        met = TargetsMet(reporter.medians);
    }
    return met ? 0 : 1;
}
