#!/bin/bash
# Installs whichever of the project's Debian packages are missing. Elsewhere it only names them.
# Usage: tools/setup.sh [play|test|fuzz|develop]
set -euo pipefail

to_play=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libgl1-mesa-dri
  nlohmann-json3-dev libpugixml-dev libcli11-dev
  # The bake
  python3 librsvg2-bin sox libsox-fmt-mp3 flite abcmidi fluidsynth timgm6mb-soundfont
  fonts-comfortaa fonts-liberation fonts-quicksand
)
to_test=(
  libgtest-dev libgmock-dev libsdl2-image-dev default-jdk-headless
  xvfb xdotool xauth x11-utils clang-format
)
to_fuzz=(clang libclang-rt-14-dev llvm)  # llvm puts names to the addresses in a report
to_develop=(imagemagick clang-tidy)

case ${1:-test} in
  play) wanted=("${to_play[@]}") ;;
  test) wanted=("${to_play[@]}" "${to_test[@]}") ;;
  fuzz) wanted=("${to_play[@]}" "${to_fuzz[@]}") ;;
  develop) wanted=("${to_play[@]}" "${to_test[@]}" "${to_develop[@]}") ;;
  *) echo "Usage: $0 [play|test|fuzz|develop]" >&2 && exit 2 ;;
esac

if ! grep -qsx 'ID=debian' /etc/os-release; then
  echo "This is not Debian, so nothing is installed. You need your system's counterparts of: ${wanted[*]}"
  exit 0
fi

installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n')
# Any JDK will do.
if command -v javac >/dev/null; then installed+=$'\ninstalled default-jdk-headless'; fi
missing=()
for package in "${wanted[@]}"; do
  grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "There is no sudo here. Run $0 ${1:-test} as root, then try again." >&2
    exit 1
  fi
  as_root=(sudo)
fi
# One unreachable source must not stop the install, which says so itself if it lacks anything.
"${as_root[@]}" apt-get update || true
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
