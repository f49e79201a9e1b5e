#!/usr/bin/env bash
# Sets up the machine, builds both configurations and runs every test (native, Windows under
# Wine, end to end) in one ctest run; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/setup.sh
cmake --preset host >/dev/null
cmake --build --preset host
cmake --preset windows >/dev/null
cmake --build --preset windows

# One run over both build folders, so one summary ends the output.
cat >build/CTestTestfile.cmake <<'CTEST'
subdirs("host")
subdirs("windows")
CTEST
ctest --test-dir build --output-on-failure --timeout 300
