// compare.cpp - what tells two models apart, in the words of the parameters' table and the
// names of the kinds, for the line that names each kept run's differences.
#include <string>
#include <vector>

#include "shortest_number.h"
#include "simulation.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
namespace {

// Indexed by the kinds' codes; other codes are named by their number.
const char* const DampingNames[] = {"", "viscous", "friction", "drag", "formula"};
const char* const DrivingNames[] = {"", "impulsive", "sinusoidal"};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
template <size_t N>
std::string KindName(const char* const (&names)[N], const char* kind, int code) {
    if (code >= 1 && code < static_cast<int>(N)) return names[code];
    return std::string(kind) + " " + std::to_string(code);
}

std::string ValueText(const RunParameter& row, double value) {
    return std::string(row.symbol) + " = " + ShortestNumberText(value);
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The values --set takes (I follows m and R), then the kinds.
std::vector<std::string> ModelDifferences(const PendulumModel& model, const PendulumModel& other) {
    std::vector<std::string> differences;
    for (const RunParameter& row : RunParameters) {
        const double value = model.params.*row.value;
        if ((row.uses & SetByName) && value != other.params.*row.value)
            differences.push_back(ValueText(row, value));
    }
    if (model.dampingKind != other.dampingKind)
        differences.push_back(KindName(DampingNames, "damping", model.dampingKind));
    if (model.drivingKind != other.drivingKind)
        differences.push_back(KindName(DrivingNames, "driving", model.drivingKind));
    return differences;
}

std::string GravityNote(const PendulumParameters& params) {
    if (params.g == StandardGravity) return "";
    for (const RunParameter& row : RunParameters)
        if (row.value == &PendulumParameters::g) return ValueText(row, params.g) + " " + row.unit;
    return "";
}
