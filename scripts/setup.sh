# SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
# SPDX-License-Identifier: BSD-3-Clause

# Shared set-up for the scripts in this directory; sourced, not run.
# Installs the Debian 12 packages the build needs (as root), or says how to.

set -euo pipefail

VEMO_SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VEMO_JOBS="$(nproc 2>/dev/null || echo 2)"

# vemo_require_packages <package...>
vemo_require_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "Missing build dependencies. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

# What building the library, its tool and its tests needs; each script adds what only it needs.
VEMO_BASE_PACKAGES=(cmake ninja-build g++ pkg-config binutils libicu-dev qtbase5-dev)
# The QML module of both Qt flavours, its tests (qmltestrunner with QtTest and QtQuick) and the
# viewers of the QML example (qmlscene for Qt 5, qml for Qt 6).
VEMO_QML_PACKAGES=(qtdeclarative5-dev qtdeclarative5-dev-tools qml-module-qttest qml-module-qtquick2
                   qml-module-qtquick-window2 qmlscene
                   qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qttest qml6-module-qtquick
                   qml6-module-qtquick-window qml-qt6)

# vemo_configure <build dir> <cmake options...>: configures the directory with these options.
# A directory configured before with the same options is left as it is (the build re-runs CMake
# when the sources ask for it); one configured with other options is configured afresh, so that an
# option that changed or was dropped takes effect while the built objects are kept.
vemo_configure() {
    local dir="$1"
    shift
    local record="$dir/vemo-configure-options"
    local options
    options="$(printf '%s\n' "$@" | LC_ALL=C sort)"
    if [ -f "$dir/CMakeCache.txt" ] && [ -f "$record" ] && [ "$(cat "$record")" = "$options" ]; then
        return 0
    fi
    local fresh=()
    if [ -f "$dir/CMakeCache.txt" ]; then
        fresh=(--fresh)
    fi
    cmake "${fresh[@]}" -S "$VEMO_SOURCE_DIR" -B "$dir" -G Ninja "$@"
    printf '%s\n' "$options" > "$record"
}
