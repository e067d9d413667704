#!/usr/bin/env python3
"""Exits 0 when two CSV files have the same rows and texts, and numbers equal within
1e-14 relative (an absolute 1e-300 for values at zero); else names the first difference."""
import sys

TOLERANCE = 1e-14


def same_cell(a, b):
    if a == b:
        return True
    try:
        x, y = float(a), float(b)
    except ValueError:
        return False
    return abs(x - y) <= TOLERANCE * max(abs(x), abs(y)) or abs(x - y) < 1e-300


def main():
    first = open(sys.argv[1]).read().splitlines()
    second = open(sys.argv[2]).read().splitlines()
    if len(first) != len(second):
        sys.exit(f"{len(first)} rows against {len(second)}")
    for row, (a, b) in enumerate(zip(first, second), 1):
        cells_a, cells_b = a.split(","), b.split(",")
        if len(cells_a) != len(cells_b) or not all(map(same_cell, cells_a, cells_b)):
            sys.exit(f"row {row}: {a} | {b}")


if __name__ == "__main__":
    main()
