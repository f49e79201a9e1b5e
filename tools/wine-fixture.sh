#!/usr/bin/env bash
# ctest fixture for the Windows tests: a virtual display and a test prefix, started once
# outside the tests' output pipes; "stop" ends every process it started.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine-env.sh"
action="$1" dir="$2"

case "$action" in
  start)
    qev_start_xvfb "$dir" || exit 1
    qev_make_prefix "$dir"
    qev_wine_env "$dir"
    setsid wineserver -p >/dev/null 2>&1 </dev/null
    setsid wine wineboot >/dev/null 2>&1 </dev/null
    echo "wine prefix $WINEPREFIX on display $DISPLAY"
    ;;
  stop)
    qev_wine_env "$dir"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    qev_stop_xvfb "$dir"
    echo "wine and display stopped"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
