#!/usr/bin/env bash
# Builds what the benchmarks need and runs them all under Wine, ending with one table of figures,
# each measured in this run against its yardstick. Asserts nothing.
#   bench/run.sh            weight, installation, start-up and memory (stand-ins and 12 x 16 MB)
#   bench/run.sh --large    also builds the program with twelve 64 MB payloads, measures it the
#                           same way and makes one installation from it, checked byte for byte
# Generated payloads and their builds live under build/bench/ (never committed).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$(pwd)"
large=0
[ "${1:-}" = "--large" ] && large=1

tools/setup.sh >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target qevConfigura_Topdata bench_weight bench_install bench_start bench_bare_window >/dev/null

# Twelve payload files of SIZE MiB each (random, so nothing compresses them), made once.
make_payloads() {
  local mib="$1" dir="$root/build/bench/payloads-$1mb" n
  mkdir -p "$dir"
  for n in $(seq 1 12); do
    if [ "$(stat -c %s "$dir/$n" 2>/dev/null || echo 0)" != "$((mib * 1024 * 1024))" ]; then
      head -c "$((mib * 1024 * 1024))" /dev/urandom >"$dir/$n"
    fi
  done
  echo "$dir"
}

# The same program built in a folder of its own, carrying those payloads: build_with_payloads MIB TARGET...
build_with_payloads() {
  local mib="$1" dir
  shift
  dir="$(make_payloads "$mib")"
  local build="$root/build/bench/windows-${mib}mb"
  cmake --preset windows -B "$build" -DQEV_PAYLOAD_DIR="$dir" >/dev/null
  cmake --build "$build" -j2 --target "$@" >/dev/null
  echo "$build"
}

wine_path() { echo "Z:${1//\//\\}"; }

echo "bench: building the program with twelve 16 MB payloads"
build16="$(build_with_payloads 16 qevConfigura_Topdata)"
if [ $large -eq 1 ]; then
  echo "bench: building the program with twelve 64 MB payloads"
  build64="$(build_with_payloads 64 qevConfigura_Topdata e2e_driver)"
fi

wine_dir="$root/build/windows/wine"
tools/wine-fixture.sh start "$wine_dir" >/dev/null
trap 'tools/wine-fixture.sh stop "$wine_dir" >/dev/null' EXIT
run() { tools/wine-run.sh "$wine_dir" "$@" 2>/dev/null | tr -d '\r' | tee -a "$log"; }

log="$root/build/bench/last-run.txt"
: >"$log"
echo "== bench_weight" | tee -a "$log"
run build/windows/bench/bench_weight.exe
echo "== bench_install" | tee -a "$log"
run build/windows/bench/bench_install.exe
echo "== bench_start (large payloads: 12 x 16 MB)" | tee -a "$log"
run build/windows/bench/bench_start.exe --label "12 x 16 MB" "$(wine_path "$build16/qevConfigura_Topdata.exe")"
if [ $large -eq 1 ]; then
  echo "== bench_start (large payloads: 12 x 64 MB)" | tee -a "$log"
  run build/windows/bench/bench_start.exe --label "12 x 64 MB" "$(wine_path "$build64/qevConfigura_Topdata.exe")"
  echo "== one installation from the 64 MB build, as an operator would, checked byte for byte" | tee -a "$log"
  prefix="$wine_dir/prefix"
  rm -rf "$prefix/drive_c/qev-bench-64" && mkdir -p "$prefix/drive_c/qev-bench-64" && : >"$prefix/drive_c/qev-bench-64/dados.mdb"
  tools/wine-run.sh "$wine_dir" reg add 'HKCU\Software\QEV3' /v Caminho /t REG_SZ /d 'C:\qev-bench-64\' /f >/dev/null 2>&1
  run "$build64/tests/e2e/e2e_driver.exe" --demo | grep -v "^  .*png$" || true
  tools/wine-run.sh "$wine_dir" reg delete 'HKCU\Software\QEV3' /f >/dev/null 2>&1 || true
  rm -rf "$prefix/drive_c/qev-bench-64"
fi

echo
echo "| figure | measured in this run | bar | goal |"
echo "|---|---|---|---|"
# The start against a bare window is measured again beside the 64 MB build; the table keeps the first.
grep -h '^| ' "$log" | awk -F'|' '!/bare Win32 window/ || !seen[$2]++'
