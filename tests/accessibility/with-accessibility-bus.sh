#!/usr/bin/env bash
# Runs a command with a session bus of its own and the accessibility bus on it (at-spi2-core's
# bus launcher and registry), as a desktop session that a screen reader can read has them.
# Usage: with-accessibility-bus.sh <command> [arguments...]
#
# Everything lives in a private runtime folder and goes with the command: the bus launcher puts
# its socket under XDG_RUNTIME_DIR, which a test run as root has none of.
set -u

if [ -z "${WITH_ACCESSIBILITY_BUS_INSIDE:-}" ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  trap 'rm -rf "$runtime"' EXIT
  XDG_RUNTIME_DIR=$runtime WITH_ACCESSIBILITY_BUS_INSIDE=1 dbus-run-session -- "$0" "$@"
  exit $?
fi

launcher=${AT_SPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}
"$launcher" --launch-immediately &
launcher_pid=$!
stop() {
  kill "$launcher_pid" 2>/dev/null
  wait "$launcher_pid" 2>/dev/null
}
trap stop EXIT

# The launcher answers with the accessibility bus's address once that bus runs; a bound keeps a
# launcher that never comes up from hanging the test.
for _ in $(seq 300); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
    grep -q 'unix:'; then
    "$@"
    exit $?
  fi
  kill -0 "$launcher_pid" 2>/dev/null || { echo "with-accessibility-bus.sh: the bus launcher ended at start" >&2; exit 1; }
  sleep 0.1
done
echo "with-accessibility-bus.sh: the accessibility bus did not come up within 30 s" >&2
exit 1
