// long_run.cpp - the long integrations: values in batches of LaneCount SIMD lanes, each lane
// one value's own integration, sampled after every drive period; batches shared out over
// worker threads, or computed in slices on the caller's thread.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "lane_batch.h"
#include "long_run.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

// Steps between two looks at the stop flag and two reports of progress: about a
// millisecond of work, so that a stop or a slice's end is never late by more.
constexpr long StepsPerChunk = 20000;

// Where a batch goes on from: a worker's, or the caller's in slices.
struct BatchCursor {
    LaneBatch batch;
    bool open = false;
};

}  // namespace

struct LongRunJob {
    PendulumModel model;
    int parameter = 0;  // a SweepParameter, 0 for the section
    std::vector<double> values;
    long transient = 0;
    long plotted = 0;
    DriveTable sharedDrive;  // the model's period, when the values share it
    std::vector<LongRunColumn> columns;
    std::unique_ptr<std::atomic<bool>[]> ready;
    std::atomic<int> columnsDone{0};
    std::atomic<int> nextBatch{0};
    std::atomic<bool> stopping{false};
    // The section's samples as they come (column 0), published by liveCount.
    std::unique_ptr<PeriodSample[]> live;
    std::atomic<long> liveCount{0};
    std::atomic<long> stepsDone{0};
    long stepsTotal = 1;
    std::mutex progressLock;
    std::condition_variable progress;
    std::vector<std::thread> workers;
    std::atomic<int> workersRunning{0};
    BatchCursor inlineCursor;  // threads 0: the batch the caller's slices go on with
};

namespace {

//------------------------------------------------------------------------------------
// Internal functions: the drive and the lanes' torques
//------------------------------------------------------------------------------------
DriveTable MakeDriveTable(int n) {
    DriveTable table(2 * static_cast<size_t>(n) + 1);
    for (size_t i = 0; i < table.size(); i++) table[i] = LongRunSine((TwoPi * i) / (2.0 * n));
    return table;
}

int BatchCount(const LongRunJob& job) {
    return (static_cast<int>(job.values.size()) + LaneCount - 1) / LaneCount;
}

//------------------------------------------------------------------------------------
// Internal functions: batches
//------------------------------------------------------------------------------------
// Lane l of the batch starts column `column`: its torques' constants and its start.
void StartLane(LongRunJob& job, LaneBatch& batch, int l, int column) {
    LaneTrack& lane = batch.lanes[l];
    lane.column = column;
    lane.model = SweptModel(job.model, job.parameter, job.values[column]);
    const PendulumParameters& p = lane.model.params;
    lane.steps = StepsPerPeriod(p.T0, p.dt);
    if (job.parameter == SweepT0) {
        batch.ownDrives[l] = MakeDriveTable(lane.steps);
        lane.drive = batch.ownDrives[l].data();
    } else {
        lane.drive = job.sharedDrive.data();
    }
    lane.samples.reserve(job.plotted);
    LaneTorques& c = batch.torques;
    // The run's own gravity torque where sin theta is exactly 1 is its coefficient, with
    // whatever g and formula the model has.
    c.gravity[l] = GravityTorque(lane.model, TwoPi / 4, 0, 0);
    c.b[l] = p.b;
    c.amplitude[l] = p.R * p.F0;
    c.I[l] = p.I;
    c.h[l] = p.T0 / lane.steps;
    batch.theta[l] = p.theta0;
    batch.omega[l] = p.omega0;
    batch.active++;
}

// Columns of batch `index`; lanes past the last value stay idle.
void OpenBatch(LongRunJob& job, BatchCursor& cursor, int index) {
    cursor.batch = LaneBatch{};
    static const double idleDrive[3] = {0, 0, 0};
    for (int l = 0; l < LaneCount; l++) {
        cursor.batch.lanes[l].drive = idleDrive;
        cursor.batch.torques.I[l] = 1;
    }
    for (int l = 0; l < LaneCount; l++) {
        const int column = index * LaneCount + l;
        if (column < static_cast<int>(job.values.size())) StartLane(job, cursor.batch, l, column);
    }
    cursor.open = true;
}

// The column is finished: its record is written before the flag that lets it be read.
void FinishLane(LongRunJob& job, LaneBatch& batch, int l, long stoppedInPeriod) {
    LaneTrack& lane = batch.lanes[l];
    LongRunColumn& column = job.columns[lane.column];
    column.samples = std::move(lane.samples);
    column.stoppedInPeriod = stoppedInPeriod;
    job.ready[lane.column].store(true, std::memory_order_release);
    job.columnsDone.fetch_add(1, std::memory_order_acq_rel);
    lane.column = -1;
    batch.active--;
    // An idle lane integrates zeros: no torque, no step.
    batch.theta[l] = batch.omega[l] = 0;
    LaneTorques& c = batch.torques;
    c.gravity[l] = c.b[l] = c.amplitude[l] = c.h[l] = 0;
    c.I[l] = 1;
}

// The end of a lane's period: its sample after the transient, or its end.
void EndPeriod(LongRunJob& job, LaneBatch& batch, int l) {
    LaneTrack& lane = batch.lanes[l];
    lane.step = 0;
    lane.period++;
    const double theta = batch.theta[l], omega = batch.omega[l];
    if (!std::isfinite(theta) || !std::isfinite(omega))
        return FinishLane(job, batch, l, lane.period);
    if (lane.period > job.transient) {
        lane.samples.push_back({WrapAngle(theta), omega});
        if (job.live && lane.column == 0) {
            job.live[lane.samples.size() - 1] = lane.samples.back();
            job.liveCount.store(static_cast<long>(lane.samples.size()), std::memory_order_release);
        }
    }
    if (lane.period >= job.transient + job.plotted) FinishLane(job, batch, l, 0);
}

// Integrates the batch by about StepsPerChunk steps, up to the next end of a period of one
// of its lanes at a time; false once every lane is finished.
bool RunChunk(LongRunJob& job, LaneBatch& batch) {
    long done = 0;
    while (batch.active > 0 && done < StepsPerChunk) {
        int count = std::numeric_limits<int>::max();
        for (const LaneTrack& lane : batch.lanes)
            if (lane.column >= 0) count = std::min(count, lane.steps - lane.step);
        count = static_cast<int>(std::min<long>(count, StepsPerChunk));
        IntegrateLanes(batch, job.model.dampingKind, count);
        done += count;
        for (int l = 0; l < LaneCount; l++) {
            LaneTrack& lane = batch.lanes[l];
            if (lane.column < 0) continue;
            lane.step += count;
            if (lane.step == lane.steps) EndPeriod(job, batch, l);
        }
    }
    job.stepsDone.fetch_add(done, std::memory_order_relaxed);
    return batch.active > 0;
}

void NotifyProgress(LongRunJob& job) {
    std::lock_guard<std::mutex> hold(job.progressLock);
    job.progress.notify_all();
}

// One chunk of work: of the open batch, or of the next one; false when none is left.
bool WorkOnce(LongRunJob& job, BatchCursor& cursor) {
    if (job.stopping.load(std::memory_order_relaxed)) return false;
    if (!cursor.open) {
        const int index = job.nextBatch.fetch_add(1);
        if (index >= BatchCount(job)) return false;
        OpenBatch(job, cursor, index);
    }
    cursor.open = RunChunk(job, cursor.batch);
    return true;
}

// The last worker's end is the run's end, which a waiting AdvanceLongRun hears of.
void RunWorker(LongRunJob* job) {
    BatchCursor cursor;
    while (WorkOnce(*job, cursor)) {}
    job->workersRunning.fetch_sub(1);
    NotifyProgress(*job);
}

// The user's formula keeps its variables in one record: one worker evaluates it.
int WorkerCount(const LongRunJob& job, int threads) {
    if (threads <= 0) return 0;
    if (job.model.dampingKind == UserDefined && job.model.userDamping) threads = 1;
    return std::min({threads, MaxWorkerThreads, BatchCount(job)});
}

LongRunHandle StartJob(std::unique_ptr<LongRunJob> job, int threads) {
    job->columns.resize(job->values.size());
    for (size_t i = 0; i < job->values.size(); i++) job->columns[i].value = job->values[i];
    job->ready = std::make_unique<std::atomic<bool>[]>(job->values.size());
    if (job->parameter != SweepT0)
        job->sharedDrive =
            MakeDriveTable(StepsPerPeriod(job->model.params.T0, job->model.params.dt));
    long steps = 0;
    for (double value : job->values) {
        const PendulumParameters p = SweptModel(job->model, job->parameter, value).params;
        steps += StepsPerPeriod(p.T0, p.dt) * (job->transient + job->plotted);
    }
    job->stepsTotal = std::max(1L, steps);
    const int workers = WorkerCount(*job, threads);
    job->workersRunning = workers;
    for (int w = 0; w < workers; w++) {
        try {
            job->workers.emplace_back(RunWorker, job.get());
        } catch (const std::system_error&) {
            // A system without threads (the browser's) or without more of them: the workers
            // started do the work, or without any the caller's slices do.
            job->workersRunning -= workers - w;
            break;
        }
    }
    return LongRunHandle(job.release());
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void LongRunJobEnd::operator()(LongRunJob* job) const {
    StopLongRun(*job);
    delete job;
}

LongRunHandle StartSection(const PendulumModel& model, int transient, int periods, int threads) {
    auto job = std::make_unique<LongRunJob>();
    job->model = model;
    job->values = {model.params.F0};
    job->transient = transient;
    job->plotted = periods;
    job->live = std::make_unique<PeriodSample[]>(std::max(1, periods));
    return StartJob(std::move(job), std::min(threads, 1));
}

LongRunHandle StartSweep(const PendulumModel& model, const SweepRequest& request, int threads) {
    auto job = std::make_unique<LongRunJob>();
    job->model = model;
    job->parameter = request.parameter;
    for (int i = 0; i < request.count; i++) job->values.push_back(SweepValue(request, i));
    job->transient = request.transient;
    job->plotted = request.plotted;
    return StartJob(std::move(job), threads);
}

// Workers: a wait until the time is up or they are done. The caller's thread: chunks until
// the time is up.
bool AdvanceLongRun(LongRunJob& job, int ms) {
    if (LongRunDone(job)) return true;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, ms));
    if (job.workers.empty()) {
        do {
            if (!WorkOnce(job, job.inlineCursor)) break;
        } while (std::chrono::steady_clock::now() < until);
    } else {
        std::unique_lock<std::mutex> hold(job.progressLock);
        job.progress.wait_until(hold, until, [&job] { return job.workersRunning.load() == 0; });
    }
    return LongRunDone(job);
}

void StopLongRun(LongRunJob& job) {
    job.stopping = true;
    for (std::thread& worker : job.workers)
        if (worker.joinable()) worker.join();
}

bool LongRunDone(const LongRunJob& job) {
    if (job.columnsDone.load(std::memory_order_acquire) == LongRunColumnCount(job)) return true;
    if (!job.stopping.load()) return false;
    return job.workers.empty() || job.workersRunning.load() == 0;
}

int LongRunColumnCount(const LongRunJob& job) { return static_cast<int>(job.columns.size()); }

bool LongRunColumnReady(const LongRunJob& job, int i) {
    return job.ready[i].load(std::memory_order_acquire);
}

const LongRunColumn& LongRunColumnAt(const LongRunJob& job, int i) { return job.columns[i]; }

int SectionSamplesReady(const LongRunJob& job) {
    return static_cast<int>(job.liveCount.load(std::memory_order_acquire));
}

const PeriodSample* SectionSamples(const LongRunJob& job) { return job.live.get(); }

int LongRunPercent(const LongRunJob& job) {
    if (job.columnsDone.load() == LongRunColumnCount(job)) return 100;
    const double part = double(job.stepsDone.load(std::memory_order_relaxed)) / job.stepsTotal;
    return std::clamp(static_cast<int>(100 * part), 0, 99);
}

const PendulumModel& LongRunModel(const LongRunJob& job) { return job.model; }
long LongRunTransient(const LongRunJob& job) { return job.transient; }
int LongRunParameter(const LongRunJob& job) { return job.parameter; }

// The sine of the lanes, in lane 0.
double LongRunSine(double x) { return SineLanes(Broadcast(x))[0]; }
