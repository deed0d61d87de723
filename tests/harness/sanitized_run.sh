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
#
# Two passes keep this affordable. The first runs with the sanitizers' quick frame-pointer unwinding and Mesa's
# llvmpipe renderer: most suites leak nothing and are done after it. Quick unwinding stops at the first library
# built without frame pointers, so a leak's stack cannot be judged from it: a suite that leaks anything runs again
# with whole stacks. Whole stacks need Mesa's softpipe renderer: llvmpipe registers the unwind tables of the code
# it compiles while holding the unwinder's lock and allocates there, which deadlocks unwinding on every allocation.
set -u
build=$1
leaks=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# run <report dir> <extra ASAN_OPTIONS> <program> [arguments...]: runs the suite once, its reports into the folder;
# sets $status.
run() {
    out=$1
    extra=$2
    shift 2
    mkdir -p "$out"
    ASAN_OPTIONS="${base_asan}:log_path=$out/report:log_exe_name=1:exitcode=0$extra" \
    UBSAN_OPTIONS="${base_ubsan}:log_path=$out/report:log_exe_name=1" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        sh -c 'if [ -n "${PARLANCE_SUITE_PRELOAD:-}" ]; then LD_PRELOAD="$PARLANCE_SUITE_PRELOAD" exec "$@"; else exec "$@"; fi' \
        run "$@"
    status=$?
}

# The build's own programs' reports in a folder, one a line (a shell or tool the suite starts is not judged).
reports() {
    for report in "$1"/report.*; do
        [ -e "$report" ] || continue
        exe=$(basename "$report" | sed 's/^report\.//; s/\.[0-9]*$//')
        [ -x "$build/bin/$exe" ] && echo "$report"
    done
}

# errors <report dir>: prints every AddressSanitizer or UndefinedBehaviorSanitizer report; fails when there is one.
errors() {
    found=0
    for report in $(reports "$1"); do
        if grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: UndefinedBehaviorSanitizer' "$report"
        then
            exe=$(basename "$report" | sed 's/^report\.//; s/\.[0-9]*$//')
            echo "sanitized_run: $exe reported an error:" >&2
            cat "$report" >&2
            found=1
        fi
    done
    return $found
}

leaked() {
    for report in $(reports "$1"); do
        grep -q 'ERROR: LeakSanitizer' "$report" && return 0
    done
    return 1
}

base_asan="${ASAN_OPTIONS:-}"
base_ubsan="${UBSAN_OPTIONS:-}"
run "$dir/quick" "" "$@"
verdict=0
errors "$dir/quick" || verdict=1
if [ "$status" -eq 0 ] && [ "$verdict" -eq 0 ] && leaked "$dir/quick"; then
    echo "sanitized_run: a leak was reported; running again with whole stacks to judge it" >&2
    GALLIUM_DRIVER=softpipe
    export GALLIUM_DRIVER
    run "$dir/full" ":fast_unwind_on_malloc=0:malloc_context_size=64" "$@"
    errors "$dir/full" || verdict=1
    for report in $(reports "$dir/full"); do
        if grep -q 'ERROR: LeakSanitizer' "$report"; then
            if ! awk -v root="$(cd "$here/../.." && pwd)" -v build="$build" -f "$here/leak_judge.awk" "$leaks" \
                "$report" >&2
            then
                verdict=1
            fi
        fi
    done
fi
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
exit "$verdict"
