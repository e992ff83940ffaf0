#!/bin/bash
# Builds everything and runs every test. Options go to ctest: -R PATTERN picks some.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/setup.sh test
cmake --preset default --log-level=WARNING
cmake --build --preset default
ctest --preset default --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
