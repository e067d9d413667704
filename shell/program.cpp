// program.cpp - the entry point's work: command line, start-up, the main loop and the
// graph loop.
#include <cstdio>
#include <new>
#include <string>

#include "graphs.h"
#include "shell.h"
#include "shell_state.h"
#include "simulation.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

// Text to a C stream, every byte of it; the C++ streams would cost every start their set-up.
void WriteText(FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// theta, omega, E, PE, KE, phase curve, pendulum.
constexpr int16_t CurveColours[PlotColourCount + 1] = {0, 10, 12, 15, 14, 13, 11, 15};

// One graph choice; a page choice draws its page.
void RunGraphChoice(int choice) {
    switch (choice) {
        case GraphTimePage:
            DrawGraphPage(TimePage);
            break;
        case GraphPhasePage:
            DrawGraphPage(PhasePage);
            break;
        case GraphValues:
            MeasureGraphs();
            break;
        case GraphNewData:
            Shell.MainMenu.current = ChoiceNewData;
            break;
        case GraphHelp:
            ShowHelpScreen();
            RedrawShownPage();
            break;
        default:
            break;
    }
}

// The run's page shown last (the time page after a long run's), then the graph menu until
// "New data" or "Return".
void RunGraphLoop() {
    DrawGraphPage(IsLongRunPage(Graphs.page) ? TimePage : Graphs.page);
    do {
        RunMenu(Shell.GraphMenu);
        if (Shell.GraphMenu.key)
            RunGraphMenuKey(Shell.GraphMenu.key);
        else
            RunGraphChoice(Shell.GraphMenu.current);
    } while (Shell.GraphMenu.current != GraphNewData && Shell.GraphMenu.current != GraphReturn);
}

// The branches of one pass; false when "New data" on the graph menu restarts the pass at
// the data screen without the main menu. The screens leave the last run the run of what
// they accepted.
bool RunMainChoice() {
    if (Shell.MainMenu.current == ChoiceNewData) {
        RunDataScreen();
        Shell.MainMenu.current = ChoiceGraphs;
    }
    if (Shell.MainMenu.current == ChoiceGraphs) RunGraphLoop();
    if (Shell.GraphMenu.current == GraphNewData) return false;
    if (Shell.MainMenu.current == ChoiceOptions) RunOptionsScreen();
    if (Shell.MainMenu.current == ChoiceHelp) {
        ShowHelpScreen();
        ClearGraphicsScreen();
    }
    return true;
}

// Runs the program on a started platform; the status of the way it ended. A long run still
// going when the program ends is stopped before anything it uses goes.
int RunProgram() {
    const int status = RunUntilProgramEnd([] {
        StartGraphics();
        InitialiseProgram();
        RunMainLoop();
        StopGraphics();
        return static_cast<int>(ExitNormal);
    });
    Shell.LastLongRun.reset();
    return status;
}

// A --save-dir that cannot take the saves is refused at start-up with one line, not found
// out at the first Ctrl+S. The page saves as the browser's downloads: no folder to check.
bool SaveFolderTakesSaves(const std::string& folder) {
#if defined(__EMSCRIPTEN__)
    static_cast<void>(folder);
    return true;
#else
    const std::string problem = SaveFolderProblem(folder);
    if (problem.empty()) return true;
    WriteText(stderr, "pallorin: " + EscapedText("--save-dir " + folder + ": " + problem) + "\n");
    return false;
#endif
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Black behind the graphs on every adapter, and the seven curve colours.
void SetPlotColours() {
    SetBackgroundColour(0);
    for (int i = 1; i <= PlotColourCount; i++) Graphs.PlotColour[i] = CurveColours[i];
}

// A complete run exists before anything is shown, so "Graphs" can be chosen at once.
void InitialiseProgram() {
    SetPlotColours();
    SetDefaultParameters();
    MakeMainMenu();
    MakeGraphMenu();
    MakeHelpScreen();
    MakeTitleScreen();
    MakeDataScreen();
    MakeOptionsScreen();
    MakeKeysScreen();
    ApplySetUp();
    DefineGraphLayout();
    ShowTitleScreen();
    ClearGraphicsScreen();
}

// "Quit" ends the program wherever it is chosen, on the title page too.
void RunMainLoop() {
    while (Shell.MainMenu.current != ChoiceQuit) {
        if (!RunMainChoice()) continue;
        RunMainMenu();
    }
}

// Every subsystem is reset first, so that the program can run many times in one process.
// SIGTERM, SIGINT and SIGHUP end it with status 0 from the first moment, even while a long
// script is read.
static int RunCommandLine(int argc, char** argv) {
    ResetPlatform();
    CatchSignals();
    ResetToolkit();
    ResetPlot();
    ResetSimulation();
    ResetLongRun();
    ResetGraphs();
    ResetShell();
    CommandLine line;
    std::string error;
    switch (ParseCommandLine(argc, argv, line, error)) {
        case CommandHelp:
            WriteText(stdout, UsageText());
            return ExitNormal;
        case CommandVersion:
            WriteText(stdout, "pallorin " PALLORIN_VERSION "\n");
            return ExitNormal;
        case CommandError:
            WriteText(stderr, "pallorin: " + EscapedText(error) +
                                  "\nTry 'pallorin --help' for more information.\n");
            return ExitBadInput;
        case CommandRun:
            break;
    }
    if (!SaveFolderTakesSaves(line.platform.saveDir)) return ExitBadInput;
    if (!PlatformStart(line.platform, error)) {
        if (QuitRequested()) return ExitNormal;
        WriteText(stderr, "pallorin: " + EscapedText(error) + "\n");
        return ExitBadInput;
    }
    if (line.userDampingGiven && !SetUserDamping(line.userDamping, error)) {
        WriteText(stderr, "pallorin: " + EscapedText(error) + "\n");
        PlatformStop();
        return ExitBadInput;
    }
    if (!line.setUp.empty() && !TakeSetUp(line.setUp, error)) {
        WriteText(stderr, "pallorin: " + EscapedText(error) + "\n");
        PlatformStop();
        return ExitBadInput;
    }
    Shell.ThreadsAsked = line.threads;
    GiveSavesAndTitle();
    const int status = RunProgram();
    PlatformStop();
    return status;
}

// Memory that runs out ends the program wherever that happens, with one line and status 1,
// instead of an abort.
int RunPallorin(int argc, char** argv) {
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        PlatformStop();
        std::fputs("pallorin: out of memory\n", stderr);
        return ExitFatal;
    }
}
