#!/usr/bin/env python3
"""Times `pelumo-db dump` against the same CSV written with shapelib's DBF reader.

Both run as separate processes on the same table, writing to /dev/null; each is timed
by the wall clock several times and the best run counts, so that the figures show the
programs and not the other work of a shared machine. The processor time (user and
system) of the best run of each is shown beside it, as it suffers less from a busy
machine. The outputs are compared once.
"""
import resource
import subprocess
import sys
import time


def children_cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def best_seconds(command, runs):
    best_wall, best_cpu = float("inf"), float("inf")
    for _ in range(runs):
        cpu_before = children_cpu_seconds()
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        best_wall = min(best_wall, time.perf_counter() - start)
        best_cpu = min(best_cpu, children_cpu_seconds() - cpu_before)
    return best_wall, best_cpu


def output_of(command):
    return subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout


def main(pelumo_db, shapelib_dump, table, runs=7):
    ours = [pelumo_db, "dump", table]
    theirs = [shapelib_dump, table]
    same = output_of(ours) == output_of(theirs)
    ours_s, ours_cpu = best_seconds(ours, runs)
    theirs_s, theirs_cpu = best_seconds(theirs, runs)
    print(f"\ndump of {table} (best of {runs})        wall clock   processor")
    print(f"  pelumo-db dump          {ours_s * 1000:12.1f} ms {ours_cpu * 1000:9.1f} ms")
    print(f"  shapelib DBF reader     {theirs_s * 1000:12.1f} ms {theirs_cpu * 1000:9.1f} ms")
    print(f"  pelumo-db / shapelib    {ours_s / theirs_s:12.2f}    {ours_cpu / theirs_cpu:9.2f}     (target < 1)")
    print(f"  same CSV                {'yes' if same else 'NO: the outputs differ'}")
    return 0 if same else 1


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) not in (3, 4):
        sys.exit("usage: dump_compare.py PELUMO_DB SHAPELIB_DUMP TABLE [RUNS]")
    sys.exit(main(*args[:3], *(int(a) for a in args[3:])))
