// SPDX-License-Identifier: GPL-3.0-or-later
// The food editor's actions on a small and a large catalogue, and the main window's
// refill of its chooser after the editor closed. Each timed step is the action
// through its control's event plus a short run of the event loop, so the paints it
// causes are in the CPU time (the busy time); the wall time includes the idle wait.
#include "app/identifiers.h"
#include "app/main_frame.h"
#include "editor/fiche_edition.h"
#include "files/food_file.h"
#include "model/food_table.h"

#include "bench_toolkit.h"
#include "../gui/window_probes.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>

namespace
{
// Drives a real main frame and food editor by sending events to their controls, at two catalogue
// sizes. Each benchmark takes its Program from ProgramWith, which keeps one in g_program and
// rebuilds it when the catalogue's size differs from the one asked for. Adding, deleting and
// renaming are therefore undone with the timer paused, so each iteration starts from the same
// catalogue. main starts the toolkit first and drops g_program before the toolkit ends.
wxString g_prefix;

wxString FoodName(int i)
{
    // 7919 shares no factor with 100000, so the numbers differ for every i below 100000 yet come
    // out of order: 0 gives "Aliment 00000 a", 1 gives "Aliment 07919 b", 13 gives "Aliment 02947
    // n".
    return wxString::Format("Aliment %05d %c", (i * 7919) % 100000, 'a' + i % 26);
}

void RunEvents(int ms = 20)
{
    wxStopWatch sw;
    // Yields at least once, then until ms have passed; the sleep keeps the wait from counting as
    // CPU time. A timed step thus includes at least 20 ms of wall time by default.
    do
    {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    } while (sw.Time() < ms);
}

/// The program with a catalogue of count foods and its editor open.
class Program
{
public:
    explicit Program(int count)
    {
        m_frame = new MainFrame;
        m_frame->Show(true);
        RunEvents(100);
        FoodTable& catalogue = Catalogue();
        catalogue.Clear();
        for (int i = 0; i < count; ++i)
            catalogue.Insert(FoodName(i), NutrientValues{i % 7, 10.0f, 5.0f, 3.0f, 100.0f});
        editor = m_frame->FoodEditor();
        editor->resetRequested = true;
        OpenEditor();
    }
    ~Program()
    {
        // Destroy on a frame puts the deletion off to the event loop, so the loop has to run for
        // the frame to go.
        m_frame->Destroy();
        RunEvents(10);
    }

    void OpenEditor()
    {
        wxCommandEvent open(wxEVT_MENU, MainIds().foodEditor);
        m_frame->ProcessWindowEvent(open);
        RunEvents(50);
    }

    void Enter(wxTextCtrl* field, const wxString& text)
    {
        // ChangeValue sends no text event, so the Enter event below is what the editor acts on.
        field->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
        event.SetEventObject(field);
        field->ProcessWindowEvent(event);
    }

    void Click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    MainFrame* m_frame = nullptr;
    FicheEdition* editor = nullptr;
};

std::unique_ptr<Program> g_program;

Program& ProgramWith(int count)
{
    if (!g_program || static_cast<int>(Catalogue().Size()) != count)
    {
        // The old program goes before the new one is built; assigning alone would build the new
        // frame while the old one still lives, and both use the same catalogue.
        g_program.reset();
        g_program = std::make_unique<Program>(count);
    }
    return *g_program;
}

int Count(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

void BM_CallUpByName(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    int i = 0;
    for (auto _ : state)
    {
        // The name is given in capitals, unlike the stored one: "ALIMENT 07919 B" for "Aliment
        // 07919 b".
        p.Enter(Inside(p.editor).NameField(), FoodName(i++ % Count(state)).Upper());
        RunEvents();
    }
}

void BM_ChangeValue(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    int i = 0;
    for (auto _ : state)
    {
        // Runs through 0,5 to 49,5, so consecutive iterations enter different values.
        p.Enter(Inside(p.editor).FatField(), wxString::Format("%d,5", i++ % 50));
        RunEvents();
    }
}

void BM_Add(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    for (auto _ : state)
    {
        state.PauseTiming();
        p.Enter(Inside(p.editor).NameField(), "Nouvel aliment");
        RunEvents();
        state.ResumeTiming();
        p.Click(Inside(p.editor).AddButton());
        RunEvents();
        state.PauseTiming();
        // Takes the new food out again, untimed, so the next iteration can add the same name.
        p.Click(Inside(p.editor).UndoButton());
        RunEvents();
        state.ResumeTiming();
    }
}

void BM_Delete(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    int i = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Calls up the food to delete, a different one each time, outside the timing.
        p.Enter(Inside(p.editor).NameField(), FoodName(i++ % Count(state)));
        RunEvents();
        state.ResumeTiming();
        p.Click(Inside(p.editor).DeleteButton());
        RunEvents();
        state.PauseTiming();
        p.Click(Inside(p.editor).UndoButton());
        RunEvents();
        state.ResumeTiming();
    }
}

void BM_Rename(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    int i = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        p.Enter(Inside(p.editor).NameField(), FoodName(i++ % Count(state)));
        // Opens the renaming untimed; what is measured is the Enter in the new name's field.
        p.Click(Inside(p.editor).RenameButton());
        RunEvents();
        state.ResumeTiming();
        p.Enter(Inside(p.editor).NewNameField(), "Nouveau nom");
        RunEvents();
        state.PauseTiming();
        p.Click(Inside(p.editor).UndoButton());
        RunEvents();
        state.ResumeTiming();
    }
}

void BM_Undo(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    for (auto _ : state)
    {
        state.PauseTiming();
        // Makes an edit first, so that each timed Undo has something to take back.
        p.Enter(Inside(p.editor).ProteinField(), "7");
        RunEvents();
        state.ResumeTiming();
        p.Click(Inside(p.editor).UndoButton());
        RunEvents();
    }
}

/// Closing the editor after an edit, until the main window refilled its chooser.
void BM_MainRefillAfterClose(benchmark::State& state)
{
    Program& p = ProgramWith(Count(state));
    for (auto _ : state)
    {
        state.PauseTiming();
        // The previous iteration closed the editor, so it is opened again and given a change
        // before the timed close.
        p.OpenEditor();
        p.Enter(Inside(p.editor).FatField(), "1");
        RunEvents();
        state.ResumeTiming();
        p.editor->Close();
        while (p.editor->catalogueChanged)
            wxTheApp->Yield(true);
        RunEvents();
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // The argument is the catalogue size that Count reads back; the fixed ten iterations keep the
    // library from choosing its own number.
    b->Arg(100)->Arg(100000)->Iterations(10);
    b->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(BM_CallUpByName)->Apply(Sizes);
BENCHMARK(BM_ChangeValue)->Apply(Sizes);
BENCHMARK(BM_Add)->Apply(Sizes);
BENCHMARK(BM_Delete)->Apply(Sizes);
BENCHMARK(BM_Rename)->Apply(Sizes);
BENCHMARK(BM_Undo)->Apply(Sizes);
BENCHMARK(BM_MainRefillAfterClose)->Apply(Sizes);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const BenchmarkToolkit toolkit(argc, argv);
    if (!toolkit.Started())
        return 1;
    g_prefix = toolkit.Prefix();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // As a global it would otherwise be destroyed after main returns, when the local toolkit
    // object is already gone.
    g_program.reset();
    return 0;
}
