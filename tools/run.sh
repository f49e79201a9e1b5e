#!/usr/bin/env bash
# Sets up the machine, builds the Windows program, prepares a demo installation in a Wine prefix
# of its own and starts the program: on the current display, or on a virtual one if there is none.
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
  qev_start_xvfb "$dir"
  started_xvfb=1
  echo "run: no display here; the program runs on the virtual display $(cat "$dir/display")"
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
wine "$root/build/windows/qevConfigura_Topdata.exe"
code=$?
set -e
echo "run: the program ended with exit code $code; files in the demo installation:"
ls -l "$demo"
