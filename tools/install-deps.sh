#!/usr/bin/env bash
# Installs the Debian packages the project needs that this machine lacks.
#   tools/install-deps.sh          everything: the main job, the tests, the benchmarks and the fuzzers
#   tools/install-deps.sh --main   only what the main job (tekmo and the model library) needs
# Runs apt-get as root, through sudo otherwise; does nothing when all is there.
set -euo pipefail

main=(g++ cmake ninja-build nlohmann-json3-dev)
more=(libgtest-dev libgmock-dev libbenchmark-dev python3-olefile clang lld)

case "${1:-}" in
  --main) wanted=("${main[@]}") ;;
  "") wanted=("${main[@]}" "${more[@]}") ;;
  *) echo "usage: $0 [--main]" >&2; exit 2 ;;
esac

missing() {
  local out=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || out+=("$p")
  done
  echo "${out[@]}"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install() {
  [ $# -gt 0 ] || return 0
  echo "installing: $*"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq "$@"
}

# shellcheck disable=SC2046
install $(missing "${wanted[@]}")

# libFuzzer's runtime comes with the clang version installed.
if [ -z "${1:-}" ]; then
  major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
  # shellcheck disable=SC2046
  install $(missing "libclang-rt-${major}-dev")
fi
