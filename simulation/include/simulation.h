// simulation.h - the pendulum: parameters, codes and the series of the last run, the torque
// models, and the fourth-order Runge-Kutta integration that fills the series.
//
// A run is a pure function of a PendulumModel (parameters, codes and the user's formula);
// the operations without a model act on the program's own state, Simulation.
#pragma once

#include <cstdint>
#include <string>

#include "tavolin_plot.h"

constexpr int PointsPerRun = 400;
constexpr double g = 9.8;  // m/s^2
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

// The user's damping formula, parsed, with the variables it reads (simulation.cpp).
struct UserFormula;

// Everything a run depends on; CurrentModel() gives the program's.
struct PendulumModel {
    PendulumParameters params;
    int dampingKind;
    int drivingKind;
    UserFormula* userDamping;  // the formula of damping kind 4; null gives no torque
};

// The parameters and codes; the initial values are the start-up values.
struct SimulationSettings {
    PendulumParameters params;
    int16_t dampingKind = Viscous;
    int16_t drivingKind = Impulsive;
    int16_t timeDelay = 5;  // ms after each plotted point
    int16_t graphPage = 1;  // 1 time graphs, 2 phase page
};

struct SimulationState : SimulationSettings {
    MotionSeries series;  // the last run
};

extern SimulationState Simulation;

// Back to the state at program start (no run computed, no user formula), for tests.
void ResetSimulation();

//------------------------------------------------------------------------------------
// A run of a model
//------------------------------------------------------------------------------------
// The program's parameters and codes with the user's formula, if one is set.
PendulumModel CurrentModel();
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
// The same on the program's state
//------------------------------------------------------------------------------------
void SetDefaultParameters();  // start-up values, then the first run
double MomentOfInertia();     // of the program's m and R
void ComputeFirstPoint();
void ComputePoint(int i);                                  // 2 <= i <= 400
void ComputeMotion();                                      // points 2 to 400
void ApplyImpulse(int i);                                  // 2 <= i <= 400
PendulumState Derivatives(PendulumState state, double t);  // (omega, NetTorque / I)
void RungeKutta4Step(double& theta, double& omega, double& t, double h);
double GravityTorque(double theta, double omega, double t);
double DampingTorque(double theta, double omega, double t);
double DrivingTorque(double theta, double omega, double t);
double NetTorque(double theta, double omega, double t);

//------------------------------------------------------------------------------------
// The user's damping formula (--user-damping)
//------------------------------------------------------------------------------------
// Parses the formula; false with a one-line reason naming the problem and its position.
bool SetUserDamping(const std::string& formula, std::string& error);
bool UserDampingDefined();

//------------------------------------------------------------------------------------
// Checking a run before it replaces the series
//------------------------------------------------------------------------------------
enum RunFault { RunSound, ZeroMass, ZeroLength, LeavesRange };

struct RunCheck {
    bool ok;             // the run is defined and stays finite
    std::string reason;  // one line for the message line when not ok
    RunFault fault;      // what is wrong when not ok
};
// Refuses a zero mass or length, else runs the model and refuses a run that leaves the range
// of numbers.
RunCheck CheckRun(const PendulumModel& model);
// A whole run on candidate parameters (I derived from their m and R) and codes.
RunCheck TryRun(const PendulumParameters& candidate, int dampingKind, int drivingKind);
// Points 2 to 400 from the program's first point with its parameters and candidate codes.
RunCheck TryMotion(int dampingKind, int drivingKind);

// The last run as CSV text: i,t,theta,omega,angularMomentum,PE,KE,E, rows 1 to 400, %.17g.
std::string MotionCsvText();
// The run's parameters and codes, one "name = value unit" line each (m, R, b, dt, F0, T0,
// theta0, omega0, I, damping, driving, delay, and the user's formula under damping code 4),
// so that a worksheet can name what was run.
std::string RunParametersText();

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
// The measurement as one message line of at most 80 characters; no value that is not finite.
std::string MeasurementText(const RunMeasurement& measurement);
