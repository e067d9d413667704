// command_line.cpp - the command line: options into PlatformSettings, the usage text.
#include <string>

#include "long_run.h"
#include "shell_state.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

struct OptionArgument {
    std::string name;   // "--scale"
    std::string value;  // the value, inline after '=' or the next argument
    bool hasValue;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Options followed by a value, as the next argument or after '='.
bool OptionTakesValue(const std::string& name) {
    return name == "--adapter" || name == "--date" || name == "--scale" || name == "--script" ||
           name == "--user-damping" || name == "--save-dir" || name == "--set" ||
           name == "--threads";
}

// Options that stand alone.
bool OptionIsFlag(const std::string& name) {
    return name == "--no-mouse" || name == "--fullscreen" || name == "--headless" ||
           name == "--help" || name == "--version";
}

// Splits "--name=value" and takes the next argument as the value where the option needs one.
bool TakeOption(int argc, char** argv, int& i, OptionArgument& option, std::string& error) {
    const std::string arg = argv[i];
    const size_t equals = arg.find('=');
    option.name = arg.substr(0, equals);
    option.hasValue = equals != std::string::npos;
    option.value = option.hasValue ? arg.substr(equals + 1) : "";
    if (option.name.rfind("--", 0) != 0 ||
        (!OptionTakesValue(option.name) && !OptionIsFlag(option.name))) {
        error = "unknown option '" + ShownWord(arg) + "'";
        return false;
    }
    if (OptionIsFlag(option.name) && option.hasValue) {
        error = "option " + option.name + " takes no value";
        return false;
    }
    if (OptionTakesValue(option.name) && !option.hasValue) {
        if (i + 1 >= argc) {
            error = "option " + option.name + " needs a value";
            return false;
        }
        option.value = argv[++i];
        option.hasValue = true;
    }
    return true;
}

// Why a thread count as typed (a whole number from 1 to MaxWorkerThreads) cannot be used, or
// "" when it can.
std::string ThreadsProblem(const std::string& text) {
    const std::string range =
        "(use a whole number from 1 to " + std::to_string(MaxWorkerThreads) + ")";
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(text) < 1 || std::stoi(text) > MaxWorkerThreads)
        return "bad thread count '" + ShownWord(text) + "' " + range;
    return "";
}

// Stores the value of an option that takes one, or says what is wrong with it: the platform
// owns the checks of adapter, date and scale.
bool ApplyValue(const OptionArgument& option, CommandLine& line, std::string& error) {
    const std::string& v = option.value;
    if (option.name == "--adapter") {
        error = AdapterProblem(v);
        line.platform.adapter = v;
    } else if (option.name == "--date") {
        error = DateProblem(v);
        line.platform.date = v;
    } else if (option.name == "--scale") {
        error = ScaleProblem(v);
        if (error.empty()) line.platform.scale = std::stoi(v);
    } else if (option.name == "--script") {
        if (v.empty()) {
            error = "option --script needs a file name";
            return false;
        }
        line.platform.scriptPath = v;
    } else if (option.name == "--save-dir") {
        if (v.empty()) {
            error = "option --save-dir needs a folder name";
            return false;
        }
        line.platform.saveDir = v;
    } else if (option.name == "--threads") {
        error = ThreadsProblem(v);
        if (error.empty()) line.threads = std::stoi(v);
    } else if (option.name == "--set") {
        line.setUp.push_back(v);  // checked by the set-up, which knows the screens
    } else {
        line.userDampingGiven = true;
        line.userDamping = v;
    }
    return error.empty();
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// --help and --version answer at once, whatever else the line holds.
CommandLineOutcome ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
    for (int i = 1; i < argc; i++) {
        OptionArgument option;
        if (!TakeOption(argc, argv, i, option, error)) return CommandError;
        if (option.name == "--help") return CommandHelp;
        if (option.name == "--version") return CommandVersion;
        if (option.name == "--no-mouse")
            line.platform.mouse = false;
        else if (option.name == "--fullscreen")
            line.platform.fullscreen = true;
        else if (option.name == "--headless")
            line.platform.headless = true;
        else if (!ApplyValue(option, line, error))
            return CommandError;
    }
    if (line.platform.headless && line.platform.scriptPath.empty()) {
        error = "option --headless needs --script FILE";
        return CommandError;
    }
    return CommandRun;
}

// The usage shown by --help. The page has no window to scale or to put in full screen from
// the command line, no script and no folder of the user's: there those options do nothing,
// and the usage says so instead of offering them.
std::string UsageText() {
    struct UsageLine {
        const char* text;
        bool inBrowser;  // the option acts in the browser edition too
    };
    static constexpr UsageLine Lines[] = {
        {"  --adapter NAME       display adapter: vga (default), ega, ega64, mcga, cga, none\n",
         true},
        {"  --no-mouse           run as if no mouse were installed\n", true},
        {"  --date YYYY-MM-DD    the date shown as today\n", true},
        {"  --scale N            window scale, 1 to 8 (default: the largest that fits)\n", false},
        {"  --fullscreen         use the whole screen\n", false},
        {"  --headless           no window; needs --script\n", false},
        {"  --script FILE        take keys and clicks from an event script\n", false},
        {"  --user-damping EXPR  damping torque in N m for damping code 4, a formula of\n"
         "                       theta, omega, t, m, R, b, F0, T0, dt, I and g (-b*omega^3)\n",
         true},
        {"  --save-dir DIR       where the window's Ctrl+S (picture) and Ctrl+E (data) save\n"
         "                       (default: the current folder)\n",
         false},
        {"  --set NAME=VALUE     start with a value set, as the data or options screen would\n"
         "                       set it: m, R, b, dt, F0, T0, theta0, omega0, damping,\n"
         "                       driving, delay, or g, the gravity in m/s^2 (default 9.8);\n"
         "                       or the section's periods: transient, periods\n"
         "                       (repeatable; --set theta0=2.5)\n",
         true},
        {"  --threads N          worker threads of the section and the sweep, 1 to 256\n"
         "                       (default: one per hardware thread)\n",
         false},
        {"  --help               show this text and exit\n", true},
        {"  --version            show the version and exit\n", true},
    };
#if defined(__EMSCRIPTEN__)
    constexpr bool InBrowser = true;
#else
    constexpr bool InBrowser = false;
#endif
    std::string text =
        "Usage: pallorin [options]\n"
        "A damped, driven pendulum shown as animated graphs.\n"
        "\n";
    for (const UsageLine& line : Lines)
        if (line.inBrowser || !InBrowser) text += line.text;
    text += "\nAn option's value is the next argument, or follows '=' (--scale=2).\n";
    if (InBrowser)
        text +=
            "In the browser the options go into the address, one per '&'\n"
            "(index.html?--adapter=ega&--set=theta0=2.5); --scale, --fullscreen and\n"
            "--threads do nothing there, and --headless, --script and --save-dir are refused.\n";
    return text;
}
