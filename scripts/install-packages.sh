#!/usr/bin/env bash
# Installs the Debian packages Pelgor needs to build, run and test, when any
# of them is missing. Run as root on Debian 12. With "packaging", also those
# that build and check its Debian package (scripts/package.sh).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    libdxflib-dev libxxhash-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    nlohmann-json3-dev
    libeigen3-dev libboost-math-dev
    clang-14 libclang-rt-14-dev clang-format
    python3 python3-ezdxf
    xvfb xauth
    fonts-dejavu-core fonts-liberation2
    libqt6printsupport6 poppler-utils
)
if [ "${1:-}" = packaging ]; then
    packages+=(
        dpkg-dev file lintian
        desktop-file-utils appstream shared-mime-info man-db
        qt6-qpa-plugins
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
