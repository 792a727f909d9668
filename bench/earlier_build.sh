#!/usr/bin/env bash
# Builds bench/count_table_driver.cpp against an earlier commit of this
# repository, for a benchmark that measures today's code beside it in one
# run: the commit's tree is taken from the history into <folder>/source,
# configured in Release in <folder>/build and only the driver and what it
# links are built. Later runs only rebuild what changed.
#
#   bash bench/earlier_build.sh <commit> <folder> [<repository>]
#
# The repository is the one this script lies in unless given. Prints the
# driver's path; exits with an error (and the reason) when the history lacks
# the commit, the tree does not build, or the folder holds something else
# than that commit's tree and a build of it: a folder found there is reused
# only when every file of its source is the commit's (nothing more, nothing
# less) and its build was configured from that source. What it holds
# otherwise is not removed, as it is not known to be ours: the reason says
# so and names the folder. The driver is built with the commit's full hash,
# which it prints when asked (--commit), so that the benchmark can check
# what it runs.
set -euo pipefail
commit=$1
folder=$2
here=$(cd "$(dirname "$0")" && pwd)
repo=${3:-$(dirname "$here")}
for tool in git cmake ninja tar; do
  command -v "$tool" > /dev/null 2>&1 || { echo "$tool is missing" >&2; exit 1; }
done
if ! full=$(git -C "$repo" rev-parse --verify --quiet "$commit^{commit}"); then
  echo "the history of $repo does not hold commit $commit" >&2
  exit 1
fi
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

# The first file in which the folder's source and the commit's tree differ
# (its content, or that only one of them has it), or nothing.
tree_differs() {
  if [ -n "$(find "$folder/source" ! -type d ! -type f -print -quit)" ]; then
    echo "it holds a link or a special file"
    return
  fi
  git -C "$repo" ls-tree -r -z "$full" | tr '\0' '\n' | awk -F'\t' '{ split($1, f, " "); print f[3] "\t" $2 }' \
    > "$folder/commit.files"
  (cd "$folder/source" && find . -type f -printf '%P\n') > "$folder/source.paths"
  sed "s|^|$folder/source/|" "$folder/source.paths" | git -C "$repo" hash-object --no-filters --stdin-paths |
    paste - "$folder/source.paths" > "$folder/source.files"
  awk -F'\t' 'NR == FNR { want[$2] = $1; next }
    !($2 in want) { print $2 " is not the commit'"'"'s"; found = 1; exit }
    want[$2] != $1 { print $2 " differs"; found = 1; exit }
    { delete want[$2] }
    END { if (!found) for (p in want) { print p " is missing"; exit } }' "$folder/commit.files" "$folder/source.files"
  rm -f "$folder/commit.files" "$folder/source.paths" "$folder/source.files"
}

if [ -e "$folder/source" ]; then
  why=$(tree_differs)
  if [ -n "$why" ]; then
    echo "$folder/source does not hold the tree of commit $commit ($why); remove $folder to build it anew" >&2
    exit 1
  fi
elif [ -e "$folder/build" ]; then
  echo "$folder holds a build without its source; remove $folder to build it anew" >&2
  exit 1
else
  rm -rf "$folder/source.part"
  mkdir -p "$folder/source.part"
  git -C "$repo" archive "$full" | tar -x -C "$folder/source.part"
  mv "$folder/source.part" "$folder/source"
fi
if [ -f "$folder/build/CMakeCache.txt" ]; then
  home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$folder/build/CMakeCache.txt")
  if [ "$home" != "$folder/source" ]; then
    echo "$folder/build was configured from ${home:-an unknown source}, not from the tree of commit $commit; remove $folder to build it anew" >&2
    exit 1
  fi
fi
# Configured every time: a build of an earlier driver learns the commit, and
# one of the commit's tree is only checked.
cmake -S "$folder/source" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSYLLABRIX_BENCH=OFF \
  -DCMAKE_PROJECT_INCLUDE="$here/earlier_driver.cmake" -DSYLLABRIX_DRIVER_SOURCE="$here/count_table_driver.cpp" \
  -DSYLLABRIX_DRIVER_COMMIT="$full" > "$folder/configure.log" 2>&1 ||
  { echo "the tree of $commit did not configure (see $folder/configure.log)" >&2; exit 1; }
cmake --build "$folder/build" --target count_table_driver > "$folder/build.log" 2>&1 ||
  { echo "the tree of $commit did not build (see $folder/build.log)" >&2; exit 1; }
driver="$folder/build/count_table_driver"
built=$("$driver" --commit 2> /dev/null || true)
if [ "$built" != "$full" ]; then
  echo "the driver in $folder/build says it was built from ${built:-no commit}, not from $full" >&2
  exit 1
fi
echo "$driver"
