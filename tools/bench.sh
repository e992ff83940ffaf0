#!/bin/bash
# Measures the game's speed and memory under Xvfb, each figure beside its floor; see docs/benchmark.md.
# It takes three or four minutes and wants a quiet machine. Exit status 1 if a figure does not hold.
#
#   tools/bench.sh [--scenes]      (also list every scene's figures)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

tools/setup.sh test
cmake --preset default --log-level=WARNING >&2
cmake --build --preset default --target bench >&2

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=0
exec xvfb-run --auto-servernum --server-args='-screen 0 1280x1200x24 -noreset' \
  python3 tools/bench/measure.py build "$@"
