#!/usr/bin/env bash
# The main job: set up, build, install the VST3 bundle to ~/.vst3, then load the installed bundle in
# the project's own command-line host, render a test burst through each example preset and take a
# picture of its editor (on the display in $DISPLAY, or on a private Xvfb started here when there is
# none).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OMBREL_BUILD_DIR:-$here/build}"

# How long each step took, printed at the end.
steps=()
step_started=$SECONDS
step_done() {
  steps+=("$(printf '%-10s %4d s' "$1" $((SECONDS - step_started)))")
  step_started=$SECONDS
}

"$here/scripts/setup.sh"
step_done "set-up"

# Only what this job uses: the bundle and the command-line host that loads it (which also renders
# the examples and pictures the editor). scripts/test.sh builds the rest: the tests, the AAX
# revision, the benchmarks and the galleries.
"$here/scripts/build.sh" OmbrelDelay_VST3 ombrel-host
step_done "build"

bundle_name="Ombrel Delay.vst3"
built="$build/OmbrelDelay_artefacts/Release/VST3/$bundle_name"
installed="$HOME/.vst3/$bundle_name"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -R "$built" "$installed"
echo "run: installed $installed"
step_done "install"

out="$here/out"
mkdir -p "$out"
host="$build/tools/host/ombrel-host"
"$host" info "$installed"

# A single test burst through each example preset of examples/ (saved by the plug-in itself): the
# host prints where the echoes fall on every output channel and draws the waveforms into a PNG.
render_example() {
  local name="$1" channels="$2"
  echo
  echo "run: $name ($channels channels)"
  "$host" render "$installed" --preset "$here/examples/$name.ombrel" --channels "$channels" --input burst \
      --seconds 3 --rate 48000 --block 512 --out "$out/$name.wav" --png "$out/$name.png"
}
render_example "Stereo Ping-Pong" 2
render_example "5.1 Spread with Pitched Taps" 6
render_example "16-Channel Sequenced Pattern" 16
echo
echo "run: rendered into $out (a WAV and a PNG per example)"
step_done "examples"

. "$here/scripts/display.sh"
"$host" editor "$installed" --out "$out/editor.png"
echo "run: pictured the editor in $out/editor.png"
step_done "editor"

echo
echo "run: done in $SECONDS s:"
printf '  %s\n' "${steps[@]}"
