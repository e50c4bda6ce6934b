#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server for the
# run, runs every test with CTest and stops the server, even when tests fail.
# Exits non-zero when a test fails.
#
#   scripts/test.sh [ctest options]            every test but the cluster's
#   scripts/test.sh --galera [ctest options]   the tests on a 3-node Galera
#       cluster (label "galera"): starts it (scripts/galera.sh), runs them,
#       stops it
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"

export MORVIK_TEST_DB_DIR="${MORVIK_TEST_DB_DIR:-$ROOT/.mariadb-test}"
export MORVIK_TEST_DB_PORT="${MORVIK_TEST_DB_PORT:-3398}"
export MORVIK_TEST_DB_USER=morvik
export MORVIK_TEST_DB_PASSWORD="${MORVIK_DB_PASSWORD:-morvik}"
export QT_QPA_PLATFORM=offscreen

"$ROOT/scripts/db.sh" start "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT"
trap '"$ROOT/scripts/db.sh" stop "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT"' EXIT

BUILD="${MORVIK_BUILD_DIR:-$ROOT/build}"
if [ "${1:-}" = "--galera" ]; then
  shift
  export MORVIK_GALERA_DIR="${MORVIK_GALERA_DIR:-$ROOT/.mariadb-galera}"
  export MORVIK_GALERA_PORT="${MORVIK_GALERA_PORT:-3511}"
  trap '"$ROOT/scripts/galera.sh" stop; "$ROOT/scripts/db.sh" stop "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT"' EXIT
  "$ROOT/scripts/galera.sh" start
  ctest --test-dir "$BUILD" --output-on-failure -L galera "$@"
  exit
fi
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" -LE galera "$@"
