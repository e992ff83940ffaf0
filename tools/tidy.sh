#!/bin/bash
# Runs clang-tidy with the checks of .clang-tidy. Any finding is a failure. A header is checked with what includes it.
#
#   [JOBS=N] tools/tidy.sh [FILES]      (default: every source file of the default build, on all cores)
set -euo pipefail
files=()
for file in "$@"; do files+=("$(realpath -e "$file")"); done
cd "$(dirname "$(readlink -f "$0")")/.."

tools/setup.sh develop
cmake --preset default --log-level=WARNING
((${#files[@]})) || mapfile -t files < <(find src tests tools -name '*.cpp' -not -path 'tests/fuzz/*' | sort)

# A file's findings are printed in one piece, so that those of two jobs do not mix.
check_one() {
  local findings
  findings=$(clang-tidy -p build --quiet "$1" 2>&1) && return
  echo "$findings"
  return 1
}
export -f check_one

printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "${JOBS:-$(nproc)}" bash -c 'check_one "$1"' check_one || exit 1
echo "No findings in ${#files[@]} file(s)."
