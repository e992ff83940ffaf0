#!/bin/bash
# Fuzzes the loaders of atlas, skeleton, particle and store files, each for SECONDS, under AddressSanitizer and UBSan.
# Inputs that fail are kept in build-fuzz/findings/. To repeat one, give it to its program.
#
#   [JOBS=2] tools/fuzz.sh [SECONDS]      (default: 60)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

export seconds=${1:-60}
tools/setup.sh fuzz
cmake --preset fuzz --log-level=WARNING
cmake --build --preset fuzz

mkdir -p build-fuzz/findings build-fuzz/corpus/{atlas,json,plist,store}
cp build/assets/*.plist build-fuzz/corpus/plist/
# A skeleton's file is tried with its baked partner, which the first line names. Large ones would only be slow.
find build/assets/ \( -name '*.json' -o -name '*.atlas' \) -size -24k -printf '%f\n' | while read -r file; do
  { echo "${file%.*}" && cat "build/assets/$file"; } >"build-fuzz/corpus/${file##*.}/$file"
done
echo '{"sound": true, "count": -12}' >build-fuzz/corpus/store/store.json

run_one() {
  local kind=$1 status=0
  "build-fuzz/bin/fuzz_$kind" "build-fuzz/corpus/$kind" -max_total_time="$seconds" -timeout=20 \
    -dict=tests/fuzz/words.dict -artifact_prefix="build-fuzz/findings/$kind-" &>"build-fuzz/$kind.log" || status=1
  echo "$kind: $(grep -E '^(Done|SUMMARY)' "build-fuzz/$kind.log") (build-fuzz/$kind.log)"
  return $status
}
export -f run_one

printf '%s\n' plist json atlas store | xargs -n 1 -P "${JOBS:-2}" bash -c 'run_one "$1"' run_one
