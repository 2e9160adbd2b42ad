#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only when one is missing,
# so a second run costs a dpkg query and nothing else.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  lld  # links the test programs in half the time the default linker takes
  zlib1g-dev libjpeg62-turbo-dev libfreetype-dev
  libogg-dev libvorbis-dev libsdl2-dev libx11-dev
  libutf8proc-dev  # Unicode's text rules: grapheme clusters, normalization, case mapping
  unicode-data  # Unicode's own break tests, that the text rules are held to
  fonts-dejavu-core  # the default font the content ships and the font tests use
  libgtest-dev libgmock-dev libbenchmark-dev
  libpixman-1-dev  # the blit benchmark's comparison, nothing else
  zip
  python3  # pictures from TGA files with its standard library: the README's, and both sides of a compared change
  xvfb x11-apps  # the X test: its own server without a window manager, xwd of the root
  xdotool  # real X pointer and key events for the X tests
  x11-xkb-utils xkb-data  # setxkbmap: the X tests type on Spanish, German, Russian and Greek keyboard layouts
  xclip  # puts text on the X clipboard as another program does, for the X tests that paste it
  openbox  # a window manager for the X test that closes the game with Alt+F4
  libxdamage1  # what programs draw on the X server, watched by the X tests and measure_cpu.sh
  lbreakout2  # the whole-program CPU measure's peer, nothing else
  desktop-file-utils appstream man-db  # the install checks: desktop entry, metainfo, man page
  dpkg-dev lintian  # the Debian package: its dependencies (dpkg-shlibdeps), its changelog and its check
  gdb  # the install check that the stripped program's debug information is found
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
