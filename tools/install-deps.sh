#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet and quick
# when everything is there already.
set -u
packages=(cmake g++ clang libclang-rt-14-dev make pkg-config
          qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
          libbenchmark-dev ccache)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq >/dev/null || exit 1
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || exit 1
