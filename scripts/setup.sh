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

VEMO_BASE_PACKAGES=(cmake ninja-build g++ pkg-config binutils libicu-dev qtbase5-dev qt6-base-dev libbenchmark-dev)

# vemo_configure <build dir> <cmake options...>: configures once, then reuses the directory.
vemo_configure() {
    local dir="$1"
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$VEMO_SOURCE_DIR" -B "$dir" -G Ninja "$@"
    fi
}
