// simulation.cpp - the pendulum's parameters and series, its torques, and the fourth-order
// Runge-Kutta run that fills the series.

#include "simulation.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "muparser_api.h"
#include "shortest_number.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------

// Gives a parser made by muParser back to it.
struct ParserRelease {
    void operator()(void* parser) const { MuParser.Release(parser); }
};
using FormulaParser = std::unique_ptr<void, ParserRelease>;

// The user's damping formula and the variables it is bound to.
struct UserFormula {
    FormulaParser parser;
    std::string text;  // as the user gave it
    double theta = 0, omega = 0, t = 0;
    PendulumParameters params;  // of the run, for the parameters that are formula variables
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------

SimulationState Simulation;
static UserFormula userFormula;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------

// Angular momentum and energies of point i from its angle and angular velocity.
static void StoreDerivedValues(const PendulumModel& model, MotionSeries& s, int i) {
    const double I = model.params.I;
    s.angularMomentum[i] = I * s.omega[i];
    s.PE[i] = PotentialEnergy(model, s.theta[i]);
    s.KE[i] = ((I * 0.5) * s.omega[i]) * s.omega[i];
    s.E[i] = s.KE[i] + s.PE[i];
}

static bool PointFinite(const MotionSeries& s, int i) {
    return std::isfinite(s.t[i]) && std::isfinite(s.theta[i]) && std::isfinite(s.omega[i]) &&
           std::isfinite(s.angularMomentum[i]) && std::isfinite(s.PE[i]) &&
           std::isfinite(s.KE[i]) && std::isfinite(s.E[i]);
}

// The one-line reason for a run whose point i left the range of numbers.
static std::string RangeReason(const MotionSeries& s, int i) {
    double t = s.t[i];
    if (!std::isfinite(t) && i > 1) t = s.t[i - 1];
    char text[80];
    if (std::fabs(t) < 1e7)
        std::snprintf(text, sizeof text, "%.3f", t);
    else
        std::snprintf(text, sizeof text, "%.3e", t);
    return std::string("The motion leaves the range of numbers at t = ") + text + " s";
}

// The first parameter that must not be zero and is: a mass or length no run can have.
static const RunParameter* ZeroParameterOf(const PendulumParameters& p) {
    for (const RunParameter& row : RunParameters)
        if ((row.uses & MustNotBeZero) && p.*row.value == 0) return &row;
    return nullptr;
}

// The first point of a run that is not finite, as the reason for a refusal; empty when all are.
static std::string SeriesFault(const MotionSeries& s) {
    for (int i = 1; i <= PointsPerRun; i++)
        if (!PointFinite(s, i)) return RangeReason(s, i);
    return "";
}

static double ViscousTorque(const PendulumModel& model, double, double omega, double) {
    return (-model.params.b) * omega;
}

// Coulomb friction -b*omega/|omega|: a constant torque against the motion, none at rest.
static double FrictionTorque(const PendulumModel& model, double, double omega, double) {
    const double b = model.params.b;
    if (omega > 0) return -b;
    if (omega < 0) return b;
    return 0;
}

static double DragTorque(const PendulumModel& model, double, double omega, double) {
    return ((-model.params.b) * omega) * std::sqrt(omega * omega);
}

// The user's formula on the state and the model's parameters; 0 without a formula, NaN if
// it cannot be evaluated.
static double UserTorque(const PendulumModel& model, double theta, double omega, double t) {
    UserFormula* u = model.userDamping;
    if (!u) return 0;
    const PendulumParameters& p = model.params;
    u->theta = theta;
    u->omega = omega;
    u->t = t;
    u->params = p;
    const double torque = MuParser.Eval(u->parser.get());
    return MuParser.Error(u->parser.get()) ? NAN : torque;
}

// muParser's message in this program's style: one line, no full stop, and the place only
// once, as the program names places (muParser's own way of giving it, in any of its forms,
// is taken off): "at position N" counted from 1, or "at the end of the formula" for
// muParser's position just past the last character (position counted from 0).
static std::string FormulaError(std::string text, int position, size_t length) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    for (const char* own :
         {" found at position", " at expression position", " at position", " (position:"})
        if (size_t at = text.find(own); at != std::string::npos) text.erase(at);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    if (position >= 0 && static_cast<size_t>(position) >= length)
        text += " at the end of the formula";
    else if (position >= 0)
        text += " at position " + std::to_string(position + 1);
    return "--user-damping: " + text;
}

// The error muParser recorded for its last call on parser, in this program's style; empty
// when that call succeeded. Asking clears the record.
static std::string ParserFailure(void* parser, const std::string& formula) {
    if (!MuParser.Error(parser)) return "";
    const char* message = MuParser.GetErrorMsg(parser);
    return FormulaError(message ? message : "", MuParser.GetErrorPos(parser), formula.size());
}

// A parser bound to the formula's variables.
static FormulaParser MakeFormulaParser() {
    FormulaParser parser(MuParser.Create(muBASETYPE_FLOAT));
    UserFormula& u = userFormula;
    void* p = parser.get();
    MuParser.DefineVar(p, "theta", &u.theta);
    MuParser.DefineVar(p, "omega", &u.omega);
    MuParser.DefineVar(p, "t", &u.t);
    for (const RunParameter& row : RunParameters)
        if (row.uses & FormulaVariable) MuParser.DefineVar(p, row.symbol, &(u.params.*row.value));
    return parser;
}

//------------------------------------------------------------------------------------
// Public functions: the table, the program's model and its last run
//------------------------------------------------------------------------------------
// The rows marked DataField, counted from 1 in the table's order.
const RunParameter* DataFieldParameter(int k) {
    int field = 0;
    for (const RunParameter& row : RunParameters)
        if ((row.uses & DataField) && ++field == k) return &row;
    return nullptr;
}

// The formula goes with the model only once one is set, so kind 4 has no torque without it.
PendulumModel CurrentModel() {
    UserFormula* formula = userFormula.parser ? &userFormula : nullptr;
    return {Simulation.params, Simulation.dampingKind, Simulation.drivingKind, formula};
}

// Back to program start: no run, no user formula.
void ResetSimulation() {
    Simulation = SimulationState{};
    userFormula.parser.reset();
    userFormula.text.clear();
}

void SetDefaultParameters() {
    static_cast<SimulationSettings&>(Simulation) = SimulationSettings{};
    Simulation.series = ComputeRun(CurrentModel());
}

// The formula stays the program's: a model can only carry the one that is set.
void SetModel(const PendulumModel& model, const MotionSeries& run) {
    Simulation.params = model.params;
    Simulation.dampingKind = static_cast<int16_t>(model.dampingKind);
    Simulation.drivingKind = static_cast<int16_t>(model.drivingKind);
    Simulation.series = run;
}

const MotionSeries& LastRun() { return Simulation.series; }

//------------------------------------------------------------------------------------
// Public functions: a run of a model
//------------------------------------------------------------------------------------
// A whole run into a series of its own; the program's model and last run stay untouched.
MotionSeries ComputeRun(const PendulumModel& model) {
    MotionSeries series;
    ComputeFirstPoint(model, series);
    ComputeMotion(model, series);
    return series;
}

// The initial conditions, with their momentum and energies.
void ComputeFirstPoint(const PendulumModel& model, MotionSeries& s) {
    s.t[1] = 0;
    s.theta[1] = model.params.theta0;
    s.omega[1] = model.params.omega0;
    StoreDerivedValues(model, s, 1);
}

// Point i from point i-1 by one step of dt; time grows by repeated addition.
void ComputePoint(const PendulumModel& model, MotionSeries& s, int i) {
    if (i < 2 || i > PointsPerRun) return;
    double theta = s.theta[i - 1], omega = s.omega[i - 1], t = s.t[i - 1];
    RungeKutta4Step(model, theta, omega, t, model.params.dt);
    s.theta[i] = theta;
    s.omega[i] = omega;
    s.t[i] = t;
    StoreDerivedValues(model, s, i);
}

// The kick replaces omega[i] after its momentum and energies are stored.
void ComputeMotion(const PendulumModel& model, MotionSeries& series) {
    for (int i = 2; i <= PointsPerRun; i++) {
        ComputePoint(model, series, i);
        if (model.drivingKind == Impulsive) ApplyImpulse(model, series, i);
    }
}

// A kick back at the turning point on the positive side, adding ((F0*R)*dt)/I to |omega|.
void ApplyImpulse(const PendulumModel& model, MotionSeries& s, int i) {
    if (i < 2 || i > PointsPerRun) return;
    if (!(s.omega[i - 1] > 0)) return;
    if (s.omega[i] == 0 || s.omega[i - 1] * s.omega[i] < 0) {
        const PendulumParameters& p = model.params;
        const double kick = ((p.F0 * p.R) * p.dt) / p.I;
        const double kick2 = kick * kick;
        s.omega[i] = -std::sqrt(s.omega[i] * s.omega[i] + kick2);
    }
}

double PotentialEnergy(const PendulumModel& model, double theta) {
    const PendulumParameters& p = model.params;
    return ((p.m * p.g) * p.R) * (1 - std::cos(theta));
}

PendulumState Derivatives(const PendulumModel& model, PendulumState state, double t) {
    return {state.omega, NetTorque(model, state.theta, state.omega, t) / model.params.I};
}

// One classical fourth-order Runge-Kutta step; each stage sees the time it stands for.
void RungeKutta4Step(const PendulumModel& model, double& theta, double& omega, double& t,
                     double h) {
    const double tMid = t + h / 2;
    PendulumState d = Derivatives(model, {theta, omega}, t);
    const double k1theta = h * d.theta, k1omega = h * d.omega;
    d = Derivatives(model, {theta + k1theta / 2, omega + k1omega / 2}, tMid);
    const double k2theta = h * d.theta, k2omega = h * d.omega;
    d = Derivatives(model, {theta + k2theta / 2, omega + k2omega / 2}, tMid);
    const double k3theta = h * d.theta, k3omega = h * d.omega;
    d = Derivatives(model, {theta + k3theta, omega + k3omega}, t + h);
    const double k4theta = h * d.theta, k4omega = h * d.omega;
    theta = theta + k1theta / 6 + k2theta / 3 + k3theta / 3 + k4theta / 6;
    omega = omega + k1omega / 6 + k2omega / 3 + k3omega / 3 + k4omega / 6;
    t = t + h;
}

double GravityTorque(const PendulumModel& model, double theta, double, double) {
    const PendulumParameters& p = model.params;
    return ((-p.m * p.g) * p.R) * std::sin(theta);
}

// The torque of the model's damping kind; codes without a torque contribute none.
double DampingTorque(const PendulumModel& model, double theta, double omega, double t) {
    switch (model.dampingKind) {
        case Viscous:
            return ViscousTorque(model, theta, omega, t);
        case Friction:
            return FrictionTorque(model, theta, omega, t);
        case Drag:
            return DragTorque(model, theta, omega, t);
        case UserDefined:
            return UserTorque(model, theta, omega, t);
        default:
            return 0;
    }
}

double SinusoidalTorque(const PendulumModel& model, double, double, double t) {
    const PendulumParameters& p = model.params;
    if (p.T0 > 0) return (p.R * p.F0) * std::sin((t * TwoPi) / p.T0);
    return 0;
}

// The impulsive drive acts between steps, so only the sinusoidal one is a torque here.
double DrivingTorque(const PendulumModel& model, double theta, double omega, double t) {
    if (model.drivingKind == Sinusoidal) return SinusoidalTorque(model, theta, omega, t);
    return 0;
}

double NetTorque(const PendulumModel& model, double theta, double omega, double t) {
    return (GravityTorque(model, theta, omega, t) + DampingTorque(model, theta, omega, t)) +
           DrivingTorque(model, theta, omega, t);
}

//------------------------------------------------------------------------------------
// Public functions: the user's formula and the checks
//------------------------------------------------------------------------------------

// Parses the formula once; a formula that is refused leaves the previous one in force.
// muParser is loaded with the first formula.
bool SetUserDamping(const std::string& formula, std::string& error) {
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
    userFormula.text = formula;
    error.clear();
    return true;
}

bool UserDampingDefined() { return userFormula.parser != nullptr; }

std::string UserDampingText() { return userFormula.text; }

// A zero mass or length is refused before anything divides by it; else the whole run is tried.
RunCheck CheckRun(const PendulumModel& model) {
    if (const RunParameter* zero = ZeroParameterOf(model.params))
        return {false,
                std::string(zero->label) + " " + zero->symbol + " must be a number other than 0",
                ZeroParameter,
                zero,
                {}};
    RunCheck check{true, "", RunSound, nullptr, ComputeRun(model)};
    check.reason = SeriesFault(check.run);
    if (!check.reason.empty()) {
        check.ok = false;
        check.fault = LeavesRange;
    }
    return check;
}

std::string RunCsvText(const MotionSeries& s) {
    std::string text = "i,t,theta,omega,angularMomentum,PE,KE,E\n";
    for (int i = 1; i <= PointsPerRun; i++) {
        text += std::to_string(i);
        for (const CurveArray* column :
             {&s.t, &s.theta, &s.omega, &s.angularMomentum, &s.PE, &s.KE, &s.E}) {
            text += ',';
            text += ShortestNumberText((*column)[i]);
        }
        text += "\n";
    }
    return text;
}

std::string ParameterLine(const std::string& name, double value, const std::string& unit) {
    std::string line = name + " = " + ShortestNumberText(value);
    return (unit.empty() ? line : line + " " + unit) + "\n";
}
