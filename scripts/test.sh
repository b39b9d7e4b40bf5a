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
ctest --output-on-failure -j"$(nproc)" --timeout 900
