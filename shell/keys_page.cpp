// keys_page.cpp - the page of the keys beyond the menus, which F2 shows from either menu and
// the window's title names.
#include <string>

#include "shell_state.h"
#include "tavolin_plot.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
namespace {

constexpr int KeysLineCount = 19;

const char* const KeysLines[KeysLineCount] = {
    " \"  Keys beyond the menus\"",
    "",
    " \"  On the graph menu:\"",
    " \"    K          keeps the run shown, to compare the next runs with it\"",
    " \"    Z          forgets the kept runs\"",
    " \"    M          measures the run shown: period, amplitude, ratio, dE\"",
    " \"    S          the Poincare section of the driven pendulum\"",
    " \"    B          the bifurcation diagram: a sweep of F0, T0 or b\"",
    "",
    " \"  While a page of graphs is drawn:\"",
    " \"    Space      holds the drawing; Space again goes on from there\"",
    " \"    Esc        draws the rest of the page at once\"",
    "",
    " \"  In the window and in the browser, at any time:\"",
    " \"    Ctrl+S     saves the screen as a picture, pallorin-001.png ...\"",
    " \"    Ctrl+E     saves the runs as tables (.csv) with their values (.txt)\"",
    " \"    Alt+Enter  full screen and back\"",
    "",
    " \"  On either menu F2 shows this page, and F1 the toolkit's banner.\"",
};

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void MakeKeysScreen() {
    MakeInputPort(0, 1, 0, PortTop);
    for (int i = 1; i <= KeysLineCount; i++) SetScreenLine(i, KeysLines[i - 1]);
    AddScreenLine(Shell.KeysScreen, KeysLineCount);
}

// As the help page: until any key, the message line cleared before the caller redraws.
void ShowKeysScreen() {
    ClearGraphicsScreen();
    ShowMessage("Press <Enter> to return to the menu.");
    DrawScreen(Shell.KeysScreen);
    WaitKey();
    ShowMessage("");
}
