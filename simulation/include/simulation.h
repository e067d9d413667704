// simulation.h - the pendulum: parameters, codes and the series of the last run, the torque
// models, and the fourth-order Runge-Kutta integration that fills the series.
//
// A run is a pure function of a PendulumModel (parameters, codes and the user's formula).
// The program's own model and the run of it are the state record, Simulation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tavolin_plot.h"

constexpr int PointsPerRun = 400;
constexpr double StandardGravity = 9.8;  // m/s^2, g unless --set gives another
constexpr double TwoPi = 6.283185307179586;

enum DampingKind : int16_t { Viscous = 1, Friction = 2, Drag = 3, UserDefined = 4 };
enum DrivingKind : int16_t { Impulsive = 1, Sinusoidal = 2 };

// The moment of inertia of the bob, (m*R)*R, kg m^2.
constexpr double MomentOfInertia(double m, double R) { return (m * R) * R; }

// The initial values are the program's start-up values.
struct PendulumParameters {
    double m = 1.0;                    // mass of the bob, kg
    double R = 1.0;                    // length, m
    double b = 0.0;                    // damping coefficient
    double dt = 0.05;                  // time step, s
    double F0 = 0.0;                   // driving force, N
    double T0 = 2.0;                   // driving period, s
    double theta0 = 0.1;               // initial angle, rad
    double omega0 = 0.0;               // initial angular velocity, rad/s
    double I = MomentOfInertia(m, R);  // derived from m and R whenever they are set
    double g = StandardGravity;        // gravitational acceleration, m/s^2
    bool operator==(const PendulumParameters&) const = default;
};

struct MotionSeries {
    CurveArray t;                // s
    CurveArray theta;            // rad
    CurveArray omega;            // rad/s
    CurveArray angularMomentum;  // kg m^2/s
    CurveArray PE;               // J
    CurveArray KE;               // J
    CurveArray E;                // J
};

struct PendulumState {
    double theta;  // rad
    double omega;  // rad/s
};

//------------------------------------------------------------------------------------
// The parameters' table
//------------------------------------------------------------------------------------
// The units of a run's quantities, as the exported text and the read-out write them.
constexpr const char* TimeUnit = "s";
constexpr const char* AngleUnit = "rad";
constexpr const char* AngularVelocityUnit = "rad/s";
constexpr const char* AngularMomentumUnit = "kg m^2/s";
constexpr const char* EnergyUnit = "J";

// What a parameter is used for, as flags.
enum ParameterUse : unsigned {
    DataField = 1,        // a field of the data screen, numbered in the table's order
    SetByName = 2,        // --set NAME=VALUE takes it
    FormulaVariable = 4,  // the user's formula reads it
    MustNotBeZero = 8,    // a run divides by it
    MustBePositive = 16,  // only a number above 0 means something
};

// One parameter of a run. The screens' own texts name it in their own words.
struct RunParameter {
    const char* symbol;  // its name in --set, the formula and the exported text
    const char* label;   // the quantity, as messages name it before the symbol
    const char* unit;    // as the exported text writes it
    int width;           // characters of its field, and so of a --set value
    double PendulumParameters::*value;
    unsigned uses;  // ParameterUse flags
};

constexpr unsigned ScreenParameter = DataField | SetByName;

// In the order of the data screen's fields and of the exported text. A parameter is one row
// here and one field of PendulumParameters; the array is one in the whole program (inline),
// so that a row's address names its parameter.
inline constexpr RunParameter RunParameters[] = {
    {"m", "Mass", "kg", 5, &PendulumParameters::m,
     ScreenParameter | FormulaVariable | MustNotBeZero},
    {"R", "Length", "m", 5, &PendulumParameters::R,
     ScreenParameter | FormulaVariable | MustNotBeZero},
    {"b", "Damping coefficient", "N.s/m", 5, &PendulumParameters::b,
     ScreenParameter | FormulaVariable},
    {"dt", "Time step", TimeUnit, 5, &PendulumParameters::dt, ScreenParameter | FormulaVariable},
    {"F0", "Driving force", "N", 5, &PendulumParameters::F0, ScreenParameter | FormulaVariable},
    {"T0", "Driving period", TimeUnit, 5, &PendulumParameters::T0,
     ScreenParameter | FormulaVariable},
    {"theta0", "Initial angle", AngleUnit, 5, &PendulumParameters::theta0, ScreenParameter},
    {"omega0", "Initial angular velocity", AngularVelocityUnit, 5, &PendulumParameters::omega0,
     ScreenParameter},
    {"I", "Moment of inertia", "kg.m^2", 0, &PendulumParameters::I, FormulaVariable},
    {"g", "Gravitational acceleration", "m/s^2", 10, &PendulumParameters::g,
     SetByName | FormulaVariable | MustBePositive},
};

// The number of parameters with the use.
constexpr int ParameterCount(unsigned use) {
    int n = 0;
    for (const RunParameter& row : RunParameters) n += (row.uses & use) ? 1 : 0;
    return n;
}
// The parameter of data field k (1 to ParameterCount(DataField)), or null.
const RunParameter* DataFieldParameter(int k);

// The user's damping formula, parsed, with the variables it reads (simulation.cpp).
struct UserFormula;

// Everything a run depends on; CurrentModel() gives the program's.
struct PendulumModel {
    PendulumParameters params;
    int dampingKind;
    int drivingKind;
    UserFormula* userDamping;  // the formula of damping kind 4; null gives no torque
    bool operator==(const PendulumModel&) const = default;
};

// The parameters and codes; the initial values are the start-up values.
struct SimulationSettings {
    PendulumParameters params;
    int16_t dampingKind = Viscous;
    int16_t drivingKind = Impulsive;
};

// Written by SetDefaultParameters and SetModel only, so that the last run is always the run
// of the parameters and codes.
struct SimulationState : SimulationSettings {
    MotionSeries series;  // the last run
};

extern SimulationState Simulation;

// Back to the state at program start (no run computed, no user formula), for tests.
void ResetSimulation();

//------------------------------------------------------------------------------------
// The program's model and its last run
//------------------------------------------------------------------------------------
// The program's parameters and codes with the user's formula, if one is set.
PendulumModel CurrentModel();
// The start-up values and their run.
void SetDefaultParameters();
// The model's parameters and codes become the program's, and run, which must be the model's
// (CheckRun computes it), its last run.
void SetModel(const PendulumModel& model, const MotionSeries& run);
// The run of the program's parameters and codes, which the graphs draw.
const MotionSeries& LastRun();

//------------------------------------------------------------------------------------
// A run of a model
//------------------------------------------------------------------------------------
MotionSeries ComputeRun(const PendulumModel& model);  // points 1 to 400
void ComputeFirstPoint(const PendulumModel& model, MotionSeries& series);
void ComputePoint(const PendulumModel& model, MotionSeries& series, int i);  // 2 <= i <= 400
// Points 2 to 400 from the first point the series holds.
void ComputeMotion(const PendulumModel& model, MotionSeries& series);
void ApplyImpulse(const PendulumModel& model, MotionSeries& series, int i);  // 2 <= i <= 400
double PotentialEnergy(const PendulumModel& model, double theta);
PendulumState Derivatives(const PendulumModel& model, PendulumState state, double t);
void RungeKutta4Step(const PendulumModel& model, double& theta, double& omega, double& t, double h);

// Torques of a model, N m.
double GravityTorque(const PendulumModel& model, double theta, double omega, double t);
// The torque of the damping kind; 0 for codes without a torque, NaN if the formula fails.
double DampingTorque(const PendulumModel& model, double theta, double omega, double t);
double SinusoidalTorque(const PendulumModel& model, double theta, double omega, double t);
// SinusoidalTorque for driving kind 2, else 0 (the impulsive drive kicks between steps).
double DrivingTorque(const PendulumModel& model, double theta, double omega, double t);
double NetTorque(const PendulumModel& model, double theta, double omega, double t);

//------------------------------------------------------------------------------------
// The user's damping formula (--user-damping)
//------------------------------------------------------------------------------------
// Parses the formula; false with a one-line reason naming the problem and its position.
bool SetUserDamping(const std::string& formula, std::string& error);
bool UserDampingDefined();
std::string UserDampingText();  // as the user gave it; empty without a formula

//------------------------------------------------------------------------------------
// Checking a run before it replaces the last run
//------------------------------------------------------------------------------------
enum RunFault { RunSound, ZeroParameter, LeavesRange };

struct RunCheck {
    bool ok;                   // the run is defined and stays finite
    std::string reason;        // one line for the message line when not ok
    RunFault fault;            // what is wrong when not ok
    const RunParameter* zero;  // the parameter at fault for ZeroParameter
    MotionSeries run;          // the model's run, when one was computed
};
// Refuses a parameter that must not be zero, else runs the model and refuses a run that
// leaves the range of numbers.
RunCheck CheckRun(const PendulumModel& model);

// A run as CSV text: i,t,theta,omega,angularMomentum,PE,KE,E, rows 1 to 400, each number in
// the fewest digits that read back as the same double ("0.025").
std::string RunCsvText(const MotionSeries& run);
// One "name = value unit" line, the value in the fewest digits that read back the same
// number; a line without a unit for an empty one.
std::string ParameterLine(const std::string& name, double value, const std::string& unit);

//------------------------------------------------------------------------------------
// Measuring a run (measure.cpp)
//------------------------------------------------------------------------------------
// What the crests of a run's angle say. A value that cannot be measured is NaN.
struct RunMeasurement {
    int crests;               // points where theta stops rising, i from 2 to 399
    double period;            // s, the mean spacing of the crest times; NaN below two crests
    double smallSwingPeriod;  // s, 2 pi sqrt(I/(m g R)): small angles, no damping or drive
    double amplitude;         // rad, the height of the last crest
    double ratio;             // (last crest / first crest)^(1/(n-1)), crests of one sign
    double energyChange;      // %, 100 (E[400] - E[2]) / |E[2]|; NaN when E[2] = 0
};
RunMeasurement MeasureRun(const MotionSeries& run, const PendulumParameters& params);
// The measurement as one line of at most width characters (the message line's; 78 or more
// keep every value of a usual run); no value that is not finite.
std::string MeasurementText(const RunMeasurement& measurement, size_t width);

//------------------------------------------------------------------------------------
// Comparing runs (compare.cpp)
//------------------------------------------------------------------------------------
// The values in which model differs from other, as "b = 0.5" in the table's order, then its
// kinds by name ("drag", "sinusoidal"); empty when none does.
std::vector<std::string> ModelDifferences(const PendulumModel& model, const PendulumModel& other);
// "g = 1.62 m/s^2" when the gravity is not the standard one, else empty.
std::string GravityNote(const PendulumParameters& params);
