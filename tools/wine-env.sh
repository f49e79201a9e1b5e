# Shared by the Wine scripts: the environment of a prefix of ours and its creation.
# Usage: source tools/wine-env.sh; qev_wine_env DIR   (DIR holds prefix/ and the display file)

qev_wine_env() {
  local dir
  dir="$(realpath -m "$1")"
  export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ -f "$dir/display" ]; then export DISPLAY="$(cat "$dir/display")"; fi
}

# Makes the prefix once: quiet, no Mono/Gecko prompts, unmanaged windows, Tahoma and Marlett.
qev_make_prefix() {
  local dir="$1"
  [ -f "$dir/prefix/system.reg" ] && [ -f "$dir/prefix/.qev-ready" ] && return 0
  rm -rf "$dir/prefix"
  mkdir -p "$dir"
  qev_wine_env "$dir"
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
  wineserver -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  local f
  for f in tahoma.ttf tahomabd.ttf marlett.ttf; do
    [ -f "/usr/share/wine/fonts/$f" ] && cp "/usr/share/wine/fonts/$f" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  touch "$WINEPREFIX/.qev-ready"
}

# A virtual display of our own, recorded in DIR/display and DIR/xvfb.pid.
qev_start_xvfb() {
  local dir="$1" n
  if [ -f "$dir/xvfb.pid" ] && kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null; then return 0; fi
  mkdir -p "$dir"
  for n in $(seq 90 190); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    echo $! >"$dir/xvfb.pid"
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.05
    done
    echo ":$n" >"$dir/display"
    return 0
  done
  echo "no free display number for Xvfb" >&2
  return 1
}

qev_stop_xvfb() {
  local dir="$1"
  if [ -f "$dir/xvfb.pid" ]; then
    kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$dir/xvfb.pid"
  fi
  rm -f "$dir/display"
}
