#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server for the
# run, runs every test with CTest and stops the server, even when tests fail.
# Exits non-zero when a test fails.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"

export MORVIK_TEST_DB_DIR="${MORVIK_TEST_DB_DIR:-$ROOT/.mariadb-test}"
export MORVIK_TEST_DB_PORT="${MORVIK_TEST_DB_PORT:-3398}"
export MORVIK_TEST_DB_USER=morvik
export MORVIK_TEST_DB_PASSWORD="${MORVIK_DB_PASSWORD:-morvik}"
export MORVIK_TEST_DB_OWNER=morvik_dueno
export MORVIK_TEST_DB_OWNER_PASSWORD="${MORVIK_DB_OWNER_PASSWORD:-morvik_dueno}"
export QT_QPA_PLATFORM=offscreen

"$ROOT/scripts/db.sh" start "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT"
trap '"$ROOT/scripts/db.sh" stop "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT"' EXIT

BUILD="${MORVIK_BUILD_DIR:-$ROOT/build}"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@"
