// simulation.h - the pendulum: parameters, codes and the series of the last run, the torque
// models, and the fourth-order Runge-Kutta integration that fills the series.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/plot/curve_array.h"

constexpr int PointsPerRun = 400;
constexpr double g = 9.8;                    // m/s^2
constexpr double TwoPi = 6.283185307179586;

enum DampingKind : int16_t { Viscous = 1, Friction = 2, Drag = 3, UserDefined = 4 };
enum DrivingKind : int16_t { Impulsive = 1, Sinusoidal = 2 };

struct PendulumParameters {
    double m = 1.0;       // mass of the bob, kg
    double R = 1.0;       // length, m
    double b = 0.0;       // damping coefficient
    double dt = 0.05;     // time step, s
    double F0 = 0.0;      // driving force, N
    double T0 = 2.0;      // driving period, s
    double theta0 = 0.1;  // initial angle, rad
    double omega0 = 0.0;  // initial angular velocity, rad/s
    double I = 1.0;       // moment of inertia m*R*R, kg m^2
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

struct SimulationState {
    PendulumParameters params;
    int16_t dampingKind = Viscous;
    int16_t drivingKind = Impulsive;
    int16_t timeDelay = 5;  // ms after each plotted point
    int16_t graphPage = 1;  // 1 time graphs, 2 phase page
    MotionSeries series;
};

extern SimulationState Simulation;

// Back to the state at program start (no run computed, no user formula), for tests.
void ResetSimulation();

//------------------------------------------------------------------------------------
// Start-up and the run
//------------------------------------------------------------------------------------
void SetDefaultParameters();  // start-up values, then the first run
double MomentOfInertia();     // (m*R)*R
double PotentialEnergy(double theta);
void ComputeFirstPoint();
void ComputePoint(int i);     // 2 <= i <= 400
void ComputeMotion();         // points 2 to 400

//------------------------------------------------------------------------------------
// Torques, N m
//------------------------------------------------------------------------------------
double GravityTorque(double theta, double omega, double t);
double ViscousTorque(double theta, double omega, double t);
double FrictionTorque(double theta, double omega, double t);
double DragTorque(double theta, double omega, double t);
double UserTorque(double theta, double omega, double t);  // 0 without a formula, NaN if it fails
// The torque of dampingKind; 0 for codes without a torque.
double DampingTorque(double theta, double omega, double t);
double SinusoidalTorque(double theta, double omega, double t);
// SinusoidalTorque for drivingKind 2, else 0 (the impulsive drive kicks between steps).
double DrivingTorque(double theta, double omega, double t);
double NetTorque(double theta, double omega, double t);
void ApplyImpulse(int i);     // 2 <= i <= 400
PendulumState Derivatives(PendulumState state, double t);  // (omega, NetTorque / I)
void RungeKutta4Step(double& theta, double& omega, double& t, double h);

//------------------------------------------------------------------------------------
// The user's damping formula (--user-damping)
//------------------------------------------------------------------------------------
// Parses the formula; false with a one-line reason naming the problem and its position.
bool SetUserDamping(const std::string& formula, std::string& error);
bool UserDampingDefined();

//------------------------------------------------------------------------------------
// Checking a run before it replaces the series
//------------------------------------------------------------------------------------
struct RunCheck {
    bool ok;             // the run is defined and stays finite
    std::string reason;  // one line for the message line when not ok
};
// Tries a whole run (first point and points 2 to 400) on candidate parameters and codes
// without touching Simulation.
RunCheck TryRun(const PendulumParameters& candidate, int dampingKind, int drivingKind);
// Tries points 2 to 400 from the current first point with candidate codes.
RunCheck TryMotion(int dampingKind, int drivingKind);

// The last run as CSV text: i,t,theta,omega,angularMomentum,PE,KE,E, rows 1 to 400, %.17g.
std::string MotionCsvText();
