#!/usr/bin/env bash
# Runs every test: set up (a no-op when done), build, then ctest. GUI tests paint into images; where
# a display is still needed, a private Xvfb is started here.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OMBREL_BUILD_DIR:-$here/build}"

"$here/scripts/setup.sh"
"$here/scripts/build.sh"

. "$here/scripts/display.sh"

cd "$build"

# ctest runs each test in a process of its own, which hides a test that passes only after (or
# fails only after) another one. Each test binary also runs once whole, as a developer runs it,
# in a shuffled order; the seed is printed so that a failing order can be run again with
# OMBREL_SHUFFLE_SEED=<seed>. The environment is the one ctest gives the tests.
seed="${OMBREL_SHUFFLE_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
whole_failed=()
for binary in tests/ombrel_tests tests/ombrel_aax_tests tests/ombrel_alloc_tests tests/ombrel_aax_alloc_tests \
              tests/tools/ombrel_host_tests; do
  echo "test: $binary whole, --gtest_shuffle --gtest_random_seed=$seed"
  if ! env HOME="$build/test-home" XDG_CONFIG_HOME="$build/test-home/.config" XDG_DATA_HOME="$build/test-home/.local/share" \
       "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1; then
    whole_failed+=("$binary")
  fi
done

status=0
ctest --output-on-failure -j"$(nproc)" --timeout 300 || status=$?

if [ "${#whole_failed[@]}" -gt 0 ]; then
  echo "test: failed when run whole with --gtest_random_seed=$seed: ${whole_failed[*]}"
  status=1
fi
exit "$status"
