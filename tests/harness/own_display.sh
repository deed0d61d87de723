#!/bin/sh
# Runs one suite on an X server of its own. Suites that run side by side on one display share its pointer and its
# keyboard focus: a suite that warps the pointer (QCursor::setPos) sends enter, leave and motion events and moves
# the focus into the windows of every other suite lying under it. Xvfb picks a free display itself (-displayfd),
# so suites started at the same moment never race for a number.
# Under the sanitizers the suite's preload comes as PARLANCE_SUITE_PRELOAD: Xvfb and this shell run without it.
set -u
dir=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
tries=0
while ! grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "own_display.sh: Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
# Not exec: the server must go when the suite ends (it holds CTest's output pipe open while it lives).
case "$1" in
*/sanitized_run.sh) "$@"; exit $? ;; # it preloads the runtime for the suite itself
esac
if [ -n "${PARLANCE_SUITE_PRELOAD:-}" ]; then
    LD_PRELOAD="$PARLANCE_SUITE_PRELOAD" "$@"
else
    "$@"
fi
