"""Takes the benchmark's figures and prints their table. tools/bench.sh gives it a build and a display."""

import argparse
import collections
import dataclasses
import json
import math
import os
import plistlib
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from statistics import median

from recording import Recording

STARTS = 21
REPEATS = 3  # of the other short measurements
PLAY_THROUGHS = 10  # enough to tell a creeping memory from noise
FRAMES_A_SCENE = 600  # at least so many are timed, if it has them
FLOOR_PICTURES = ["Loading_Screen_Portrait_BG.png", "popup_blink.png"]  # 768 by 1024, and 130 by 130
# An effect at the loader's own caps, endless, each particle larger than the canvas. The engine cuts it down.
HEAVY_EFFECT = "activitySelection.plist"  # shown on the kitty map when an activity is chosen
HEAVY_SETTINGS = {"maxParticles": 10000, "emissionRate": 1e7, "particleLifespan": 1e7, "duration": -1.0,
                  "startParticleSize": 2000.0, "startParticleSizeVariance": 0.0, "finishParticleSize": 2000.0}
HEAVY_TAPS = 10  # each adds another effect and puts the opening off
SHOWN_SECONDS = 10
MINIMISED_SECONDS = 20  # some twenty wakes of the store's retries


@dataclasses.dataclass
class Scene:
    """What was seen of one scene. Times are milliseconds."""

    frames: list = dataclasses.field(default_factory=list)
    openings: list = dataclasses.field(default_factory=list)  # the slowest of each play-through
    pictures: set = dataclasses.field(default_factory=set)
    first_pictures: set = dataclasses.field(default_factory=set)


def run(command, **options):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True, **options).stdout


def percentile_99(times):
    return sorted(times)[math.ceil(len(times) * 0.99) - 1]


def time_first_pictures(build, floor):
    """The game's and the floor's, by turns so that both meet the same disturbances."""

    def time_one(command):
        hooked = os.environ | {"LD_PRELOAD": str(build / "lib/libbench_first_picture.so")}
        start = time.monotonic() * 1000
        return float(run(command, env=hooked)) - start

    with tempfile.TemporaryDirectory() as store:
        game = [build / "bin/marvendo", "--data-dir", store]
        pairs = [(time_one(game), time_one(floor)) for _ in range(STARTS)]
    return [median(times) for times in zip(*pairs)]


def record(replay):
    """The input for bench_play, and the replay driver's script for the first play-through."""
    recording = Recording(replay)
    for number in range(PLAY_THROUGHS):
        recording.play_through()
        recording.touches.append("rest")
        if number == 0:
            script = "\n".join(recording.script)
            stretches = {scene: int(seconds * 60 / FRAMES_A_SCENE) for scene, seconds in recording.seconds.items()}
    recording.close()
    samples = [f"sample {scene} {max(every, 1)}" for scene, every in stretches.items() if scene]
    return "\n".join(samples + recording.touches), script


def play(build, touches, assets=None):
    """The scenes by name, the memory after each play-through, and the warnings."""
    scenes = collections.defaultdict(Scene)
    memory = []
    warnings = []
    openings = collections.Counter()
    output = run([build / "bin/bench_play", assets or build / "assets"], input=touches)
    for line in map(json.loads, output.splitlines()):
        if "warning" in line:
            warnings.append(line)
        elif "frame" in line:
            scenes[line["scene"]].frames.append(line["frame"])
        elif "picture" in line:
            scenes[line["scene"]].pictures.add(line["picture"])
            if line["at_opening"]:
                scenes[line["scene"]].first_pictures.add(line["picture"])
        elif "opening" in line:
            openings[line["scene"]] = max(openings[line["scene"]], line["opening"])
        else:
            memory.append(line)
            for name, opening in openings.items():
                scenes[name].openings.append(opening)
            openings.clear()
    return scenes, memory, warnings


def time_heavy_effect(build, replay):
    """The frames on the kitty map from the first of several taps of an activity until it opens, with a heavy effect
    for the choice."""
    recording = Recording(replay)
    recording.choose_kitty_activity()
    recording.close()
    touches = recording.touches
    last_tap = max(number for number, touch in enumerate(touches) if touch.startswith("tap "))
    again = [touches[last_tap], "expect Kitty_Level_Screen", "wait 0.5"] * (HEAVY_TAPS - 1)
    touches = "\n".join(touches[:last_tap] + ["sample Kitty_Level_Screen 1"] + again + touches[last_tap:])
    with tempfile.TemporaryDirectory() as assets:
        for picture in (build / "assets").iterdir():
            os.symlink(picture, Path(assets) / picture.name)
        effect = Path(assets) / HEAVY_EFFECT
        settings = plistlib.loads(effect.read_bytes()) | HEAVY_SETTINGS
        effect.unlink()
        effect.write_bytes(plistlib.dumps(settings))
        frames = []
        for _ in range(REPEATS):
            scenes, _, warnings = play(build, touches, assets)
            if [line["warning"] for line in warnings] != [HEAVY_EFFECT]:
                raise RuntimeError(f"the heavy effect was not cut down with one warning: {warnings}")
            frames += scenes["Kitty_Level_Screen"].frames
    return frames


def main_thread_while_minimised(build):
    """Milliseconds of CPU a second that the real program's main thread takes on its first screen, shown and then
    minimised. There is no window manager: the window is marked hidden as one would mark it."""

    def cpu_milliseconds(game):
        return int(Path(f"/proc/{game.pid}/task/{game.pid}/schedstat").read_text().split()[0]) / 1e6

    def taken_in(game, seconds):
        start = cpu_milliseconds(game)
        time.sleep(seconds)
        return (cpu_milliseconds(game) - start) / seconds

    with tempfile.TemporaryDirectory() as store:
        game = subprocess.Popen([build / "bin/marvendo", "--data-dir", store])
        try:
            while not (window := subprocess.run(["xdotool", "search", "--name", "^Marvendo$"], stdout=subprocess.PIPE,
                                                text=True).stdout.split()):
                if game.poll() is not None:
                    raise RuntimeError(f"the game ended with {game.returncode} before its window was seen")
                time.sleep(0.1)
            shown = taken_in(game, SHOWN_SECONDS)
            run(["xprop", "-id", window[0], "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
                 "_NET_WM_STATE_HIDDEN"])
            time.sleep(1)  # for the last frame
            minimised = taken_in(game, MINIMISED_SECONDS)
        finally:
            game.terminate()
            game.wait()
    return minimised, shown


def time_plain_decoding(build, pictures):
    runs = [map(float, run([build / "bin/bench_decode", *pictures]).split()) for _ in range(REPEATS)]
    return dict(zip(pictures, map(median, zip(*runs))))


def time_windowless_play(replay, script):
    """Seconds in the game, and on the clock. The walkthroughs' looking and the driver's output count too."""
    times = []
    for _ in range(REPEATS):
        start = time.monotonic()
        output = run([replay], input=script)
        times.append(time.monotonic() - start)
    return json.loads(output.splitlines()[-1])["t"], median(times)


def print_table(rows):
    widths = [max(map(len, column)) for column in zip(*rows)]
    for row in [rows[0], ["-" * width for width in widths], *rows[1:]]:
        print("| " + " | ".join(map(str.ljust, row, widths)) + " |")


def print_scenes(scenes, decoding):
    rows = [["scene", "frames", "median ms", "99th ms", "opening ms", "decoding: all ms", "first frame's ms"]]
    for name, scene in scenes.items():
        times = [median(scene.frames), percentile_99(scene.frames), median(scene.openings)]
        times += [decoding(scene.pictures), decoding(scene.first_pictures)]
        rows.append([name, str(len(scene.frames)), *(f"{each:.1f}" for each in times)])
    print_table(rows)
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=lambda path: Path(path).resolve())
    parser.add_argument("--scenes", action="store_true", help="also list every scene's figures")
    options = parser.parse_args()
    build = options.build
    replay = build / "bin/marvendo-replay"
    floor = [build / "bin/bench_floor", *(build / "assets" / name for name in FLOOR_PICTURES)]

    touches, script = record(replay)
    played, taken = time_windowless_play(replay, script)
    start, floor_start = time_first_pictures(build, floor)
    floors = [json.loads(run(floor)) for _ in range(REPEATS)]
    scenes, memory, warnings = play(build, touches)
    if warnings:
        raise RuntimeError(f"the game's own assets gave warnings: {warnings}")
    heavy_frames = time_heavy_effect(build, replay)
    floors += [json.loads(run(floor)) for _ in range(REPEATS)]
    minimised, shown = main_thread_while_minimised(build)
    plain_times = time_plain_decoding(build, sorted(set().union(*(scene.pictures for scene in scenes.values()))))

    def decoding(pictures):
        return sum(plain_times[picture] for picture in pictures)

    if options.scenes:
        print_scenes(scenes, decoding)

    worst = max(scenes, key=lambda name: percentile_99(scenes[name].frames))
    heaviest = max(scenes, key=lambda name: decoding(scenes[name].pictures))
    frame = percentile_99(scenes[worst].frames)
    floor_frame = median(each for result in floors for each in result["frames"])
    floor_peak = median(result["peak"] for result in floors)

    def ratio(name, game, floor, most):
        return [name, f"{game:.1f} ms", f"{floor:.1f} ms", f"x {game / floor:.2f}", f"x {most}", game <= most * floor]

    def excess(name, game, floor, most):
        return [name, f"{game:.1f} MB", f"{floor:.1f} MB", f"{game - floor:+.1f} MB", f"+{most} MB", game <= floor + most]

    speed = played / taken
    figures = [
        ratio("start to the first picture", start, floor_start, 1.15),
        ratio(f"a frame, 99th percentile, worst scene ({worst})", frame, floor_frame, 2.5),
        ratio(f"a frame, 99th percentile, an effect cut down to the caps, tapped {HEAVY_TAPS} times (kitty map)",
              percentile_99(heavy_frames), floor_frame, 10),
        ratio(f"opening the heaviest scene ({heaviest})", median(scenes[heaviest].openings),
              decoding(scenes[heaviest].pictures), 0.75),
        excess("peak memory, both games played through", memory[-1]["peak"], floor_peak, 45),
        excess("memory, tenth play-through against second", memory[9]["resident"], memory[1]["resident"], 1.5),
        [f"the main thread's CPU a second, minimised for {MINIMISED_SECONDS} s, against shown", f"{minimised:.2f} ms",
         f"{shown:.1f} ms", f"x {minimised / shown:.4f}", "x 0.01", minimised <= 0.01 * shown],
        ["windowless play against real time", f"{taken:.2f} s", f"{played:.0f} s", f"{speed:.0f} times as fast",
         "300 times", speed >= 300],
    ]
    print_table([["figure", "game", "floor", "result", "limit", "holds"]] +
                [[*cells, "yes" if holds else "NO"] for *cells, holds in figures])
    return 0 if all(holds for *_, holds in figures) else 1


if __name__ == "__main__":
    sys.exit(main())
