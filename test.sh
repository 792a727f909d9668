#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# into build/test and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# The tools of the checks come first too, so that no test waits on a package install.
bash scripts/ensure_packages.sh $(cat scripts/build_packages.txt) $(cat scripts/tool_packages.txt) \
  $(find tests -name tool_packages.txt -exec grep -hv '^#' {} +)
jobs=$(nproc)
# Line tables are all the sanitizers' reports need (files, lines, inlined
# calls); full debug information takes a fifth more of the build's time.
debug_info=-DCMAKE_CXX_FLAGS_DEBUG=-g1
# The Qt folders compile a few sources to a unit here, which reads the
# toolkit's headers once for them all; run.sh and the ThreadSanitizer build
# below compile every source on its own.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug "$debug_info" -DSYLLABRIX_SANITIZE=ON -DSYLLABRIX_WERROR=ON \
      -DSYLLABRIX_UNITY=ON
cmake --build build/test -j "$jobs"
cd build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
echo "test.sh: built after $SECONDS s"
# The program's tests on a virtual display spend most of their time waiting
# for its windows: one test more than there are cores keeps every core busy.
ctest --output-on-failure -j "$((jobs + 1))"
echo "test.sh: tested after $SECONDS s"

# The reader threads once more under ThreadSanitizer, in a small build of their own.
cd ../..
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug "$debug_info" -DSYLLABRIX_TSAN=ON -DSYLLABRIX_WERROR=ON
cmake --build build/tsan -j "$jobs" --target filelist_qt_tsan_tests
cd build/tsan
ctest --output-on-failure
echo "test.sh: done after $SECONDS s"
