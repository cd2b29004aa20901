#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need
# (the fonts of its captions among them); quiet and quick when everything is
# there already.
set -u
packages=(cmake g++ clang libclang-rt-14-dev lld make ninja-build pkg-config
          qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
          libbenchmark-dev ccache
          fonts-noto-core fonts-noto-cjk fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The FIR file tests read numbers under a German locale; localedef builds it
# from the sources of the locales package.
german_locale=de_DE.UTF-8
have_german_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
if ! have_german_locale && { ! command -v localedef >/dev/null || [ ! -e /usr/share/i18n/locales/de_DE ]; }; then
    missing+=(locales)
fi

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq >/dev/null || exit 1
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || exit 1
fi
if ! have_german_locale; then
    echo "Generating the $german_locale locale"
    # -c: a warning about the locale sources must not stop it; success is
    # judged by the locale being there afterwards.
    $sudo_cmd localedef -i de_DE -c -f UTF-8 "$german_locale"
    have_german_locale || { echo "$german_locale is still missing" >&2; exit 1; }
fi
exit 0
