#!/usr/bin/env python3
"""The figures of a Google Benchmark JSON report, one a line as bench/check.py reads them.

Usage: gbench_figures.py REPORT.json

Each benchmark gives "NAME<TAB>TIME<TAB>UNIT" (its real time per iteration, the median over
the repetitions when the report has repetitions) and one line
"NAME:COUNTER<TAB>VALUE<TAB>UNIT" for each counter, the unit following the counter's name
after its last underscore (page_ms -> ms). NAME is the benchmark's name without the
iteration and timing suffixes: BM_WindowPace/scale:4/delay:5.
"""
import json
import sys

SUFFIXES = ("/manual_time", "/real_time", "/process_time")
NOT_COUNTERS = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index", "label",
                "error_occurred", "error_message", "aggregate_name", "aggregate_unit"}


def figure_name(name):
    """The benchmark's name without /iterations:N and the timing suffix."""
    for suffix in SUFFIXES:
        name = name.removesuffix(suffix)
    return "/".join(part for part in name.split("/") if not part.startswith("iterations:"))


def main():
    for run in json.load(open(sys.argv[1]))["benchmarks"]:
        if run.get("error_occurred"):
            continue
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = figure_name(run["run_name"])
        print("%s\t%.4g\t%s" % (name, run["real_time"], run["time_unit"]))
        for key, value in run.items():
            if key not in NOT_COUNTERS and "_" in key:
                print("%s:%s\t%.4g\t%s" % (name, key, value, key.rsplit("_", 1)[1]))


if __name__ == "__main__":
    main()
