#!/usr/bin/env python3
"""Prints each benchmark figure and its ratio to the floor measured in the same run."""
import json
import sys


def per_item_ns(bench):
    items = bench.get("items_per_second")
    return 1e9 / items if items else float("nan")


def main(path):
    with open(path) as f:
        runs = {b["name"]: b for b in json.load(f)["benchmarks"] if b.get("run_type") != "aggregate"}

    def get(name, size):
        return runs.get(f"{name}/{size}") or runs.get(f"{name}/{size}/real_time")

    sizes = [1000, 100000, 1000000]
    print(f"{'figure':<34}{'1,000':>14}{'100,000':>14}{'1,000,000':>14}   (ns per record)")
    for name in ["BM_PlainRead", "BM_ScanDecode", "BM_Append", "BM_ReplaceWithIndex", "BM_Pack",
                 "BM_SortKeyPairs", "BM_MakeIndex", "BM_IndexNavigation", "BM_Find", "BM_IdealSearch", "BM_SearchFloor",
                 "BM_RandomRecordRead", "BM_Recalculation"]:
        cells = [get(name, s) for s in sizes]
        if not any(cells):
            continue
        print(f"{name:<34}" + "".join(f"{per_item_ns(c):>14.1f}" if c else f"{'-':>14}" for c in cells))

    def ratio(label, num, den, target):
        for s in sizes:
            a, b = get(num, s), get(den, s)
            if a and b:
                r = per_item_ns(a) / per_item_ns(b)
                print(f"  {label} at {s:>9,}: {r:6.2f}  (target {target})")

    def growth(label, name, target=None):
        small, large = get(name, 1000), get(name, 1000000)
        if small and large:
            note = f"target {target}" if target else "no target: what the machine allows"
            print(f"  {label}: {per_item_ns(large) / per_item_ns(small):6.2f}  ({note})")

    print("\nRatios")
    ratio("scan / plain read", "BM_ScanDecode", "BM_PlainRead", "<= 4")
    ratio("MakeIndex / std::sort of pairs", "BM_MakeIndex", "BM_SortKeyPairs", "<= 3 at 1,000,000")
    growth("navigation per record, 1,000,000 vs 1,000", "BM_IndexNavigation", "<= 1.5")
    growth("Find per key, 1,000,000 vs 1,000", "BM_Find", "<= 1.5")
    # No search finds a record for less than the ideal one over keys in memory plus the
    # record's read; Find is judged against that floor, whose growth is the machine's.
    growth("  its floor (ideal search + record read)", "BM_SearchFloor")
    growth("  the ideal search alone", "BM_IdealSearch")
    ratio("Find / its floor", "BM_Find", "BM_SearchFloor", "about 1")
    growth("recalculation per reading, 1,000,000 vs 1,000", "BM_Recalculation", "about 1 (linear)")
    build = get("BM_MakeIndex", 1000000)
    if build and "peak_MB_child" in build:
        print(f"  MakeIndex peak memory at 1,000,000: {build['peak_MB_child']:.1f} MB (target < 256 MB)")


if __name__ == "__main__":
    main(sys.argv[1])
