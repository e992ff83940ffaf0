#!/bin/bash
# Builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")

# In a subshell, so that paths among the options still count from where the player stands.
(
  cd "$root"
  tools/setup.sh play
  [[ -f build/build.ninja ]] || cmake --preset play
  cmake --build --preset play
)
exec "$root/build/bin/marvendo" "$@"
