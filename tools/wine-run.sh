#!/usr/bin/env bash
# Runs a Windows program in the test prefix of a build: wine-run.sh DIR PROGRAM [ARGS...]
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine-env.sh"
dir="$1"
shift
qev_wine_env "$dir"
exec wine "$@"
