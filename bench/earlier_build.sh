#!/usr/bin/env bash
# Builds bench/count_table_driver.cpp against an earlier commit of this
# repository, for a benchmark that measures today's code beside it in one
# run: the commit's tree is taken from the history into <folder>/source,
# configured in Release in <folder>/build and only the driver and what it
# links are built. Later runs only rebuild what changed.
#
#   bash bench/earlier_build.sh <commit> <folder>
#
# Prints the driver's path; exits with an error (and the reason) when the
# history lacks the commit or the tree does not build.
set -euo pipefail
commit=$1
folder=$2
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$folder"
if [ ! -f "$folder/source/CMakeLists.txt" ]; then
  if ! git -C "$repo" cat-file -e "$commit^{commit}" 2> /dev/null; then
    echo "the history of $repo does not hold commit $commit" >&2
    exit 1
  fi
  rm -rf "$folder/source" "$folder/build"
  mkdir -p "$folder/source"
  git -C "$repo" archive "$commit" | tar -x -C "$folder/source"
fi
if [ ! -f "$folder/build/build.ninja" ]; then
  cmake -S "$folder/source" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSYLLABRIX_BENCH=OFF \
    -DCMAKE_PROJECT_INCLUDE="$repo/bench/earlier_driver.cmake" \
    -DSYLLABRIX_DRIVER_SOURCE="$repo/bench/count_table_driver.cpp" > "$folder/configure.log" 2>&1 ||
    { echo "the tree of $commit did not configure (see $folder/configure.log)" >&2; exit 1; }
fi
cmake --build "$folder/build" --target count_table_driver > "$folder/build.log" 2>&1 ||
  { echo "the tree of $commit did not build (see $folder/build.log)" >&2; exit 1; }
echo "$folder/build/count_table_driver"
