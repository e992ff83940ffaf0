#!/usr/bin/env python3
"""Kills the game at random moments of its first start and of unlocks on the kitty map, then starts it cleanly.

Usage: [BUILD=build] [JOBS=n] [COPIES=n] tools/kill_soak.py [SECONDS]      (default: 60; COPIES 1)

Each job keeps one data folder on the build's disk, begun afresh every few rounds so that first starts are killed
too. In each round COPIES copies of the game start together on that folder, and each is killed at a moment of its
own. After the kills a clean start must find the store whole (no warning), with every value that any copy flushed
before its kill, and leave nothing in the folder but the store and its lock, nor anything beside the folder. A value
counts as flushed once the killed run printed anything after it, since the game flushes at once after each of its
writes.
"""

import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / os.environ.get("BUILD", "build")
REPLAY = BUILD / "bin/marvendo-replay"
ACTIVITIES = [(206, 781), (571, 776), (207, 511), (580, 512), (200, 224), (574, 228)]  # on the kitty map
ROUNDS_A_LIFE = 8
KEPT = {"store.json", "store.lock"}


def unlocks(rng: random.Random) -> str:
    script = "launch\nreward loaded\nopen Kitty_Level_Screen\n"
    for x, y in rng.sample(ACTIVITIES, 3):
        script += f"tap {x} {y}\nwait 1\ntap 384 340\nwait 0.5\nreward earned\nopen Kitty_Level_Screen\n"
    return script


def events_of(output: str) -> list[dict]:
    # A killed run may end in the middle of a line.
    return [json.loads(line) for line in output.splitlines(keepends=True) if line.endswith("\n")]


def start(folder: Path, script: str) -> subprocess.Popen:
    game = subprocess.Popen([REPLAY, "--data-dir", folder], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    game.stdin.write(script)
    game.stdin.close()
    return game


def run(folder: Path, script: str) -> list[dict]:
    game = start(folder, script)
    output = game.stdout.read()
    game.wait()
    return events_of(output)


def run_killed(folder: Path, scripts: list[str], kill_afters: list[float]) -> list[list[dict]]:
    """The copies run at once, and each is killed after its own time."""
    began = time.monotonic()
    games = [start(folder, script) for script in scripts]
    for at, game in sorted(zip(kill_afters, games), key=lambda pair: pair[0]):
        time.sleep(max(0, began + at - time.monotonic()))
        game.send_signal(signal.SIGKILL)
    outputs = [game.stdout.read() for game in games]
    for game in games:
        game.wait()
    return [events_of(output) for output in outputs]


def flushed(events: list[dict]) -> dict[str, int]:
    values = {}
    for event in events[:-1]:
        if event["event"] == "store":
            values[event["key"]] = int(event["value"])
    return values


def soak(job: int, copies: int, until: float) -> tuple[int, int, list[str]]:
    rng = random.Random(job)
    parent = Path(tempfile.mkdtemp(prefix="kill-soak-", dir=BUILD))
    folder = parent / "data"
    rounds = drafts = 0
    faults = []
    try:
        start = time.monotonic()
        run(folder, unlocks(rng))
        length = time.monotonic() - start  # of a whole run, which the kills fall within
        kept: dict[str, int] = {}
        afresh = True
        # Copies that share a folder go on after a fault, so that their faults can be counted.
        while time.monotonic() < until and (copies > 1 or not faults):
            if rounds % ROUNDS_A_LIFE == 0 or afresh:
                shutil.rmtree(folder, ignore_errors=True)
                kept = {}
                afresh = False
            rounds += 1
            scripts = [unlocks(rng) for _ in range(copies)]
            for killed in run_killed(folder, scripts, [rng.uniform(0, length) for _ in range(copies)]):
                for key, value in flushed(killed).items():
                    kept[key] = max(kept.get(key, 0), value)
            drafts += any(name not in KEPT for name in os.listdir(folder)) if folder.exists() else 0

            clean = run(folder, "launch\n")
            where = f"job {job}, round {rounds}"
            warnings = [event for event in clean if event["event"] == "missing" and "store" in event["file"]]
            if warnings:
                faults.append(f"{where}: {warnings[0]['file']}: {warnings[0]['reason']}")
                afresh = True
                continue
            stored = json.loads((folder / "store.json").read_text())
            lost = {key: value for key, value in kept.items() if int(stored.get(key, 0)) < value}
            if lost:
                faults.append(f"{where}: lost {lost}, the store holds {stored}")
                kept = {key: int(value) for key, value in stored.items()}
            left = sorted(set(os.listdir(folder)) - KEPT) + sorted(set(os.listdir(parent)) - {folder.name})
            if left:
                faults.append(f"{where}: left {left}")
    finally:
        shutil.rmtree(parent, ignore_errors=True)
    return rounds, drafts, faults


def main() -> int:
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 60
    copies = int(os.environ.get("COPIES", 1))
    jobs = int(os.environ.get("JOBS", max(1, (os.cpu_count() or 1) // copies)))
    until = time.monotonic() + seconds
    with ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda job: soak(job, copies, until), range(jobs)))
    rounds = sum(result[0] for result in results)
    drafts = sum(result[1] for result in results)
    faults = [fault for result in results for fault in result[2]]
    shown = 10
    for fault in faults[:shown]:
        print(fault)
    if len(faults) > shown:
        print(f"and {len(faults) - shown} more")
    kills = "kills" if copies == 1 else f"rounds of {copies} copies killed on one folder"
    lost = sum(" lost " in fault for fault in faults)
    print(f"{rounds} {kills}, {drafts} of them between a draft and its rename; {len(faults)} went wrong, "
          f"{lost} of them by losing a flushed value.")
    return 1 if faults or rounds == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
