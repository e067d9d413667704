// simulation.cpp - the pendulum's parameters and series, its torques, and the fourth-order
// Runge-Kutta run that fills the series.

#include "simulation/simulation.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "simulation/muparser_api.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------

// A run tried on candidate parameters and codes, into its own series.
struct TrialRun {
    bool active = false;
    PendulumParameters params;
    int dampingKind = Viscous;
    int drivingKind = Impulsive;
    MotionSeries series;
};

// Gives a parser made by muParser back to it.
struct ParserRelease {
    void operator()(void* parser) const { MuParser.Release(parser); }
};
using FormulaParser = std::unique_ptr<void, ParserRelease>;

// The user's damping formula and the variables it is bound to.
struct UserFormula {
    FormulaParser parser;
    double theta = 0, omega = 0, t = 0, m = 0, R = 0, b = 0, F0 = 0, T0 = 0, dt = 0, I = 0;
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------

SimulationState Simulation;
static TrialRun trial;
static UserFormula userFormula;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------

// The parameters the torques read: a trial's while one runs, the program's otherwise.
static const PendulumParameters& Params()
{
    return trial.active ? trial.params : Simulation.params;
}

static int DampingCode() { return trial.active ? trial.dampingKind : Simulation.dampingKind; }
static int DrivingCode() { return trial.active ? trial.drivingKind : Simulation.drivingKind; }

// The series a run writes: a trial's scratch series while one runs.
static MotionSeries& Series()
{
    return trial.active ? trial.series : Simulation.series;
}

// Angular momentum and energies of point i from its angle and angular velocity.
static void StoreDerivedValues(MotionSeries& s, int i)
{
    const double I = Params().I;
    s.angularMomentum[i] = I * s.omega[i];
    s.PE[i] = PotentialEnergy(s.theta[i]);
    s.KE[i] = ((I * 0.5) * s.omega[i]) * s.omega[i];
    s.E[i] = s.KE[i] + s.PE[i];
}

static bool PointFinite(const MotionSeries& s, int i)
{
    return std::isfinite(s.t[i]) && std::isfinite(s.theta[i]) && std::isfinite(s.omega[i]) &&
           std::isfinite(s.angularMomentum[i]) && std::isfinite(s.PE[i]) &&
           std::isfinite(s.KE[i]) && std::isfinite(s.E[i]);
}

// The one-line reason for a run whose point i left the range of numbers.
static std::string RangeReason(const MotionSeries& s, int i)
{
    double t = s.t[i];
    if (!std::isfinite(t) && i > 1) t = s.t[i - 1];
    char text[80];
    if (std::fabs(t) < 1e7)
        std::snprintf(text, sizeof text, "%.3f", t);
    else
        std::snprintf(text, sizeof text, "%.3e", t);
    return std::string("The motion leaves the range of numbers at t = ") + text + " s";
}

// Runs the trial set up by the caller with the program's own run, then finds the first
// point that is not finite; the torques then read the program's state again.
static RunCheck FinishTrial(bool withFirstPoint)
{
    const PendulumParameters& p = trial.params;
    if (p.m == 0) return {false, "The mass m must not be 0"};
    if (p.R == 0) return {false, "The length R must not be 0"};
    trial.active = true;
    if (withFirstPoint) ComputeFirstPoint();
    ComputeMotion();
    trial.active = false;
    for (int i = 1; i <= PointsPerRun; i++)
        if (!PointFinite(trial.series, i)) return {false, RangeReason(trial.series, i)};
    return {true, ""};
}

// muParser's message in this program's style: one line, no full stop, and the place as the
// program names places: "at position N" counted from 1, or "at the end of the formula" for
// muParser's position just past the last character (position counted from 0).
static std::string FormulaError(std::string text, int position, size_t length)
{
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    for (const char* own : {" found at position", " at position"})
        if (size_t at = text.find(own); at != std::string::npos) text.erase(at);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    if (position >= 0 && static_cast<size_t>(position) >= length) text += " at the end of the formula";
    else if (position >= 0) text += " at position " + std::to_string(position + 1);
    return "--user-damping: " + text;
}

// The error muParser recorded for its last call on parser, in this program's style; empty
// when that call succeeded. Asking clears the record.
static std::string ParserFailure(void* parser, const std::string& formula)
{
    if (!MuParser.Error(parser)) return "";
    const char* message = MuParser.GetErrorMsg(parser);
    return FormulaError(message ? message : "", MuParser.GetErrorPos(parser), formula.size());
}

// A parser bound to the formula's variables.
static FormulaParser MakeFormulaParser()
{
    FormulaParser parser(MuParser.Create(muBASETYPE_FLOAT));
    UserFormula& u = userFormula;
    void* p = parser.get();
    MuParser.DefineVar(p, "theta", &u.theta);
    MuParser.DefineVar(p, "omega", &u.omega);
    MuParser.DefineVar(p, "t", &u.t);
    MuParser.DefineVar(p, "m", &u.m);
    MuParser.DefineVar(p, "R", &u.R);
    MuParser.DefineVar(p, "b", &u.b);
    MuParser.DefineVar(p, "F0", &u.F0);
    MuParser.DefineVar(p, "T0", &u.T0);
    MuParser.DefineVar(p, "dt", &u.dt);
    MuParser.DefineVar(p, "I", &u.I);
    return parser;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------

// Back to program start: no run, no user formula, no trial.
void ResetSimulation()
{
    Simulation = SimulationState{};
    trial.active = false;
    userFormula.parser.reset();
}

// Start-up values, in the order the program has always set them, then the first run.
void SetDefaultParameters()
{
    PendulumParameters& p = Simulation.params;
    p.m = 1.0;
    p.b = 0;
    p.R = 1.0;
    p.dt = 0.05;
    p.I = MomentOfInertia();
    p.theta0 = 0.1;
    p.omega0 = 0;
    p.F0 = 0;
    p.T0 = 2.0;
    Simulation.graphPage = 1;
    Simulation.dampingKind = Viscous;
    Simulation.drivingKind = Impulsive;
    Simulation.timeDelay = 5;
    ComputeFirstPoint();
    ComputeMotion();
}

double MomentOfInertia()
{
    return (Simulation.params.m * Simulation.params.R) * Simulation.params.R;
}

double PotentialEnergy(double theta)
{
    const PendulumParameters& p = Params();
    return ((p.m * g) * p.R) * (1 - std::cos(theta));
}

void ComputeFirstPoint()
{
    const PendulumParameters& p = Params();
    MotionSeries& s = Series();
    s.t[1] = 0;
    s.theta[1] = p.theta0;
    s.omega[1] = p.omega0;
    StoreDerivedValues(s, 1);
}

// Point i from point i-1 by one step of dt; time grows by repeated addition.
void ComputePoint(int i)
{
    if (i < 2 || i > PointsPerRun) return;
    MotionSeries& s = Series();
    double theta = s.theta[i - 1], omega = s.omega[i - 1], t = s.t[i - 1];
    RungeKutta4Step(theta, omega, t, Params().dt);
    s.theta[i] = theta;
    s.omega[i] = omega;
    s.t[i] = t;
    StoreDerivedValues(s, i);
}

// Points 2 to 400; the kick replaces omega[i] after its momentum and energies are stored.
void ComputeMotion()
{
    for (int i = 2; i <= PointsPerRun; i++) {
        ComputePoint(i);
        if (DrivingCode() == Impulsive) ApplyImpulse(i);
    }
}

double GravityTorque(double theta, double, double)
{
    const PendulumParameters& p = Params();
    return ((-p.m * g) * p.R) * std::sin(theta);
}

double ViscousTorque(double, double omega, double)
{
    return (-Params().b) * omega;
}

// Coulomb friction -b*omega/|omega|: a constant torque against the motion, none at rest.
double FrictionTorque(double, double omega, double)
{
    const double b = Params().b;
    if (omega > 0) return -b;
    if (omega < 0) return b;
    return 0;
}

double DragTorque(double, double omega, double)
{
    return ((-Params().b) * omega) * std::sqrt(omega * omega);
}

// The user's formula on the state and the parameters in use; NaN if it cannot be evaluated.
double UserTorque(double theta, double omega, double t)
{
    UserFormula& u = userFormula;
    if (!u.parser) return 0;
    const PendulumParameters& p = Params();
    u.theta = theta;
    u.omega = omega;
    u.t = t;
    u.m = p.m;
    u.R = p.R;
    u.b = p.b;
    u.F0 = p.F0;
    u.T0 = p.T0;
    u.dt = p.dt;
    u.I = p.I;
    const double torque = MuParser.Eval(u.parser.get());
    return MuParser.Error(u.parser.get()) ? NAN : torque;
}

// The torque of the chosen damping kind; codes without a torque contribute none.
double DampingTorque(double theta, double omega, double t)
{
    switch (DampingCode()) {
    case Viscous: return ViscousTorque(theta, omega, t);
    case Friction: return FrictionTorque(theta, omega, t);
    case Drag: return DragTorque(theta, omega, t);
    case UserDefined: return UserTorque(theta, omega, t);
    default: return 0;
    }
}

double SinusoidalTorque(double, double, double t)
{
    const PendulumParameters& p = Params();
    if (p.T0 > 0) return (p.R * p.F0) * std::sin((t * TwoPi) / p.T0);
    return 0;
}

// The impulsive drive acts between steps, so only the sinusoidal one is a torque here.
double DrivingTorque(double theta, double omega, double t)
{
    if (DrivingCode() == Sinusoidal) return SinusoidalTorque(theta, omega, t);
    return 0;
}

double NetTorque(double theta, double omega, double t)
{
    return (GravityTorque(theta, omega, t) + DampingTorque(theta, omega, t)) +
           DrivingTorque(theta, omega, t);
}

// A kick back at the turning point on the positive side, adding ((F0*R)*dt)/I to |omega|.
void ApplyImpulse(int i)
{
    if (i < 2 || i > PointsPerRun) return;
    MotionSeries& s = Series();
    if (!(s.omega[i - 1] > 0)) return;
    if (s.omega[i] == 0 || s.omega[i - 1] * s.omega[i] < 0) {
        const PendulumParameters& p = Params();
        const double kick = ((p.F0 * p.R) * p.dt) / p.I;
        const double kick2 = kick * kick;
        s.omega[i] = -std::sqrt(s.omega[i] * s.omega[i] + kick2);
    }
}

PendulumState Derivatives(PendulumState state, double t)
{
    return {state.omega, NetTorque(state.theta, state.omega, t) / Params().I};
}

// One classical fourth-order Runge-Kutta step; each stage sees the time it stands for.
void RungeKutta4Step(double& theta, double& omega, double& t, double h)
{
    const double tMid = t + h / 2;
    PendulumState d = Derivatives({theta, omega}, t);
    const double k1theta = h * d.theta, k1omega = h * d.omega;
    d = Derivatives({theta + k1theta / 2, omega + k1omega / 2}, tMid);
    const double k2theta = h * d.theta, k2omega = h * d.omega;
    d = Derivatives({theta + k2theta / 2, omega + k2omega / 2}, tMid);
    const double k3theta = h * d.theta, k3omega = h * d.omega;
    d = Derivatives({theta + k3theta, omega + k3omega}, t + h);
    const double k4theta = h * d.theta, k4omega = h * d.omega;
    theta = theta + k1theta / 6 + k2theta / 3 + k3theta / 3 + k4theta / 6;
    omega = omega + k1omega / 6 + k2omega / 3 + k3omega / 3 + k4omega / 6;
    t = t + h;
}

// Parses the formula once; a formula that is refused leaves the previous one in force.
// muParser is loaded with the first formula.
bool SetUserDamping(const std::string& formula, std::string& error)
{
    std::string reason;
    if (!LoadMuParser(reason)) {
        error = "--user-damping: " + reason;
        return false;
    }
    FormulaParser parser = MakeFormulaParser();
    MuParser.SetExpr(parser.get(), formula.c_str());
    error = ParserFailure(parser.get(), formula);
    if (error.empty()) {
        MuParser.Eval(parser.get());
        error = ParserFailure(parser.get(), formula);
    }
    if (!error.empty()) return false;
    userFormula.parser = std::move(parser);
    error.clear();
    return true;
}

bool UserDampingDefined()
{
    return userFormula.parser != nullptr;
}

// A whole run on the candidate (its I derived from its m and R), into scratch storage.
RunCheck TryRun(const PendulumParameters& candidate, int dampingKind, int drivingKind)
{
    trial.params = candidate;
    trial.params.I = (candidate.m * candidate.R) * candidate.R;
    trial.dampingKind = dampingKind;
    trial.drivingKind = drivingKind;
    return FinishTrial(true);
}

// Points 2 to 400 from the current first point, with the current parameters and new codes.
RunCheck TryMotion(int dampingKind, int drivingKind)
{
    trial.params = Simulation.params;
    trial.dampingKind = dampingKind;
    trial.drivingKind = drivingKind;
    MotionSeries& s = trial.series;
    const MotionSeries& from = Simulation.series;
    s.t[1] = from.t[1];
    s.theta[1] = from.theta[1];
    s.omega[1] = from.omega[1];
    s.angularMomentum[1] = from.angularMomentum[1];
    s.PE[1] = from.PE[1];
    s.KE[1] = from.KE[1];
    s.E[1] = from.E[1];
    return FinishTrial(false);
}

bool WriteMotionCsv(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    const MotionSeries& s = Simulation.series;
    std::fprintf(file, "i,t,theta,omega,angularMomentum,PE,KE,E\n");
    for (int i = 1; i <= PointsPerRun; i++)
        std::fprintf(file, "%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", i, s.t[i],
                     s.theta[i], s.omega[i], s.angularMomentum[i], s.PE[i], s.KE[i], s.E[i]);
    const bool written = !std::ferror(file);
    return std::fclose(file) == 0 && written;
}
