// long_run_choices.cpp - the graph menu's S and B: the Poincare section and the bifurcation
// diagram of the sinusoidally driven pendulum, the sweep screen that B opens first, and what
// the export writes while one of their pages is shown.
#include <cstdio>
#include <string>
#include <thread>

#include "graphs.h"
#include "long_run.h"
#include "shell_state.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int SweepLineCount = 16;
// The lines whose fields are the request's values, appended when the screen is built.
constexpr int CodeLine = 7, FromLine = 10, ToLine = 11, CountLine = 12, TransientLine = 15,
              PlottedLine = 16;

const char* const SweepLines[SweepLineCount] = {
    "\"PALLORIN: THE SWEEP OF THE BIFURCATION DIAGRAM\"",
    "",
    "\"A.  You may sweep one of these parameters:\"",
    "\"           1.  F0, the driving force (N)\"",
    "\"           2.  T0, the driving period (s)\"",
    "\"           3.  b, the damping coefficient (N.s/m)\"",
    "\"    Enter the code for the one you want\"",
    "",
    "\"B.  You may choose the values it takes, evenly spaced:\"",
    "\"           From                          =\"",
    "\"           To                            =\"",
    "\"           Number of values, 2 to 2000   =\"",
    "",
    "\"C.  You may choose the drive's periods at each value:\"",
    "\"           Transient periods, not plotted =\"",
    "\"           Plotted periods, 1 to 1000     =\"",
};

// A field's text: its value, then "+" up to its width.
std::string FieldText(double value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    std::string field = text;
    if (static_cast<int>(field.size()) < width) field.append(width - field.size(), '+');
    return field;
}

// The sweep screen with its opening values; false after Esc.
bool RunSweepScreen() {
    Shell.Sweep = DefaultSweep(CurrentModel());
    MakeSweepScreen(Shell.Sweep);
    ClearGraphicsScreen();
    MakeInputPort(0, 1, 0, PortTop);
    ShowMessage("Press <ENTER> to accept data");
    ShowDate();
    EditUntilAccepted(Shell.SweepScreen, AcceptSweepScreen);
    ShowMessage("");
    return !ScreenEscaped(Shell.SweepScreen);
}

// False, with the reason on the message line and a beep, when the run has no long run.
bool LongRunPossible() {
    const std::string problem = LongRunProblem(CurrentModel());
    if (problem.empty()) return true;
    ShowMessage(problem);
    Beep();
    return false;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The screen with the request's values in its fields.
void MakeSweepScreen(const SweepRequest& r) {
    for (int i = 1; i <= SweepLineCount; i++) SetScreenLine(i, SweepLines[i - 1]);
    const struct {
        int line;
        double value;
        int width;
    } fields[] = {{CodeLine, double(r.parameter), 1},
                  {FromLine, r.from, 12},
                  {ToLine, r.to, 12},
                  {CountLine, double(r.count), 4},
                  {TransientLine, double(r.transient), 7},
                  {PlottedLine, double(r.plotted), 4}};
    for (const auto& f : fields)
        SetScreenLine(f.line, SweepLines[f.line - 1] + FieldText(f.value, f.width));
    AddScreenLine(Shell.SweepScreen, SweepLineCount);
}

// Takes the screen only when every field holds a number and the sweep can run; otherwise
// returns the field at fault.
int AcceptSweepScreen(const InputScreen& screen) {
    double v[SweepFields + 1];
    if (int bad = ReadScreenNumbers(screen, SweepFields, v)) return bad;
    const SweepCheck check = TakeSweepFields(CurrentModel(), v, Shell.Sweep);
    if (check.field != SweepNoField) return RefuseField(check.field, check.reason);
    return 0;
}

// The browser's program has no threads: it computes in slices between frames, whatever was
// asked.
int WorkerThreadsFor(int asked) {
#if defined(__EMSCRIPTEN__)
    static_cast<void>(asked);
    return 0;
#else
    if (asked > 0) return asked;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

bool LongRunShown() { return Shell.LastLongRun && IsLongRunPage(Graphs.page); }

void ShowSection() {
    if (!LongRunPossible()) return;
    Shell.LastLongRun = StartSection(CurrentModel(), LongRun.transientPeriods,
                                     LongRun.sectionPeriods, WorkerThreadsFor(Shell.ThreadsAsked));
    DrawSectionPage(*Shell.LastLongRun);
}

// Esc on the sweep screen leaves the page that was shown as it was.
void ShowSweep() {
    if (!LongRunPossible()) return;
    if (!RunSweepScreen()) return RedrawShownPage();
    Shell.LastLongRun =
        StartSweep(CurrentModel(), Shell.Sweep, WorkerThreadsFor(Shell.ThreadsAsked));
    DrawDiagramPage(*Shell.LastLongRun);
}

void RedrawShownPage() {
    if (LongRunShown()) return RedrawLongRunPage(*Shell.LastLongRun);
    RedrawGraphPage(Graphs.page);
}

std::string ShownCsvText() {
    if (!LongRunShown()) return MotionCsvText();
    if (Graphs.page == SectionPage) return SectionCsvText(*Shell.LastLongRun);
    return SweepCsvText(*Shell.LastLongRun);
}

std::string ShownParametersText() {
    if (!LongRunShown()) return RunParametersText();
    if (Graphs.page == SectionPage)
        return RunParametersText() +
               SectionParametersText(LongRun.transientPeriods, LongRun.sectionPeriods);
    return RunParametersText() + SweepParametersText(Shell.Sweep);
}
