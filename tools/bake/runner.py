"""Brings the output folder up to date with a list of jobs."""

import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor, as_completed
from pathlib import Path

from job import BakeError, Job, digest


def bake(jobs: list[Job], out: Path, workers: int) -> int:
    """Runs the jobs whose outputs are stale, and returns how many those were."""
    wanted = _stamps_by_output(jobs)
    out.mkdir(parents=True, exist_ok=True)
    stamp_file = Path(f"{out.resolve()}.stamps.json")
    stamps = _read_stamps(stamp_file)

    for name in [name for name, stamp in stamps.items() if wanted.get(name) != stamp]:
        (out / name).unlink(missing_ok=True)
        del stamps[name]
    stale = [job for job in jobs if not all(n in stamps and (out / n).exists() for n in job.outputs)]

    faults = []
    pool = ThreadPoolExecutor(workers)
    try:
        running = {pool.submit(_run, job, out): job for job in stale}
        for count, future in enumerate(as_completed(running), 1):
            try:
                future.result()
                stamps.update({name: wanted[name] for name in running[future].outputs})
            except BakeError as fault:
                faults.append(str(fault))
            _show_progress(count, len(stale))
    finally:
        pool.shutdown(cancel_futures=True)
        stamp_file.write_text(json.dumps(stamps, indent=0, sort_keys=True))
    if faults:
        raise BakeError("\n".join(sorted(set(faults))))
    return len(stale)


def _stamps_by_output(jobs: list[Job]) -> dict[str, str]:
    makers: dict[str, Job] = {}
    for job in jobs:
        for name in job.outputs:
            if name in makers:
                other = makers[name].origin or "another source"
                raise BakeError(f"{job.origin or name}: {name} is also made by {other}")
            makers[name] = job
    return {name: digest(job.fingerprint) for name, job in makers.items()}


def _read_stamps(path: Path) -> dict[str, str]:
    try:
        return json.loads(path.read_text())
    except (FileNotFoundError, json.JSONDecodeError):
        return {}


def _run(job: Job, out: Path) -> None:
    try:
        job.run(out)
    except (OSError, ValueError, subprocess.SubprocessError) as fault:
        raise BakeError(f"{job.origin or job.outputs[0]}: {fault}") from fault


def _show_progress(done: int, total: int) -> None:
    if sys.stdout.isatty():
        print(f"\rBaking {done}/{total}", end="\n" if done == total else "", flush=True)
    elif done % 100 == 0:
        print(f"Baking {done}/{total}", flush=True)
