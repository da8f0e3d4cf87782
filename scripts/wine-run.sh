#!/usr/bin/env bash
# Runs a Windows program under Wine, as a user in China would: 32-bit prefix,
# code page 936. The prefix lives in the build folder that holds the program
# (or in $WINEPREFIX) and is made on first use.
#   wine-run.sh PROGRAM.exe [ARG...]   run it
#   wine-run.sh --stop [BUILD_DIR]     end that prefix's Wine server
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

build_dir_of() {
  local dir
  dir=$(cd "$1" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" != / ] || { echo "wine-run.sh: no build folder above $1" >&2; exit 2; }
  echo "$dir"
}

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the locale; zh_CN.UTF-8 must be generated.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

# The prefix's own virtual screen, so windows open the same way with or
# without a desktop. Its number and process id are kept beside the prefix.
display_alive() {
  [ -f "$WINEPREFIX.display" ] && kill -0 "$(cut -d' ' -f2 "$WINEPREFIX.display")" 2>/dev/null
}

start_display() {
  local number_file=$WINEPREFIX.display-number
  rm -f "$number_file"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    </dev/null >/dev/null 2>&1 3>"$number_file" &
  local pid=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  [ -s "$number_file" ] || { echo "wine-run.sh: Xvfb did not start" >&2; exit 2; }
  echo "$(head -n1 "$number_file") $pid" >"$WINEPREFIX.display"
}

if [ "${1:-}" = --stop ]; then
  export WINEPREFIX=${WINEPREFIX:-$(build_dir_of "${2:-.}")/wine-prefix}
  [ -d "$WINEPREFIX" ] && wineserver -k </dev/null >/dev/null 2>&1 || true
  if display_alive; then kill "$(cut -d' ' -f2 "$WINEPREFIX.display")" 2>/dev/null || true; fi
  rm -f "$WINEPREFIX.display"
  exit 0
fi

[ $# -ge 1 ] || { echo "usage: wine-run.sh PROGRAM.exe [ARG...] | --stop [BUILD_DIR]" >&2; exit 2; }
export WINEPREFIX=${WINEPREFIX:-$(build_dir_of "$(dirname "$1")")/wine-prefix}

# Wine's first command starts background services that inherit its output:
# started from a test they would hold ctest's pipe open for ever. So the
# server is made persistent and the services are started here, with every
# output sent away, before the program runs. A lock keeps parallel tests
# from booting the same prefix twice.
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX.lock"
flock 9
if ! display_alive; then
  # Wine's services keep the screen they started with.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  start_display
fi
export DISPLAY=:$(cut -d' ' -f1 "$WINEPREFIX.display")
if [ ! -f "$WINEPREFIX/.imgorder-ready" ]; then
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine regedit "$here/wine-settings.reg" </dev/null >/dev/null 2>&1
  touch "$WINEPREFIX/.imgorder-ready"
fi
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1
flock -u 9
exec 9>&-

exec wine "$@"
