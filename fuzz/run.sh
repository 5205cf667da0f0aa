#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
# SPDX-License-Identifier: BSD-3-Clause

# Runs every libFuzzer target for a bounded time, starting from its seed corpus in the repository.
#
#   fuzz/run.sh [build directory]          20 seconds per target
#   FUZZ_SECONDS=600 fuzz/run.sh           a long run
#
# The build directory (default build/fuzz) must be configured with -DVEMO_BUILD_FUZZERS=ON
# and clang, and with -DVEMO_WITH_VOSH=ON for the settings-file readers' targets; the script
# configures it so when it is missing, and builds it. New corpus entries go to
# <build>/fuzz-corpus/<target>, crashes to <build>/fuzz-artifacts/<target>; the repository's seed
# corpus is only read. Exits non-zero when any target finds a crash, a leak or a timeout.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$source_dir/build/fuzz}"
seconds="${FUZZ_SECONDS:-20}"
jobs="${FUZZ_BUILD_JOBS:-2}"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVEMO_BUILD_FUZZERS=ON -DVEMO_BUILD_TESTS=OFF \
        -DVEMO_BUILD_BENCHMARKS=OFF -DVEMO_WITH_VOSH=ON -DVEMO_WARNINGS_AS_ERRORS=ON >/dev/null
fi
if ! build_log="$(cmake --build "$build_dir" -j "$jobs" 2>&1)"; then
    printf '%s\n' "$build_log" | tail -n 40 >&2
    echo "FUZZ BUILD FAILED" >&2
    exit 1
fi

export LSAN_OPTIONS="suppressions=$source_dir/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for seeds in "$source_dir"/fuzz/corpus/*/; do
    target="$(basename "$seeds")"
    binary="$build_dir/fuzz/$target"
    if [ ! -x "$binary" ]; then
        # fuzz_voshobject and fuzz_settingsfile exist only in the service build (-DVEMO_WITH_VOSH=ON).
        echo "=== $target: not built here, skipped"
        continue
    fi
    corpus="$build_dir/fuzz-corpus/$target"
    artifacts="$build_dir/fuzz-artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    echo "=== $target: $seconds s"
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
            -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" \
            >"$artifacts/log.txt" 2>&1; then
        failed+=("$target")
        tail -n 40 "$artifacts/log.txt" >&2
        continue
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$artifacts/log.txt" || true
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "FUZZ FAILURES: ${failed[*]} (inputs in $build_dir/fuzz-artifacts/)" >&2
    exit 1
fi
echo "All fuzz targets ran ${seconds} s without a finding."
