#!/usr/bin/env bash
# Takes the pictures of the program kept in docs/, at 1366x768 on the demo
# data: the main window after an administrator's login (menu-principal.png),
# the sales window with a scratched horse on show (venta.png), the
# racetracks window (hipodromos.png), the results panel over a race
# (resultados.png) and a trifecta sale with its horses ticked
# (venta-exotica.png).
#
#   scripts/capturas.sh
#
# Installs what is missing and builds (setup.sh), starts the private MariaDB
# server of the demo (.mariadb, port 3399; MORVIK_DB_DIR, MORVIK_DB_PORT)
# unless it runs already, and has the window test draw the windows without
# a display (Qt's offscreen platform, the fonts the program uses anywhere):
# the test opens them on a database of its own filled with the demo rows,
# checks them and saves each picture. A failing check takes no picture into
# docs/. The server is stopped again when this script started it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"

DIR="${MORVIK_DB_DIR:-$ROOT/.mariadb}"
PORT="${MORVIK_DB_PORT:-3399}"
BUILD="${MORVIK_BUILD_DIR:-$ROOT/build}"

GRAB="$(mktemp -d)"
STARTED=0
cleanup() {
  rm -rf "$GRAB"
  if [ "$STARTED" = 1 ]; then "$ROOT/scripts/db.sh" stop "$DIR" "$PORT"; fi
}
trap cleanup EXIT
if ! "$ROOT/scripts/db.sh" status "$DIR" "$PORT" >/dev/null 2>&1; then
  STARTED=1
  "$ROOT/scripts/db.sh" start "$DIR" "$PORT"
fi
# A server that runs already keeps its own port.
PORT="$("$ROOT/scripts/db.sh" port "$DIR")"

MORVIK_TEST_DB_PORT="$PORT" MORVIK_TEST_DB_USER=morvik \
MORVIK_TEST_DB_PASSWORD="${MORVIK_DB_PASSWORD:-morvik}" \
QT_QPA_PLATFORM=offscreen VENTANAS_GRAB="$GRAB" \
  "$BUILD/tests/test_app" --gtest_filter='VentanasTest.*' --gtest_brief=1

declare -A PICTURES=(
  [Form_MenuPrincipal]=menu-principal
  [Form_Venta-retirado]=venta
  [Form_Hipodromos]=hipodromos
  [resultados]=resultados
  [venta-exotica]=venta-exotica
)
for from in "${!PICTURES[@]}"; do
  cp "$GRAB/$from.png" "$ROOT/docs/${PICTURES[$from]}.png"
  echo "capturas: docs/${PICTURES[$from]}.png"
done
