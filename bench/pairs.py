#!/usr/bin/env python3
"""Times whole processes as interleaved rounds: A B C, B C A, C A B, ... so that a change of
the shared machine's load hits every command alike.

Usage: pairs.py ROUNDS COMMAND [COMMAND ...]   (each COMMAND one shell-quoted string)

"{n}" in a command becomes the number of the run (0, 1, ...; the warm-up runs first), so
that a command can write a new file in every round, as a user's script writing its pictures
does; a command without it writes over the same file each time.

Prints one line per command, "median_ms MEDIAN", and then one line for each
two commands J < K, "ratio_J_K RATIO": the median over the rounds of (time of command J /
time of command K) in the same round. Standard output of the commands goes to /dev/null; a command
that fails stops the run with its status.
"""
import os
import shlex
import statistics
import sys
import time

WARMUP_ROUNDS = 3


def run(argv):
    """Wall time in ms from spawn to reaped exit. (Not the peak memory: a child spawned from
    this process counts this process's memory until its exec; GNU time measures that.)"""
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ,
                          file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("%s failed with status %d" % (shlex.join(argv), code))
    return elapsed


def numbered(command, n):
    """The command of run n: every "{n}" in its words replaced by n."""
    return [word.replace("{n}", str(n)) for word in command]


def main():
    rounds = int(sys.argv[1])
    commands = [shlex.split(c) for c in sys.argv[2:]]
    for n in range(WARMUP_ROUNDS):
        for command in commands:
            run(numbered(command, n))
    times = [[] for _ in commands]
    # Each round starts one command later, so that no command always runs right after the
    # same other one (a process that follows gnuplot finds colder caches).
    for r in range(rounds):
        for step in range(len(commands)):
            k = (r + step) % len(commands)
            times[k].append(run(numbered(commands[k], WARMUP_ROUNDS + r)))
    for k in range(len(commands)):
        print("median_ms %.3f" % statistics.median(times[k]))
    for j in range(len(commands)):
        for k in range(j + 1, len(commands)):
            print("ratio_%d_%d %.3f" % (j, k, statistics.median(a / b for a, b in zip(times[j], times[k]))))


if __name__ == "__main__":
    main()
