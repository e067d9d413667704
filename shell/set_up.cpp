// set_up.cpp - the command line's set-up: --set NAME=VALUE puts a value into a parameter of
// the parameters' table or a field of the options screen, checked as the screens check
// their fields, for the start-up run and the screens' first showing.
#include <cmath>
#include <string>

#include "graphs.h"
#include "long_run.h"
#include "shell_state.h"
#include "simulation.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// The section's period counts, which --set takes beside the screens' values.
constexpr const char* SectionCountNames[] = {"transient", "periods"};

// The parameters and options in effect with set-up values put in.
struct SetUpSettings {
    PendulumModel model;
    OptionValues options;
};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// "m, R, ..., delay": the parameters --set takes, then the options fields, for the message
// of a name --set does not know.
std::string NameList() {
    std::string list;
    for (const RunParameter& p : RunParameters) {
        if (!(p.uses & SetByName)) continue;
        if (!list.empty()) list += ", ";
        list += p.symbol;
    }
    for (const OptionField& f : OptionFields) {
        list += ", ";
        list += f.name;
    }
    for (const char* count : SectionCountNames) {
        list += ", ";
        list += count;
    }
    return list;
}

// The name as a parameter (field 0) or an options field (from 1); false when --set does not
// know it.
bool FindName(const std::string& name, SetUpValue& value) {
    for (const RunParameter& p : RunParameters) {
        if (!(p.uses & SetByName) || name != p.symbol) continue;
        value.parameter = &p;
        value.field = DataFieldOf(&p);
        return true;
    }
    for (int k = 1; k <= OptionsFieldCount; k++) {
        if (name != OptionFields[k - 1].name) continue;
        value.parameter = nullptr;
        value.field = k;
        return true;
    }
    return false;
}

// The text into field k, filled out with blanks to the field's width as typing leaves it;
// false, and the field unchanged, when the text is wider.
bool PutIntoField(InputScreen& screen, int k, const std::string& text) {
    std::string& field = screen.items[k].text;
    if (text.size() > field.size()) return false;
    field = text + std::string(field.size() - text.size(), ' ');
    return true;
}

// The number a number field with the text holds, as the screens read their fields.
bool FieldNumber(const std::string& text, double& value) {
    InputScreen field;
    field.itemCount = 1;
    field.items[1] = {1, 1, NumberField, text};
    return ScreenFieldNumber(field, 1, value);
}

// 0 for transient, 1 for periods, -1 for another NAME=VALUE.
int SectionCountOf(const std::string& given) {
    const std::string name = given.substr(0, given.find('='));
    for (int i = 0; i < 2; i++)
        if (name == SectionCountNames[i] && name.size() < given.size()) return i;
    return -1;
}

// A section count read as the screens read a number field, into the section's counts.
bool TakeSectionCount(const std::string& given, int which, std::string& error) {
    const std::string text = given.substr(given.find('=') + 1);
    double value = 0;
    int counts[2] = {LongRun.transientPeriods, LongRun.sectionPeriods};
    const bool whole = FieldNumber(text, value) && value >= 0 && value <= MaxPeriodCount &&
                       value == std::floor(value);
    counts[which] = whole ? static_cast<int>(value) : -1;
    if (whole && SetSectionPeriods(counts[0], counts[1])) return true;
    error = "--set " + given + ": " + SectionCountNames[which] +
            " takes a whole number from 0 to " + std::to_string(MaxPeriodCount);
    return false;
}

// The width of what the value goes into: the parameter's field, or the options field as
// the freshly built screen has it at start-up.
size_t FieldWidth(const SetUpValue& value) {
    if (value.parameter) return static_cast<size_t>(value.parameter->width);
    return Shell.OptionsScreen.items[value.field].text.size();
}

// One NAME=VALUE checked as its screen checks the field: it fits the field's width, it is a
// number, above 0 where only that means something, and for an options field it is a code
// the screen allows.
bool CheckValue(const std::string& given, SetUpValue& value, std::string& error) {
    const size_t equals = given.find('=');
    const std::string prefix = "--set " + ShownWord(given) + ": ";
    value = {given, nullptr, 0, "", 0};
    if (equals == std::string::npos || !FindName(given.substr(0, equals), value)) {
        error = prefix + "use NAME=VALUE with NAME one of " + NameList();
        return false;
    }
    const std::string name = given.substr(0, equals);
    value.text = given.substr(equals + 1);
    const size_t width = FieldWidth(value);
    if (value.text.size() > width) {
        error = prefix + name + " takes at most " + std::to_string(width) +
                (width == 1 ? " character" : " characters") + ", the width of its field";
        return false;
    }
    if (!FieldNumber(value.text, value.value)) {
        error = prefix + name + " takes a number within the range of numbers";
        return false;
    }
    if (value.parameter && (value.parameter->uses & MustBePositive) && !(value.value > 0)) {
        error = prefix + name + " takes a number above 0";
        return false;
    }
    OptionValues options = CurrentOptions();
    const std::string problem =
        value.parameter ? "" : TakeOptionsField(options, value.field, value.value);
    if (!problem.empty()) error = prefix + problem;
    return problem.empty();
}

// The settings in effect (the start-up values) with the first count values put in, in order.
SetUpSettings WithSetUp(size_t count) {
    SetUpSettings settings{CurrentModel(), CurrentOptions()};
    for (size_t i = 0; i < count; i++) {
        const SetUpValue& v = Shell.SetUp[i];
        if (v.parameter)
            TakeParameter(settings.model.params, *v.parameter, v.value);
        else
            TakeOptionsField(settings.options, v.field, v.value);
    }
    settings.model = WithCodes(settings.model, settings.options);
    return settings;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A run that the whole set-up spoils is laid to the first value with which the values so
// far, in the order given, spoil it.
bool TakeSetUp(const std::vector<std::string>& given, std::string& error) {
    Shell.SetUp.clear();
    MakeOptionsScreen();
    for (const std::string& g : given) {
        const int count = SectionCountOf(g);
        if (count >= 0 && TakeSectionCount(g, count, error)) continue;
        SetUpValue value;
        if (count >= 0 || !CheckValue(g, value, error)) {
            Shell.SetUp.clear();
            return false;
        }
        Shell.SetUp.push_back(value);
    }
    if (CheckRun(WithSetUp(Shell.SetUp.size()).model).ok) return true;
    size_t n = 1;
    RunCheck check = CheckRun(WithSetUp(n).model);
    while (check.ok) check = CheckRun(WithSetUp(++n).model);
    error = "--set " + ShownWord(Shell.SetUp[n - 1].given) + ": " + check.reason;
    Shell.SetUp.clear();
    return false;
}

// Without a set-up nothing changes: the start-up run stands as computed.
void ApplySetUp() {
    if (Shell.SetUp.empty()) return;
    for (const SetUpValue& v : Shell.SetUp) {
        if (v.field != 0)
            PutIntoField(v.parameter ? Shell.DataScreen : Shell.OptionsScreen, v.field, v.text);
    }
    const SetUpSettings settings = WithSetUp(Shell.SetUp.size());
    SetModel(settings.model, ComputeRun(settings.model));
    SetTimeDelay(settings.options.timeDelay);
}
