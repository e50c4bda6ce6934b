#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server for the
# run, runs every test with CTest and stops the server, even when tests fail.
# Exits non-zero when a test fails.
#
#   scripts/test.sh [--sanitize] [ctest options]   every test but the cluster's
#   scripts/test.sh --galera [ctest options]   the tests on a 3-node Galera
#       cluster (label "galera"): starts it (scripts/galera.sh), runs them,
#       stops it
#
# --sanitize builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the tests there: the
# first invalid memory access, leak or undefined behaviour ends the test
# program with a report (third-party leaks: scripts/sanitizer/lsan.supp).
#
# The tests of each program run in a random order, the same seed for every
# program of the run; it is printed first. GTEST_RANDOM_SEED=N runs that
# order again, GTEST_SHUFFLE=0 the order of the source.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# --- sanitizers and test order ---
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export MORVIK_BUILD_DIR="${MORVIK_BUILD_DIR:-$ROOT/build-asan}"
  export MORVIK_CMAKE_OPTIONS="${MORVIK_CMAKE_OPTIONS:-} -DMORVIK_SANITIZE=ON"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitizer/lsan.supp:print_suppressions=0"
fi
export GTEST_SHUFFLE="${GTEST_SHUFFLE:-1}"
if [ "$GTEST_SHUFFLE" != 0 ]; then
  export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}"
  echo "test: tests in a random order, GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED" \
       "(GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED scripts/test.sh runs this order again)"
fi
# --- end of sanitizers and test order ---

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
if [ "${1:-}" = "--galera" ]; then
  shift
  export MORVIK_GALERA_DIR="${MORVIK_GALERA_DIR:-$ROOT/.mariadb-galera}"
  export MORVIK_GALERA_PORT="${MORVIK_GALERA_PORT:-3511}"
  trap '"$ROOT/scripts/galera.sh" stop; "$ROOT/scripts/db.sh" stop "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT"' EXIT
  "$ROOT/scripts/galera.sh" start
  ctest --test-dir "$BUILD" --output-on-failure -L galera "$@"
  exit
fi
# As many test programs at once as the machine has processors to give: a
# container may show more than its share (cgroup cpu.max) allows.
JOBS="$(nproc)"
if [ -r /sys/fs/cgroup/cpu.max ]; then
  read -r QUOTA PERIOD </sys/fs/cgroup/cpu.max || true
  if [ "${QUOTA:-max}" != max ] && [ "${PERIOD:-0}" -gt 0 ]; then
    SHARE=$(( (QUOTA + PERIOD - 1) / PERIOD ))
    if [ "$SHARE" -lt "$JOBS" ]; then JOBS="$SHARE"; fi
  fi
fi
if [ "$JOBS" -lt 2 ]; then JOBS=2; fi
if ! ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" -LE galera "$@"; then
  # What the server and the machine looked like when tests failed.
  echo "test: failed with $JOBS programs at once; the test server now:"
  "$ROOT/scripts/db.sh" status "$MORVIK_TEST_DB_DIR" "$MORVIK_TEST_DB_PORT" || true
  echo "test: the last lines of its log ($MORVIK_TEST_DB_DIR/mysqld.log):"
  tail -n 40 "$MORVIK_TEST_DB_DIR/mysqld.log" 2>/dev/null || true
  df -h "$ROOT" 2>/dev/null || true
  free -m 2>/dev/null || true
  exit 1
fi
