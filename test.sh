#!/usr/bin/env bash
# Builds Korvid with its tests (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs them all.
# Extra arguments go to ctest, for example: ./test.sh -L unit   or   ./test.sh -R Nrpn
# ./test.sh --tsan builds the link's thread tests with ThreadSanitizer in build-tsan and runs only them.
set -euo pipefail
cd "$(dirname "$0")"

# lv2-dev puts the LV2 standard's own bundles (ui.lv2, atom.lv2 and the rest) into /usr/lib/lv2, as most audio set-ups have them: the hosted
# LV2 tests run with them. fonts-dejavu-core: the one font the docs/ image check draws with.
tools/setup-debian.sh libgtest-dev libbenchmark-dev xvfb xauth lilv-utils lv2-dev fonts-dejavu-core clang clang-format libclang-rt-14-dev \
    libxtst-dev

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

run=()
# -noreset: the server keeps its atoms between tests instead of starting afresh whenever no test is connected;
# a test starting in that moment would find it without them.
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")

if [ "${1:-}" = "--tsan" ]; then
    shift
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DKORVID_TESTS=ON -DKORVID_TSAN=ON "${launcher[@]}"
    cmake --build build-tsan -j2 --target korvid_thread_tests
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"
    "${run[@]}" ctest --test-dir build-tsan --output-on-failure -L threads "$@"
    exit
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DKORVID_TESTS=ON -DKORVID_SANITIZE=ON "${launcher[@]}"
cmake --build build -j2

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

"${run[@]}" ctest --test-dir build --output-on-failure -j2 "$@"
