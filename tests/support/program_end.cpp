// program_end.cpp - a call's end of the program caught as its exit status.
#include "support/program_end.h"

#include "platform.h"

int EndStatus(const std::function<void()>& call) {
    return RunUntilProgramEnd([&] {
        call();
        return -1;
    });
}
