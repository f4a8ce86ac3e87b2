#!/bin/sh
# Names the frames of the allocation stacks that a benchmark program prints when run with
# BAZU_ALLOCATION_STACKS=1 (bench/AllocationCounter.h): each "file +offset" line becomes the
# function and source line there, inlined callers included.
# Usage: BAZU_ALLOCATION_STACKS=1 build/bench/bench_level_frame 2>stacks.txt; bench/name-stacks.sh stacks.txt
set -eu
while IFS= read -r line; do
  case "$line" in
    "    "*" +0x"*)
      file=${line#    }; file=${file% +0x*}; offset=${line##* +}
      addr2line -f -C -i -p -e "$file" "$offset" | sed 's/^/    /; s/ (inlined by)/      inlined by/' ;;
    *) printf '%s\n' "$line" ;;
  esac
done < "${1:-/dev/stdin}"
