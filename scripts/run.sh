#!/usr/bin/env bash
# The main job: set up, build, install the VST3 bundle to ~/.vst3, then load the installed bundle in
# the project's own command-line host, render a short test signal through it and take a picture of
# its editor (on the display in $DISPLAY, or on a private Xvfb started here when there is none).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OMBREL_BUILD_DIR:-$here/build}"

"$here/scripts/setup.sh"
"$here/scripts/build.sh"

bundle_name="Ombrel Delay.vst3"
built="$build/OmbrelDelay_artefacts/Release/VST3/$bundle_name"
installed="$HOME/.vst3/$bundle_name"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -R "$built" "$installed"
echo "run: installed $installed"

out="$here/out"
mkdir -p "$out"
"$build/tools/host/ombrel-host" info "$installed"
"$build/tools/host/ombrel-host" render "$installed" --out "$out/render.wav" --rate 48000 --block 512 \
    --channels 2 --seconds 3 --input pulses
echo "run: rendered $out/render.wav"

. "$here/scripts/display.sh"
"$build/tools/host/ombrel-host" editor "$installed" --out "$out/editor.png"
echo "run: pictured the editor in $out/editor.png"
