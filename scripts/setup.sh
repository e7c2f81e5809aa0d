#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
# qt6-translations-l10n: Qt's own dialogs and buttons in German.
# dpkg-dev, file: cpack makes the Debian package with them (README, Install).
# clang's sanitizer runtime (libclang-rt-14-dev) is only recommended by clang, so named here.
# locales, libc-l10n: a test makes a German system locale (localedef) and reads the C
# library's German error texts.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
          ccache dpkg-dev file
          graphviz socat libxml2-utils libtinyxml2-dev libssl-dev python3-crcmod python3-pyftpdlib
          srecord mame-tools binutils lua5.4 tcl8.6 busybox-static python3 zlib1g-dev xxd
          diffutils coreutils libc-bin locales libc-l10n lld
          qt6-base-dev libqt6svg6 qt6-translations-l10n xvfb xauth xdotool fonts-dejavu-core imagemagick)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
