#!/usr/bin/env bash
# Brings a Debian 12 machine to the state the build and the tests need.
# Idempotent: every step checks first and does nothing when already done.
# Needs root (or sudo) only when something is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${QEV_CACHE:-$here/.cache}"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(
  cmake make g++ pkg-config dpkg-dev python3
  g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32 mingw-w64-tools binutils-mingw-w64-i686
  wine wine32:i386 wine64 fonts-wine
  xvfb x11-utils
  libjpeg-dev googletest libgtest-dev
  osslsigncode openssl
)

missing=()
need_update=0

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi

# libjpeg for Windows comes from Debian's own source package, so deb-src lines are needed.
src_list=/etc/apt/sources.list.d/qev-deb-src.sources
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$src_list" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/qev-deb-src.list >/dev/null
  fi
  need_update=1
fi

for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  as_root apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# libjpeg cross-built into the cache, again whenever its configuration below changes.
# The program decodes only its own three baseline pictures, so the decoder is configured small:
# no arithmetic coding, no SIMD, no TurboJPEG API, built for size, no JPEGMEM environment
# variable (its getenv and sscanf), the C runtime's printf for the messages instead of
# mingw-w64's own, and no unwind tables (libjpeg is C and leaves an error by longjmp, so no
# exception ever passes through it). Sections per function let the program's link drop what
# it never calls. What configuration cannot take out is left to the link: cmake/Windows.cmake.
jpeg_prefix="$cache/libjpeg-i686"
jpeg_config=(
  -DCMAKE_BUILD_TYPE=MinSizeRel
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
  -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF
  -DFORCE_INLINE=OFF
  "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -DNO_GETENV -D__USE_MINGW_ANSI_STDIO=0"
)
jpeg_stamp="libjpeg-turbo from Debian's source package; i686-w64-mingw32-gcc-win32; ${jpeg_config[*]}"
if [ ! -f "$jpeg_prefix/lib/libjpeg.a" ] || [ "$(cat "$jpeg_prefix/.qev-config" 2>/dev/null)" != "$jpeg_stamp" ]; then
  echo "setup: cross-building libjpeg-turbo into $jpeg_prefix"
  work="$cache/libjpeg-src"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq --download-only libjpeg-turbo >/dev/null 2>&1 && dpkg-source -x --no-check ./*.dsc src >/dev/null)
  cmake -S "$work/src" -B "$work/build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" \
    "${jpeg_config[@]}" >/dev/null
  cmake --build "$work/build" --target jpeg-static -j2 >/dev/null
  # Made beside the old one and swapped in, so a build elsewhere never sees half a library.
  fresh="$work/prefix"
  mkdir -p "$fresh/lib" "$fresh/include"
  cp "$work/build/libjpeg.a" "$fresh/lib/"
  cp "$work/src/jpeglib.h" "$work/src/jerror.h" "$work/src/jmorecfg.h" "$work/build/jconfig.h" "$fresh/include/"
  printf '%s\n' "$jpeg_stamp" >"$fresh/.qev-config"
  rm -rf "$jpeg_prefix.old"
  [ -d "$jpeg_prefix" ] && mv "$jpeg_prefix" "$jpeg_prefix.old"
  mv "$fresh" "$jpeg_prefix"
  rm -rf "$jpeg_prefix.old" "$work"
fi
echo "setup: ready"
