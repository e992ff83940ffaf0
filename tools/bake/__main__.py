"""Bakes the text sources of the assets into the files that the game loads. See docs/assets.md."""

import argparse
import os
import sys
from pathlib import Path

import fonts
import music
import particles
import pictures
import preview
import runner
import skeletons
import sounds
from job import BakeError

KINDS = [fonts, music, particles, pictures, skeletons, sounds]
ROOT = Path(os.path.relpath(Path(__file__).resolve().parents[2]))


def main() -> int:
    parser = argparse.ArgumentParser(prog="bake", description=__doc__)
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="jobs to run at once")
    parser.add_argument("--source", type=Path, default=ROOT / "assets")
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "assets")
    parser.add_argument("--preview", nargs=2, type=Path, metavar=("SOURCE", "PNG"),
                        help="draw a contact sheet of a folder, a sheet or a rig instead")
    options = parser.parse_args()
    try:
        if not options.source.is_dir():
            raise BakeError(f"{options.source}: no such folder")
        if options.preview:
            preview.draw(options.source, *options.preview, options.jobs)
        else:
            jobs = [job for kind in KINDS for job in kind.jobs(options.source)]
            count = runner.bake(jobs, options.out, options.jobs)
            print(f"Assets: {count} baked, {len(jobs) - count} up to date")
    except BakeError as fault:
        print(fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
