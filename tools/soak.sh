#!/usr/bin/env bash
# Fumbles through levels on many seeds and then finishes them; prints how to repeat each run that went wrong.
#
#   [SEEDS=100] [FIRST_SEED=1] [JOBS=n] [BUILD=build] tools/soak.sh [CLASS...]      (default: every level)
set -euo pipefail
cd "$(dirname "$0")/.."

export replay=${BUILD:-build}/bin/marvendo-replay
first=${FIRST_SEED:-1}
seeds=${SEEDS:-100}

run_one() {
  local level=$1 seed=$2
  local options="--seed $seed" script="open $level\nfumble $((10 + seed * 37 % 400))\nfinish\n"
  if ((seed % 4 == 0)); then
    options+=" --frame 1200x1600"
    script="answer bannerHeight 90\nanswer isIconLoaded YES\n$script"
  fi

  local faults='missing|error|stuck|lost' trouble status
  [[ $level == Bag_Packing || $level == Phone_Clean ]] && faults='missing|error|stuck'  # this level can be lost
  # shellcheck disable=SC2086
  trouble=$(printf '%b' "$script" | "$replay" $options | grep -E "\"event\":\"($faults)\"" | sed -n 1p
    exit "${PIPESTATUS[1]}") && status=0 || status=$?
  [[ $status == 0 && -z $trouble ]] && return
  echo "printf '$script' | $replay $options  # ${trouble:-exit status $status}"
  return 1
}
export -f run_one

levels=("$@")
if ((${#levels[@]} == 0)); then
  names=$("$replay" --levels)
  read -r -d '' -a levels <<<"$names" || true
fi

if for level in "${levels[@]}"; do seq -f "$level %.0f" "$first" $((first + seeds - 1)); done |
  xargs -r -n 2 -P "${JOBS:-$(nproc)}" bash -c 'run_one "$@"' run_one; then
  echo "All went well: ${#levels[@]} level(s), $seeds seeds each."
else
  exit 1
fi
