// menus_and_pages.cpp - the two menu bars, the title and help pages, and the editing loop
// that the data and options screens share.
#include <string>

#include "shell_state.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

#if defined(__EMSCRIPTEN__)
constexpr const char* SystemName = "the browser";
#elif defined(__linux__)
constexpr const char* SystemName = "Linux";
#elif defined(__APPLE__)
constexpr const char* SystemName = "macOS";
#elif defined(_WIN32)
constexpr const char* SystemName = "Windows";
#else
constexpr const char* SystemName = "the operating system";
#endif

constexpr int TitleLineCount = 20;
constexpr int HelpLineCount = 18;

// Line 7 is 86 characters; SetScreenLine keeps its first 80, so it shows "...abs(omeg".
const char* const TitleLines[TitleLineCount] = {
    " \"                         PALLORIN \"                  ",
    "",
    "",
    " \"This program calculates the motion of a simple pendulum.  It displays the\"",
    " \"position, velocity, and energies as a function of time and lets you look\" ",
    " \"at a phase plot.  You may choose one of three different damping Torques --\"",
    " \"viscous (-b*omega), drag (-b*omega*abs(omega)), or friction (-b*omega/abs(omega)).\" ",
    " \"You may also choose one of two different solution methods -- second order\"",
    " \"Runge-Kutta, or fourth order Runge-Kutta.\"                 ",
    "",
    "",
    "",
    "\"------------------------------------------------------------------------\"",
    "",
    " \"Select any menu item by using the mouse, or by typing the first letter of\"",
    " \"its name.  Alternatively highlight it by moving the arrow keys, and then\"",
    " \"activate your choice by pressing <Enter>.  \"",
    "",
    " \"For information on what each menu item does, highlight Help on the menu\"",
    " \"and press <Enter>.\"",
};

// Line 17, the QUIT line, names the system the program was built for.
const char* const HelpLines[HelpLineCount] = {
    " \"  The menu selections on the main menu have the following meanings:\"",
    "",
    " \"  SET DATA: Brings up a data input screen that lets you set system  \"",
    " \"         parameters and choose options.  Use cursor keys to select  \"",
    " \"         a field.  Overtype to change numerical fields.  Use space  \"",
    " \"         to toggle option buttons.  (Filled = selected)   \"",
    "",
    " \"  GRAPHS: Performs the calculation and displays graphs of position,  \"",
    " \"         velocity, and the energies -- kinetic, potential, and total.\"",
    "",
    " \"  OPTIONS: Available ony when the graphs or phase plot are displayed.\"",
    " \"         Select any point with the mouse.  The coordinates of that\" ",
    " \"         point will be displayed at the top of the screen.\" ",
    "",
    " \"  HELP:  Displays this screen. \"",
    "",
    "",
    "",
};
constexpr int QuitHelpLine = 17;

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The five main choices; each can be chosen by its initial.
void MakeMainMenu() {
    Menu& menu = Shell.MainMenu;
    menu.current = ChoiceNewData;
    menu.count = 5;
    menu.items = {"", "New data", "Graphs", "Options", "Help", "Quit"};
    GiveMainMenuKeys(menu);
}

// The six graph choices; each can be chosen by its initial.
void MakeGraphMenu() {
    Menu& menu = Shell.GraphMenu;
    menu.current = GraphTimePage;
    menu.count = 6;
    menu.items = {"", "0,w vs T", "Phase plot", "Values", "New data", "Help", "Return"};
    GiveGraphMenuKeys(menu);
}

// The help page is built first; the pages after it reuse ScreenLines.
void MakeHelpScreen() {
    MakeInputPort(0, 1, 0, PortTop);
    for (int i = 1; i <= HelpLineCount; i++) SetScreenLine(i, HelpLines[i - 1]);
    SetScreenLine(QuitHelpLine, std::string(" \"  QUIT:  Ends the program and returns to ") +
                                    SystemName + ". \"");
    AddScreenLine(Shell.HelpScreen, HelpLineCount);
}

// The title page's 20 lines are the most any screen of the program uses.
void MakeTitleScreen() {
    MakeInputPort(0, 1, 0, PortTop);
    for (int i = 1; i <= TitleLineCount; i++) SetScreenLine(i, TitleLines[i - 1]);
    AddScreenLine(Shell.TitleScreen, TitleLineCount);
}

// The title page stays up while the first main choice is made.
void ShowTitleScreen() {
    ClearGraphicsScreen();
    DrawScreen(Shell.TitleScreen);
    RunMainMenu();
    ShowMessage("");
}

// The help page until any key; the message line is cleared before the caller redraws.
void ShowHelpScreen() {
    ClearGraphicsScreen();
    ShowMessage("Press <Enter> to return to the menu.");
    DrawScreen(Shell.HelpScreen);
    WaitKey();
    ShowMessage("");
}

// A line of ScreenLines keeps only its first 80 characters.
void SetScreenLine(int i, const std::string& text) {
    Tavolin.ScreenLines[i] = text.substr(0, MaxTextLength);
}

// Checks quietly first, so that only the field at fault gets the toolkit's report.
int ReadScreenNumbers(const InputScreen& screen, int count, double* values) {
    for (int k = 1; k <= count; k++) {
        if (ScreenFieldNumber(screen, k, values[k])) continue;
        ReadScreenValues(screen, k);
        ShowDate();
        return k;
    }
    return 0;
}

// The message replaces the prompt; the date box that it covers is drawn again.
int RefuseField(int field, const std::string& message) {
    ShowMessage(message);
    ShowDate();
    Beep();
    return field;
}

// Nothing is copied until the whole screen passes; Esc leaves with nothing changed.
void EditUntilAccepted(InputScreen& screen, int (*accept)(const InputScreen&)) {
    int startField = 0;
    do {
        EditScreen(screen, startField);
        if (ScreenEscaped(screen)) return;
        startField = accept(screen);
    } while (startField != 0);
}
