#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root) and builds the program and
# its tests into build/ (Debug). Safe to run again.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(g++ cmake ninja-build pkg-config ccache
          qt6-base-dev libgl-dev unixodbc unixodbc-dev odbc-mariadb
          mariadb-server mariadb-client libsodium-dev libgtest-dev
          xvfb xauth zbar-tools poppler-utils fonts-dejavu-core
          fonts-liberation2 qt6-translations-l10n
          rsync galera-4 cups-client cups-daemon)
# A caller's own extra packages (MORVIK_SETUP_PACKAGES, separated by blanks).
# shellcheck disable=SC2206  # a list of names
PACKAGES+=(${MORVIK_SETUP_PACKAGES:-})

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The MariaDB ODBC connector must be registered with the driver manager.
if ! odbcinst -q -d 2>/dev/null | grep -q '^\[MariaDB Unicode\]'; then
  echo "setup: registering the MariaDB ODBC driver"
  odbcinst -i -d -f /usr/share/odbc-mariadb/odbcinst.ini.template
fi

# Which build: the folder (MORVIK_BUILD_DIR, default build/), its type
# (MORVIK_BUILD_TYPE, default Debug: what the tests run), extra CMake
# options for a new folder (MORVIK_CMAKE_OPTIONS) and the targets to build
# (MORVIK_BUILD_TARGETS, default all). scripts/run.sh and scripts/bench.sh
# build the optimised program in build-release/, scripts/test.sh --sanitize
# the sanitizer build in build-asan/.
BUILD="${MORVIK_BUILD_DIR:-$ROOT/build}"
if [ ! -f "$BUILD/build.ninja" ]; then
  # shellcheck disable=SC2086  # a list of options
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${MORVIK_BUILD_TYPE:-Debug}" \
    ${MORVIK_CMAKE_OPTIONS:-} >/dev/null
fi
TARGETS=()
for t in ${MORVIK_BUILD_TARGETS:-}; do TARGETS+=(--target "$t"); done
cmake --build "$BUILD" -j "$(nproc)" "${TARGETS[@]}"
