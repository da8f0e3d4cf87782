#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing (and needs no network) when they are all present already.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libicu-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n qt6-qpa-plugins
  fonts-wqy-microhei
  xvfb xauth x11-utils xdotool openbox
  desktop-file-utils imagemagick
  clang libclang-rt-14-dev clang-format
  time
  # The 32-bit Windows build, and Wine (with its 32-bit part) to test it.
  g++-mingw-w64-i686-posix wine wine32:i386 locales
  # Wine's own glyphs for window frames and system dialogs (screenshots).
  fonts-wine
)

# Wine gives code page 936 only under a zh_CN locale that really exists.
ensure_chinese_locale() {
  locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8' && return 0
  "${as_root[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  if [ ${#missing[@]} -eq 0 ] && locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then exit 0; fi
  echo "Missing packages: ${missing[*]} (or the zh_CN.UTF-8 locale)" >&2
  echo "Run this script as root (or install sudo) to install them." >&2
  exit 1
fi

if [ ${#missing[@]} -eq 0 ]; then
  ensure_chinese_locale
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
ensure_chinese_locale
