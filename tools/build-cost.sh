#!/usr/bin/env bash
# The cost of a build per file, from the .ninja_log of a build folder: the seconds each output took
# (the last time it was built), longest first, and the sum. Run it after a build from scratch:
#   tools/build-cost.sh build/main [count]
# Times are wall-clock per job, so a build with many jobs on few cores shows each file slower than
# it compiles alone.
set -euo pipefail
dir=${1:-build/main}
count=${2:-25}
log=$dir/.ninja_log
[ -f "$log" ] || { echo "no $log: build $dir first" >&2; exit 2; }
awk -F'\t' 'NR > 1 && !/^#/ { took[$4] = ($2 - $1) / 1000 }
            END { for (f in took) { printf "%8.1f s  %s\n", took[f], f; sum += took[f] }
                  printf "%8.1f s  in all, %d outputs\n", sum, length(took) > "/dev/stderr" }' "$log" |
  sort -rn | head -n "$count"
