# Shell functions for tests that drive the built program on a virtual X
# display as a person would (sourced, not run). They need xvfb, xdotool,
# xclip and x11-utils.
#
#   xvfb_start WORKDIR         starts Xvfb on a display of its own and exports DISPLAY
#   xvfb_start_program PROGRAM starts the program with a fresh configuration folder
#   xvfb_main_window           prints the id of the program's main window
#   xvfb_wait_main_window      waits for it (60 s) and lets the splash screen go
#   xvfb_wait_for SECONDS CMD  runs CMD every tenth of a second until it succeeds, for up to SECONDS
#   xvfb_wait_for_end          waits for the program to end (60 s); its exit code is then in xvfb_exit_code
#   xvfb_fail MESSAGE          reports a failure with the program's output and exits
# xvfb_cleanup runs on exit and ends what xvfb_start and xvfb_start_program
# started, and the processes whose ids a script adds to xvfb_also_stop (a
# window manager).

xvfb_work=""
xvfb_pid=""
xvfb_app_pid=""
xvfb_also_stop=()

xvfb_cleanup() {
  local pid
  [ -n "$xvfb_app_pid" ] && kill "$xvfb_app_pid" 2>/dev/null || true
  for pid in "${xvfb_also_stop[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The server is gone, and its socket with it, before the next test starts one.
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_work" ] && rm -rf "$xvfb_work"
}

xvfb_fail() {
  echo "FAIL: $*" >&2
  [ -f "$xvfb_work/app.log" ] && sed 's/^/  program: /' "$xvfb_work/app.log" >&2
  [ -s "$xvfb_work/xvfb.log" ] && sed 's/^/  Xvfb: /' "$xvfb_work/xvfb.log" >&2
  exit 1
}

xvfb_start() {
  xvfb_work="$1"
  trap xvfb_cleanup EXIT
  local display attempt
  # A random number rather than the lowest free one, so that tests running
  # side by side rarely pick the same. The display is used only once a client
  # reaches it while this server runs; should the server still refuse the
  # program's connection, xvfb_wait_main_window starts the program again.
  for attempt in $(seq 8); do
    display=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
    # -noreset: the server keeps running as it is when its last client leaves.
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > "$xvfb_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if xvfb_wait_for 20 xdpyinfo -display ":$display" > /dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$display"
      return
    fi
    echo "Xvfb on display :$display could not be reached (attempt $attempt)" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  xvfb_fail "Xvfb did not start"
}

xvfb_program=""
xvfb_start_program() {
  local program="$1"
  xvfb_program="$program"
  mkdir -p "$xvfb_work/config" "$xvfb_work/home"
  # System libraries the program loads keep a few blocks to the end of the
  # process; the sanitizer's leak check is to judge our own code.
  if [ ! -f "$xvfb_work/lsan.supp" ]; then
    printf 'leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11.so\nleak:libQt6XcbQpa.so\n' \
      > "$xvfb_work/lsan.supp"
    export LSAN_OPTIONS="suppressions=$xvfb_work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  fi
  (
    cd "$xvfb_work"
    export XDG_CONFIG_HOME="$xvfb_work/config" HOME="$xvfb_work/home" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LANGUAGE=en
    exec "$program"
  ) > "$xvfb_work/app.log" 2>&1 &
  xvfb_app_pid=$!
}

# The visible "Syllabrix" window at least as high as the main window's
# smallest height (the splash screen is lower).
xvfb_main_window() {
  local id h
  for id in $(xdotool search --onlyvisible --name "Syllabrix" 2>/dev/null); do
    h=$(xwininfo -id "$id" 2>/dev/null | awk '/Height:/ {print $2}')
    if [ "${h:-0}" -ge 480 ]; then
      echo "$id"
      return
    fi
  done
}

xvfb_wait_main_window() {
  local wid="" starts=1
  for _ in $(seq 600); do
    wid=$(xvfb_main_window)
    [ -n "$wid" ] && break
    if ! kill -0 "$xvfb_app_pid" 2>/dev/null; then
      # A connection the X server did not take on a busy machine is no fault
      # of the program: it is started again, as a person would.
      if [ "$starts" -lt 3 ] && grep -q "could not connect to display" "$xvfb_work/app.log" 2>/dev/null &&
        xdpyinfo > /dev/null 2>&1; then
        echo "the program could not connect to $DISPLAY; started again" >&2
        starts=$((starts + 1))
        xvfb_start_program "$xvfb_program"
        continue
      fi
      xvfb_fail "the program ended before its window appeared"
    fi
    sleep 0.1
  done
  [ -n "$wid" ] || xvfb_fail "no main window within 60 s"
  sleep 3
  [ -n "$(xvfb_main_window)" ] || xvfb_fail "the main window went away"
}

xvfb_wait_for() {  # seconds, command...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

xvfb_app_ended() { ! kill -0 "$xvfb_app_pid" 2>/dev/null; }

xvfb_wait_for_end() {
  xvfb_wait_for 60 xvfb_app_ended || xvfb_fail "the program did not end"
  xvfb_exit_code=0
  wait "$xvfb_app_pid" || xvfb_exit_code=$?
  xvfb_app_pid=""
}
