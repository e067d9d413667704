// shell_state.h - internal to the shell: its state record, the command line, start-up,
// the main loop, the menus and the four pages.
#pragma once

#include <string>
#include <vector>

#include "long_run.h"
#include "platform.h"
#include "simulation.h"
#include "tavolin_ui.h"

struct KeptRun;

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
// Items of the main menu, in menu order.
enum MainChoice : int16_t {
    ChoiceNewData = 1,
    ChoiceGraphs,
    ChoiceOptions,
    ChoiceHelp,
    ChoiceQuit
};
// Items of the graph menu, in menu order.
enum GraphChoice : int16_t {
    GraphTimePage = 1,
    GraphPhasePage,
    GraphValues,
    GraphNewData,
    GraphHelp,
    GraphReturn,
};

constexpr int DataFieldCount = ParameterCount(DataField);  // m, R, b, dt, F0, T0, theta0, omega0
constexpr int OptionsFieldCount = 3;                       // damping code, driving code, time delay

// What the options screen sets: the run's two codes and the graphs' time delay.
struct OptionValues {
    int16_t dampingKind;
    int16_t drivingKind;
    int16_t timeDelay;  // ms
};

// An options field, under the name --set and the exported text give it.
struct OptionField {
    const char* name;
    const char* unit;
    int16_t OptionValues::*value;
};

// The options screen's fields 1 to 3.
constexpr OptionField OptionFields[OptionsFieldCount] = {
    {"damping", "", &OptionValues::dampingKind},
    {"driving", "", &OptionValues::drivingKind},
    {"delay", "ms", &OptionValues::timeDelay},
};
// Top of the input port: the top 8 % of the screen stays free for the message line and menu bar.
constexpr double PortTop = 0.92;

// One value of the command line's set-up (--set NAME=VALUE), checked: what it sets and the
// number it sets it to.
struct SetUpValue {
    std::string given;              // NAME=VALUE as on the command line
    const RunParameter* parameter;  // the parameter it sets, else an options field
    int field;                      // its field: of the data screen (0: none), or options
    std::string text;               // VALUE, the field's text
    double value;
};

struct ShellState {
    std::vector<SetUpValue> SetUp;  // in the order of the command line
    Menu MainMenu;
    Menu GraphMenu;
    InputScreen TitleScreen;
    InputScreen HelpScreen;
    InputScreen KeysScreen;
    InputScreen DataScreen;
    std::string DataShownTexts[DataFieldCount + 1];  // the data fields as the screen was opened
    InputScreen OptionsScreen;
    InputScreen SweepScreen;
    SweepRequest Sweep;         // the sweep the sweep screen accepted last
    LongRunHandle LastLongRun;  // the last section or sweep, running or done
    int ThreadsAsked = 0;  // by --threads; 0 for one a hardware thread, counted at each long run
};

// The record and its reset (shell_state.cpp).
extern ShellState Shell;

// Back to the state at program start, for tests.
void ResetShell();

//------------------------------------------------------------------------------------
// Command line (command_line.cpp)
//------------------------------------------------------------------------------------
enum CommandLineOutcome { CommandRun, CommandHelp, CommandVersion, CommandError };

struct CommandLine {
    PlatformSettings platform;
    bool userDampingGiven = false;
    std::string userDamping;         // the --user-damping formula
    std::vector<std::string> setUp;  // the NAME=VALUE of each --set
    int threads = 0;                 // --threads: the long runs' workers; 0 for the default
};

// Parses argv into the command line; CommandError comes with a one-line reason.
CommandLineOutcome ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);
std::string UsageText();

//------------------------------------------------------------------------------------
// Start-up and the main loop (program.cpp)
//------------------------------------------------------------------------------------
void SetPlotColours();
void InitialiseProgram();
void RunMainLoop();

//------------------------------------------------------------------------------------
// Menus, title and help pages, and what the two input screens share (menus_and_pages.cpp)
//------------------------------------------------------------------------------------
void MakeMainMenu();
void MakeGraphMenu();
void MakeHelpScreen();
void MakeTitleScreen();
void ShowTitleScreen();
void ShowHelpScreen();
// Stores one description line, cut to the 80 characters a line keeps.
void SetScreenLine(int i, const std::string& text);
// Reads fields 1 to count into values[1..count]; the first field without a number is
// reported by the toolkit and returned, 0 when all hold numbers.
int ReadScreenNumbers(const InputScreen& screen, int count, double* values);
// Shows why a field was refused, with a beep, and returns the field.
int RefuseField(int field, const std::string& message);
// Edits until Esc or until accept() takes the screen (returns 0); a refused field
// (accept() returns its number) reopens the editor on it.
void EditUntilAccepted(InputScreen& screen, int (*accept)(const InputScreen&));

//------------------------------------------------------------------------------------
// The data and options screens (data_screen.cpp, options_screen.cpp)
//------------------------------------------------------------------------------------
void MakeDataScreen();
void RunDataScreen();
// The value into the parameter; I follows m and R.
void TakeParameter(PendulumParameters& p, const RunParameter& parameter, double value);
// The data field of the parameter, 0 when it has none.
int DataFieldOf(const RunParameter* parameter);
void MakeOptionsScreen();
void RunOptionsScreen();
// The codes and delay in effect.
OptionValues CurrentOptions();
// The code of options field k for value (the nearest integer) into options when the screen
// allows it; else the one-line reason.
std::string TakeOptionsField(OptionValues& options, int k, double value);
// The model with the options' codes.
PendulumModel WithCodes(PendulumModel model, const OptionValues& options);

//------------------------------------------------------------------------------------
// The last run's texts for the export (run_texts.cpp)
//------------------------------------------------------------------------------------
// The last run as CSV.
std::string MotionCsvText();
// The run's parameters and codes, one "name = value unit" line each: the parameters in the
// table's order, the options' codes and delay, and the user's formula under damping code 4,
// so that a worksheet can name what was run.
std::string RunParametersText();
// The same for a kept run, with the colour it is drawn in.
std::string KeptRunParametersText(const KeptRun& kept);

//------------------------------------------------------------------------------------
// The set-up of the command line (set_up.cpp)
//------------------------------------------------------------------------------------
// Checks each NAME=VALUE as the screens check their fields, and the start-up run they give,
// and keeps them in Shell.SetUp; false with a one-line reason naming the value at fault.
bool TakeSetUp(const std::vector<std::string>& given, std::string& error);
// Once the screens are built: the set-up's texts into their fields and its values into the
// parameters and codes, and the start-up run computed again with them.
void ApplySetUp();

//------------------------------------------------------------------------------------
// The graph menu's S and B: the long runs' pages and the sweep screen (long_run_choices.cpp)
//------------------------------------------------------------------------------------
// The long runs' workers for --threads (0 when not given: one per hardware thread); none in
// the browser, which computes in slices.
int WorkerThreadsFor(int asked);
// S: the section of the current run's model; without the sinusoidal drive a refusal.
void ShowSection();
// B: the sweep screen, then the diagram; Esc on the screen leaves the page shown.
void ShowSweep();
// The sweep screen with the request's values in its fields.
void MakeSweepScreen(const SweepRequest& request);
// Takes the screen into Shell.Sweep when every field holds a number and the sweep can run;
// otherwise the reason on the message line with a beep, and the field at fault returned.
int AcceptSweepScreen(const InputScreen& screen);
// True while a long run's page is shown.
bool LongRunShown();
// The page shown last, at once: a long run's with that run, else the last run's.
void RedrawShownPage();
// What Ctrl+E and `csv` write: the section's or the sweep's table on their pages, with the
// parameter text and their counts beside it; the last run's elsewhere.
std::string ShownCsvText();
std::string ShownParametersText();

//------------------------------------------------------------------------------------
// Saves and the title (saving.cpp)
//------------------------------------------------------------------------------------
// Gives the platform the program's title, its answer to the save keys and the run's CSV for
// a script's csv line.
void GiveSavesAndTitle();
// The files of Ctrl+E: the current run as the script's csv makes it, and its parameters and
// codes beside it, then the same for each kept run.
std::vector<SavedFile> RunFiles();

//------------------------------------------------------------------------------------
// The page of the keys beyond the menus (keys_page.cpp)
//------------------------------------------------------------------------------------
void MakeKeysScreen();
void ShowKeysScreen();  // until any key

//------------------------------------------------------------------------------------
// The menus' keys beside their items (lab_keys.cpp)
//------------------------------------------------------------------------------------
// K, Z, M and F2 on the graph menu; F2 on the main menu.
void GiveGraphMenuKeys(Menu& menu);
void GiveMainMenuKeys(Menu& menu);
// What the graph menu's key does: K keeps the run shown, Z forgets the kept runs, M
// measures the run shown, F2 shows the keys page over the page shown.
void RunGraphMenuKey(int key);
// The main menu until an item is chosen; F2 shows the keys page meanwhile.
void RunMainMenu();
