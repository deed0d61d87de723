#!/bin/sh
# Runs one suite (or fuzz replay) of the sanitizer build and judges what the sanitizers report, for the suite's
# process and for every program of the build it starts.
#
#   sanitized_run.sh <build dir> <leak list> <program> [arguments...]
#
# Every report goes to a file of its own. Any AddressSanitizer or UndefinedBehaviorSanitizer report fails the run.
# A leak fails it unless leak_judge.awk excuses it: its stack (unwound in full, through libraries built without
# frame pointers too) shows a library of the leak list, entered from outside the project's code. The sanitizers
# themselves never end the run early on a leak, so the suite's own verdict stays its exit status.
# The runtime comes as PARLANCE_SUITE_PRELOAD and is preloaded for the suite only, not for this shell.
set -u
build=$1
leaks=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

ASAN_OPTIONS="${ASAN_OPTIONS:-}:log_path=$dir/report:log_exe_name=1:exitcode=0:fast_unwind_on_malloc=0:malloc_context_size=64"
UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:log_path=$dir/report:log_exe_name=1"
LSAN_OPTIONS="${LSAN_OPTIONS:-}"
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
if [ -n "${PARLANCE_SUITE_PRELOAD:-}" ]; then
    LD_PRELOAD="$PARLANCE_SUITE_PRELOAD" "$@"
else
    "$@"
fi
status=$?

verdict=0
for report in "$dir"/report.*; do
    [ -e "$report" ] || continue
    # report.<program>.<pid>: only the build's own programs are judged (a shell or tool the suite starts is not).
    exe=$(basename "$report" | sed 's/^report\.//; s/\.[0-9]*$//')
    [ -x "$build/bin/$exe" ] || continue
    if grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: UndefinedBehaviorSanitizer' "$report"; then
        echo "sanitized_run: $exe reported an error:" >&2
        cat "$report" >&2
        verdict=1
        continue
    fi
    if grep -q 'ERROR: LeakSanitizer' "$report"; then
        if ! awk -v root="$(cd "$here/../.." && pwd)" -v build="$build" -f "$here/leak_judge.awk" "$leaks" "$report" >&2
        then
            verdict=1
        fi
    fi
done
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
exit "$verdict"
