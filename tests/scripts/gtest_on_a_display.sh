#!/usr/bin/env bash
# Runs the window tests of a test program that need a real X display (their
# names given as a GoogleTest filter) on a virtual display of their own, with
# xclip as another program beside them. They skip themselves offscreen.
# Usage: gtest_on_a_display.sh TEST_PROGRAM FILTER
set -euo pipefail
program="$(readlink -f "$1")"
filter="$2"
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/../../scripts/ensure_packages.sh" xvfb xclip x11-utils xdotool
# shellcheck source=../wordgen/gui/xvfb_session.sh
source "$here/../wordgen/gui/xvfb_session.sh"
xvfb_start "$(mktemp -d)"
# xclip serves its copies until the display ends; the libraries of the
# display keep a few blocks to the end of the process.
printf 'leak:libxcb\nleak:libX11.so\nleak:libQt6XcbQpa.so\nleak:libdbus-1.so\nleak:libfontconfig.so\n' \
  > "$xvfb_work/lsan.supp"
export LSAN_OPTIONS="suppressions=$xvfb_work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=xcb
# Fails when no test ran: a filter that matches nothing checks nothing.
out="$xvfb_work/out.txt"
status=0
"$program" --gtest_filter="$filter" 2>&1 | tee "$out" || status=$?
[ "$status" -eq 0 ] || exit "$status"
grep -q '^\[  PASSED  \] [1-9]' "$out" || { echo "FAIL: no test ran" >&2; exit 1; }
grep -q '^\[  SKIPPED \]' "$out" && { echo "FAIL: a test skipped itself on the display" >&2; exit 1; }
exit 0
