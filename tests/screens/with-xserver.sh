#!/usr/bin/env bash
# Runs a command on a fresh virtual X server (Xvfb, 1024x768, 24 bits) and stops the server after.
# Usage: with-xserver.sh <command> [arguments...]
# WITH_XSERVER_SCREEN gives another screen (such as 2048x1536x24, for windows scaled to 200 %), and
# WITH_XSERVER_DPI the resolution the desktop announces to programs (Xft.dpi, as a desktop's
# scaling setting does).
#
# The server picks its own free display number (-displayfd), so two servers never race for one
# number, and it is waited for at the end, so the next test never meets a server still leaving.
# It never resets (-noreset): by default an X server starts afresh whenever its last client
# leaves, and a client connecting in that moment (a window manager started while a first check
# came and went) is refused its display.
set -u

dir=$(mktemp -d)
fifo=$dir/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${WITH_XSERVER_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$fifo" 2>"$dir/log" &
server=$!

stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT

# The server writes its display number once it accepts connections; a server that dies first
# closes the pipe and the read fails. A bound keeps a stuck server from hanging the test.
display=
read -r -t 30 display <"$fifo"
if [ -z "$display" ]; then
  echo "with-xserver.sh: Xvfb did not come up within 30 s" >&2
  cat "$dir/log" >&2
  exit 1
fi

if [ -n "${WITH_XSERVER_DPI:-}" ]; then
  echo "Xft.dpi: $WITH_XSERVER_DPI" | DISPLAY=:$display xrdb -merge || exit 1
fi

DISPLAY=:$display "$@"
