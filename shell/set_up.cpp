// set_up.cpp - the command line's set-up: --set NAME=VALUE puts a value into a field of the
// data or options screen, checked as the screen checks it, for the start-up run and the
// screens' first showing.
#include <string>

#include "shell_state.h"
#include "simulation.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// A name --set knows, and the field it fills: the data screen's eight parameters under
// their symbols, and the options screen's three codes.
struct SetUpName {
    const char* name;
    bool onOptionsScreen;
    int field;
};

constexpr SetUpName SetUpNames[] = {
    {"m", false, 1},      {"R", false, 2},      {"b", false, 3},      {"dt", false, 4},
    {"F0", false, 5},     {"T0", false, 6},     {"theta0", false, 7}, {"omega0", false, 8},
    {"damping", true, 1}, {"driving", true, 2}, {"delay", true, 3},
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// "m, R, ..., delay", for the message of a name --set does not know.
std::string NameList() {
    std::string list;
    for (const SetUpName& n : SetUpNames) list += (list.empty() ? "" : ", ") + std::string(n.name);
    return list;
}

const SetUpName* FindName(const std::string& name) {
    for (const SetUpName& n : SetUpNames)
        if (name == n.name) return &n;
    return nullptr;
}

InputScreen& ScreenOf(bool onOptionsScreen) {
    return onOptionsScreen ? Shell.OptionsScreen : Shell.DataScreen;
}

// The text into field k, filled out with blanks to the field's width as typing leaves it;
// false, and the field unchanged, when the text is wider.
bool PutIntoField(InputScreen& screen, int k, const std::string& text) {
    std::string& field = screen.items[k].text;
    if (text.size() > field.size()) return false;
    field = text + std::string(field.size() - text.size(), ' ');
    return true;
}

// One NAME=VALUE checked as its screen checks the field: it fits the field's width, it is a
// number, and on the options screen it is a code the screen allows. The screens are freshly
// built, so each field has the width it has at start-up.
bool CheckValue(const std::string& given, SetUpValue& value, std::string& error) {
    const size_t equals = given.find('=');
    const SetUpName* name =
        equals == std::string::npos ? nullptr : FindName(given.substr(0, equals));
    const std::string prefix = "--set " + ShownWord(given) + ": ";
    if (!name) {
        error = prefix + "use NAME=VALUE with NAME one of " + NameList();
        return false;
    }
    value = {given, name->onOptionsScreen, name->field, given.substr(equals + 1), 0};
    InputScreen& screen = ScreenOf(value.onOptionsScreen);
    const size_t width = screen.items[value.field].text.size();
    if (!PutIntoField(screen, value.field, value.text)) {
        error = prefix + name->name + " takes at most " + std::to_string(width) +
                (width == 1 ? " character" : " characters") + ", the width of its field";
        return false;
    }
    if (!ScreenFieldNumber(screen, value.field, value.value)) {
        error = prefix + name->name + " takes a number within the range of numbers";
        return false;
    }
    SimulationSettings settings = Simulation;
    const std::string problem =
        value.onOptionsScreen ? TakeOptionsField(settings, value.field, value.value) : "";
    if (!problem.empty()) error = prefix + problem;
    return problem.empty();
}

// The settings in effect (the start-up values) with the first count values put in, in order.
SimulationSettings WithSetUp(size_t count) {
    SimulationSettings settings = Simulation;
    for (size_t i = 0; i < count; i++) {
        const SetUpValue& v = Shell.SetUp[i];
        if (v.onOptionsScreen)
            TakeOptionsField(settings, v.field, v.value);
        else
            TakeDataField(settings.params, v.field, v.value);
    }
    return settings;
}

// The start-up run with these settings, as the simulation checks every run.
RunCheck CheckStartUpRun(const SimulationSettings& settings) {
    PendulumModel model = CurrentModel();
    model.params = settings.params;
    model.dampingKind = settings.dampingKind;
    model.drivingKind = settings.drivingKind;
    return CheckRun(model);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A run that the whole set-up spoils is laid to the first value with which the values so
// far, in the order given, spoil it.
bool TakeSetUp(const std::vector<std::string>& given, std::string& error) {
    Shell.SetUp.clear();
    MakeDataScreen();
    MakeOptionsScreen();
    for (const std::string& g : given) {
        SetUpValue value;
        if (!CheckValue(g, value, error)) {
            Shell.SetUp.clear();
            return false;
        }
        Shell.SetUp.push_back(value);
    }
    if (CheckStartUpRun(WithSetUp(Shell.SetUp.size())).ok) return true;
    size_t n = 1;
    RunCheck check = CheckStartUpRun(WithSetUp(n));
    while (check.ok) check = CheckStartUpRun(WithSetUp(++n));
    error = "--set " + ShownWord(Shell.SetUp[n - 1].given) + ": " + check.reason;
    Shell.SetUp.clear();
    return false;
}

// Without a set-up nothing changes: the start-up run stands as computed.
void ApplySetUp() {
    if (Shell.SetUp.empty()) return;
    for (const SetUpValue& v : Shell.SetUp)
        PutIntoField(ScreenOf(v.onOptionsScreen), v.field, v.text);
    static_cast<SimulationSettings&>(Simulation) = WithSetUp(Shell.SetUp.size());
    ComputeFirstPoint();
    ComputeMotion();
}
