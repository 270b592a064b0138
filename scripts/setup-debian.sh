#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing, and the
# system data the tests read: the time-zone database (tzdata) and a locale whose decimal
# point is a comma (de_DE.UTF-8). clang-format checks the code's style. ccache keeps compiled files between runs (CMake uses it
# when present) and lld links faster. clang with its libFuzzer runtime (libclang-rt-14-dev)
# builds the fuzz targets; llvm-14 symbolises sanitizer reports. Mono (mono-mcs,
# mono-runtime) runs the .NET reference program the text-format test compares with.
# The renderer draws with OpenGL through libepoxy, in an SDL2 window or off-screen
# through EGL on Mesa (llvmpipe needs no GPU); FreeType, HarfBuzz and fontconfig lay out
# and draw text in the installed fonts (Noto CJK, DejaVu); rsvg-convert turns the sample
# art's SVG into PNG when bundles are packed; tinygltf reads the glTF models; Xvfb and xdotool run the window test.
# The sound out decodes Ogg Vorbis clips with libvorbisfile (libvorbis-dev, whose encoder
# the sound generator uses); battle videos go through the ffmpeg program; the tests
# measure a recording's sound with sox (libsox-fmt-all reads its formats).
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache lld clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev nlohmann-json3-dev libglm-dev libsqlite3-dev
  libasio-dev libcurl4-openssl-dev libssl-dev libutfcpp-dev libtsl-ordered-map-dev
  librecast-dev libcpp-httplib-dev zlib1g-dev libpng-dev
  libsdl2-dev libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-noto-cjk fonts-dejavu-core
  librsvg2-bin xvfb xauth xdotool
  libtinygltf-dev
  libvorbis-dev
  ffmpeg
  sox
  libsox-fmt-all
  tzdata locales
  clang libclang-rt-14-dev llvm-14
  mono-mcs mono-runtime
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The table tests switch the process to a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
