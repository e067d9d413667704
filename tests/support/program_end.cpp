// program_end.cpp - a call's end of the program caught as its exit status.
#include "support/program_end.h"

#include "platform/platform.h"

int EndStatus(const std::function<void()>& call) {
    try {
        call();
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    return -1;
}
