#!/usr/bin/env python3
"""Compares the figures of a benchmark run with their targets in bench/targets.tsv.

Usage: check.py TARGETS RESULTS [--markdown]

RESULTS has one figure a line, "ID<TAB>VALUE<TAB>UNIT" (bench/common.sh's record, and
gbench_figures.py for the Google Benchmark executables). A figure misses when it is on the
wrong side of its target, when it is measured in another unit than its target's, or when a
target has no figure at all, so a benchmark that stopped running cannot pass. A target whose
last column names a pending fix is reported as a known miss and does not fail the run; when
it is met, the report says its mark can go. Exit status 1 when anything else misses.
"""
import sys

BOUNDS = {
    "<": lambda value, target: value < target,
    "<=": lambda value, target: value <= target,
    ">=": lambda value, target: value >= target,
}


def read_targets(path):
    """The target rows in file order: (id, bound, target, unit, pending, what)."""
    rows = []
    for line in open(path):
        if line.startswith("#") or not line.strip():
            continue
        figure, bound, target, unit, pending, what = line.rstrip("\n").split("\t")
        if bound not in BOUNDS:
            sys.exit("%s: bad bound %r for %s" % (path, bound, figure))
        rows.append((figure, bound, float(target), unit, "" if pending == "-" else pending, what))
    return rows


def read_results(path):
    """The last value recorded for every figure: {id: (value, unit)}."""
    results = {}
    for line in open(path):
        figure, value, unit = line.rstrip("\n").split("\t")
        results[figure] = (float(value), unit)
    return results


def verdict(row, results):
    """The verdict of one target and whether it fails the run."""
    figure, bound, target, unit, pending, _ = row
    if figure not in results:
        return "NO FIGURE", True
    value, measured_unit = results[figure]
    if measured_unit != unit:
        return "MISSED (measured in %s, target in %s)" % (measured_unit, unit), True
    if BOUNDS[bound](value, target):
        return ("met (the pending mark can go)" if pending else "met"), False
    if pending:
        return "known miss, pending: " + pending, False
    return "MISSED", True


def main():
    targets, results = read_targets(sys.argv[1]), read_results(sys.argv[2])
    markdown = "--markdown" in sys.argv[3:]
    failed, known = 0, 0
    if markdown:
        print("| Figure | Target | Measured | Verdict |\n|---|---|---|---|")
    for row in targets:
        figure, bound, target, unit, pending, what = row
        text, fails = verdict(row, results)
        failed += fails
        known += text.startswith("known miss")
        measured = "%g %s" % (results[figure][0], results[figure][1]) if figure in results else "-"
        if markdown:
            print("| %s (`%s`) | %s %g %s | %s | %s |" % (what, figure, bound, target, unit, measured, text))
        else:
            print("%-44s %-2s %8g %-3s %12s  %s" % (figure, bound, target, unit, measured, text))
    listed = {row[0] for row in targets}
    for figure in sorted(set(results) - listed):
        if not markdown:
            print("%-44s %15s %12s  (no target)" % (figure, "", "%g %s" % results[figure]))
    print("%d of %d targets missed, %d known misses pending a fix" % (failed, len(targets), known))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
