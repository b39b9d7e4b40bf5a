#!/usr/bin/env bash
# Builds the plug-in, the tools and every test with a sanitizer, in a build folder of its own, and
# runs the whole test suite under it:
#
#   scripts/sanitize.sh address   # AddressSanitizer + UndefinedBehaviorSanitizer (the default)
#   scripts/sanitize.sh thread    # ThreadSanitizer
#
# When to run it: before asking for a merge of anything that touches threads (the audio thread's
# hand-offs, timers, state saved or restored off the message thread, locks, atomics), memory
# ownership (buffers, delay lines, pointers kept across calls, lifetimes of posted messages) or the
# reading of outside input (host state, preset files, clipboard, typed text), and at least once
# before a release. Both kinds, one after the other: they cannot share one build. It is not part of
# CI because it is slow: a fresh build of each kind takes a good while, and the tests run several
# times slower than in the Release build. OMBREL_JOBS limits the build and test jobs.
#
# The reports that are not ours (JUCE's and fontconfig's own) are suppressed by the files in
# scripts/sanitizers/, and by nothing else; a new report fails the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-address}"
jobs="${OMBREL_JOBS:-$(nproc)}"
suppressions="$here/scripts/sanitizers"

case "$kind" in
  address)
    preset=asan
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$suppressions/leaks.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  thread)
    preset=tsan
    # JUCE's MessageManagerLock leaves its mutexes locked when it destroys them (suppressed in
    # threads.supp); the deadlock detector counts each as held for good and stops after 64 of
    # them, so it is off. Data races are still reported.
    export TSAN_OPTIONS="suppressions=$suppressions/threads.supp:halt_on_error=1:detect_deadlocks=0:print_suppressions=0"
    ;;
  *)
    echo "usage: scripts/sanitize.sh [address|thread]" >&2
    exit 2
    ;;
esac

"$here/scripts/setup.sh"

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
export CCACHE_NOHASHDIR=1

# The flags and the build folder (build-asan, build-tsan) are the presets' in CMakePresets.json.
# The build runs our own tools (the art generator, JUCE's manifest helper) with the sanitizer too,
# so the options above already hold for it.
cd "$here"
if [ ! -f "$here/build-$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset"
fi
cmake --build --preset "$preset" -j"$jobs"

. "$here/scripts/display.sh"

ctest --preset "$preset" -j"$jobs" --timeout 3600
echo "sanitize: every test passed under the $kind sanitizer"
