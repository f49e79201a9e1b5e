#!/usr/bin/env bash
# Sets up the machine, builds the Windows program, prepares a demo installation in a Wine prefix
# of its own and starts the program on the current display. Without a display nobody could work
# the program, so the end-to-end driver makes one installation on a virtual display instead, as an
# operator would, and prints the files written and the screenshots taken.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$(pwd)"

tools/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target qevConfigura_Topdata

dir="$root/build/windows/run"
source tools/wine-env.sh
mkdir -p "$dir"
rm -f "$dir/display"
started_xvfb=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: using display $DISPLAY"
else
  cmake --build --preset windows --target e2e_driver
  qev_start_xvfb "$dir"
  started_xvfb=1
  echo "run: no display here; the end-to-end driver works the program on the virtual display $(cat "$dir/display")"
fi
cleanup() {
  qev_wine_env "$dir"
  wineserver -k >/dev/null 2>&1 || true
  [ $started_xvfb -eq 1 ] && qev_stop_xvfb "$dir"
  return 0
}
trap cleanup EXIT

qev_make_prefix "$dir"
qev_wine_env "$dir"

# The demo installation: a folder holding an empty dados.mdb, named by Caminho with its final backslash.
demo="$WINEPREFIX/drive_c/QEV_Demo"
mkdir -p "$demo"
: >"$demo/dados.mdb"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QEV3]\r\n"Caminho"="C:\\\\QEV_Demo\\\\"\r\n' >"$dir/demo.reg"
wine regedit /S "$dir/demo.reg" >/dev/null 2>&1 </dev/null
wineserver -w

echo "run: demo installation C:\\QEV_Demo\\ = $demo"
set +e
if [ $started_xvfb -eq 1 ]; then
  # Only what this run writes is listed.
  find "$demo" -mindepth 1 -maxdepth 1 ! -name dados.mdb -exec rm -rf {} +
  wine "$root/build/windows/tests/e2e/e2e_driver.exe" --demo </dev/null
  code=$?
  echo "run: the demo ended with exit code $code; files in the demo installation:"
else
  wine "$root/build/windows/qevConfigura_Topdata.exe"
  code=$?
  echo "run: the program ended with exit code $code; files in the demo installation:"
fi
set -e
ls -l "$demo"
[ $started_xvfb -eq 0 ] || exit $code
