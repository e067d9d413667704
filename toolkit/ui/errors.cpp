// errors.cpp - the end of the program on a definition the toolkit cannot use: the message,
// a key, and the platform's end, which closes the screen.
#include <string>

#include "platform.h"
#include "tavolin_ui.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Shows the message, waits for a key and ends with the fatal status.
void FatalError(const std::string& message) {
    ShowMessage(message.substr(0, MaxTextLength));
    WaitKey();
    EndProgram(ExitFatal);
}

// Numbers 0 to 19.
bool ValidTableNumber(int number) { return number >= 0 && number < TableSize; }

// A valid number (every drawing step) costs no text.
void CheckTableNumber(int number, const char* table, const char* name) {
    if (ValidTableNumber(number)) return;
    const std::string head = std::string("Error in ") + table + " number " + NumStr(number, 2, 0);
    if (number >= TableSize)
        FatalError(head + ".  " + name + " must be less than " + std::to_string(TableSize) + ".");
    FatalError(head + ".  " + name + " must be from 0 to " + std::to_string(TableSize - 1) + ".");
}
