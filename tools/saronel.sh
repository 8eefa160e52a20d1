#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, builds, and runs the editor or its tests.
#   tools/saronel.sh run     build and start the editor
#   tools/saronel.sh test    build and run the suite, the suite under ASan/UBSan, and each fuzz target briefly
#                            (SARONEL_FUZZ_SECONDS each, 30 by default) from its committed seeds in
#                            fuzz/corpus/<target> and its own working corpus in build-fuzz/
#   tools/saronel.sh bench   build and run the benchmarks
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
jobs=$(nproc 2>/dev/null || echo 4)
fuzz_seconds=${SARONEL_FUZZ_SECONDS:-30}

need=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev libgl-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-dev)

install_deps() {
    local missing=()
    for p in "${need[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

build() { # dir, extra cmake args...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

run_suite() { # dir
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 180
}

cmd=${1:-run}
case "$cmd" in
  run)
    install_deps
    build build
    exec ./build/saronel
    ;;
  test)
    install_deps
    build build
    run_suite build
    echo "== the suite again under AddressSanitizer and UndefinedBehaviorSanitizer"
    build build-asan -DSARONEL_SANITIZE=ON -DSARONEL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$here/tools/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_suite build-asan
    echo "== fuzz targets, ${fuzz_seconds} s each"
    CC=clang CXX=clang++ build build-fuzz -DSARONEL_FUZZ=ON -DSARONEL_TESTS=OFF -DSARONEL_BENCH=OFF
    for f in build-fuzz/fuzz/fuzz_*; do
        [ -f "$f" ] && [ -x "$f" ] || continue
        name=$(basename "$f")
        # New finds go to the working corpus; the committed seeds are only read.
        corpus="build-fuzz/corpus-$name"
        mkdir -p "$corpus"
        seeds=()
        [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
        # Undefined behaviour ends the run as a finding; the window's targets run offscreen.
        QT_QPA_PLATFORM=offscreen \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions="$here/tools/lsan.supp":print_suppressions=0 \
        "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            -artifact_prefix="build-fuzz/$name-" "$corpus" "${seeds[@]}" \
            > "build-fuzz/$name.log" 2>&1 || { tail -n 60 "build-fuzz/$name.log"; exit 1; }
        echo "$name: clean"
    done
    ;;
  bench)
    install_deps
    build build
    for b in build/bench/*; do [ -f "$b" ] && [ -x "$b" ] && QT_QPA_PLATFORM=offscreen "$b"; done
    ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac
