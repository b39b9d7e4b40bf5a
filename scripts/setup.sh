#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine, then fetches
# JUCE 8.0.6 from Debian's signed source package into third_party/juce. Safe to run again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
juce_version="8.0.6+ds-2"
juce_dir="$here/third_party/juce"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential g++ cmake pkg-config ccache dpkg-dev ca-certificates debian-archive-keyring
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
  libxdamage-dev libxfixes-dev libxtst-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev libflac-dev
  libfftw3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-liberation2 fonts-dseg fonts-dotgothic16
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Older Debian 12 keyrings lack trixie's archive keys, which verify the JUCE source below.
if [ ! -f /usr/share/keyrings/debian-archive-trixie-stable.gpg ]; then
  missing+=(debian-archive-keyring)
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

stamp="$juce_dir/.ombrel-juce-version"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$juce_version" ]; then
  echo "setup: JUCE $juce_version already in third_party/juce"
  exit 0
fi

# A private apt configuration reads trixie's source index without touching the machine's own
# sources; apt checks the release signature and every file hash before dpkg-source sees them.
work="$here/third_party/.apt"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/sources.list.d" "$work/download"
: > "$work/empty.list"
cat > "$work/sources.list.d/trixie-src.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-trixie-stable.gpg /usr/share/keyrings/debian-archive-trixie-automatic.gpg
SRC
apt_opts=(
  -o "Dir::Etc::sourcelist=$work/empty.list"
  -o "Dir::Etc::sourceparts=$work/sources.list.d"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache=$work/cache"
  -o "APT::Get::List-Cleanup=0"
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" -qq update
( cd "$work/download" && apt-get "${apt_opts[@]}" -qq source --download-only "juce=$juce_version" )

rm -rf "$juce_dir"
dpkg-source --no-check -x "$work/download/juce_${juce_version}.dsc" "$juce_dir" >/dev/null
echo "$juce_version" > "$stamp"
rm -rf "$work"
echo "setup: JUCE $juce_version unpacked into third_party/juce"
