#!/usr/bin/env bash
# A private 3-node MariaDB Galera cluster on loopback, for the tests on a
# cluster, the bench and the demo. Each node has its own data folder under
# one folder of the working copy, its own ports, and runs as the "mysql"
# user (the rsync state transfer refuses root). Never the system service.
#
#   scripts/galera.sh start|stop|status [folder]
#   scripts/galera.sh kill N      kills node N (1-3) at once, as a lost machine
#   scripts/galera.sh start-node N   starts node N again (it rejoins)
#
# Defaults: folder .mariadb-galera (MORVIK_GALERA_DIR); node N listens for
# SQL on MORVIK_GALERA_PORT+N-1 (default 3511, 3512, 3513), for the group on
# MORVIK_GALERA_GROUP_PORT+2(N-1) (default 4511, 4513, 4515), for the
# incremental state transfer on the port after it (4512, 4514, 4516), and for
# a full state transfer on MORVIK_GALERA_PORT+3+N-1 (3514, 3515, 3516).
# start creates the owner and the workstations' account as scripts/db.sh
# does (scripts/servidor.sh) and, when missing, the database "morvik" with the
# demo data, as scripts/run.sh does on a single server.
#
# The supported use is one writing node at a time: every workstation writes
# to the same node (through one address that always reaches it); the others
# are standbys. See docs/architecture.md.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CMD="${1:-status}"
DIR="${MORVIK_GALERA_DIR:-$ROOT/.mariadb-galera}"
if [ "$CMD" != kill ] && [ "$CMD" != start-node ] && [ -n "${2:-}" ]; then DIR="$2"; fi
case "$DIR" in /*) ;; *) DIR="$ROOT/$DIR" ;; esac
SQL_PORT="${MORVIK_GALERA_PORT:-3511}"
GROUP_PORT="${MORVIK_GALERA_GROUP_PORT:-4511}"
PASSWORD="${MORVIK_DB_PASSWORD:-morvik}"
OWNER_PASSWORD="${MORVIK_DB_OWNER_PASSWORD:-morvik_dueno}"
# shellcheck source=scripts/servidor.sh
. "$ROOT/scripts/servidor.sh"
NODES=(1 2 3)
RUN_AS=mysql
PROVIDER="$(ls /usr/lib/galera/libgalera_smm.so /usr/lib/libgalera_smm.so 2>/dev/null | head -1 || true)"

# How soon the group gives up a silent node (the writing node dies: every
# sale waits for this). A node that sends nothing for 2 s (suspect) is
# declared gone when the others agree; one silent for 4 s (inactive) is
# declared gone by any node alone, so a survivor that heard the dead node
# later does not hold the group longer. Keepalives every 0.5 s: a live node
# is suspected only after four of them are lost in a row (a node whose
# whole process stops for 2 s, which a loaded loopback did not do; see
# docs/cluster.md). The view is installed within 4 s or tried again.
GROUP_TIMEOUTS="evs.keepalive_period=PT0.5S;evs.inactive_check_period=PT0.5S;evs.suspect_timeout=PT2S"
GROUP_TIMEOUTS+=";evs.inactive_timeout=PT4S;evs.install_timeout=PT4S"

server_bin() { command -v mariadbd || echo /usr/sbin/mariadbd; }
node_dir() { echo "$DIR/node$1"; }
sock() { echo "$(node_dir "$1")/mysqld.sock"; }
pidf() { echo "$(node_dir "$1")/mysqld.pid"; }
port() { echo $((SQL_PORT + $1 - 1)); }
gport() { echo $((GROUP_PORT + 2 * ($1 - 1))); }
sst_port() { echo $((SQL_PORT + 3 + $1 - 1)); }

running() { [ -f "$(pidf "$1")" ] && kill -0 "$(cat "$(pidf "$1")")" 2>/dev/null; }
client() { local n="$1"; shift; mariadb --no-defaults --socket="$(sock "$n")" -uroot "$@"; }
# "Synced" once the node is a full member of the primary component.
state() { client "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2; }

# Waits until node n, whose server started as process pid, is Synced: as
# long as the server runs, up to MORVIK_GALERA_JOIN_SECONDS (1200). A
# rejoin on a loaded machine took over 3 minutes; a node given up while it
# joins is killed in the middle of its transfer, and the next start then
# fails on what that transfer left.
wait_synced() {
  local n="$1" pid="$2" start=$SECONDS s
  local until=$((start + ${MORVIK_GALERA_JOIN_SECONDS:-1200})) told=$((start + 60))
  while [ "$SECONDS" -lt "$until" ]; do
    s="$(state "$n")"
    [ "$s" = Synced ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    if [ "$SECONDS" -ge "$told" ]; then
      echo "galera: node $n still joining (${s:-starting}) after $((SECONDS - start)) s"
      told=$((SECONDS + 60))
    fi
    sleep 0.25
  done
  echo "galera: node $n did not join; see $(node_dir "$n")/mysqld.log"
  tail -30 "$(node_dir "$n")/mysqld.log" || true
  return 1
}

# A node's state transfer runs in processes of its own (the transfer
# script and its rsync daemon on the node's transfer port). Killed, the
# server leaves them behind: the daemon still holds the port, and the
# node's next start fails ("the rsync or stunnel daemon ... terminated
# unexpectedly", then "Unrecoverable") until it ends. They are stopped
# before the node starts again, with the files they would take for a
# transfer still running (their process numbers may be another process's
# by then).
sst_leftovers() { pgrep -f -- "(wsrep_sst_rsync --role '?joiner'?|rsync --daemon).*$(node_dir "$1")/data" || true; }
clear_sst() {
  local n="$1" d p
  d="$(node_dir "$n")"
  for p in $(sst_leftovers "$n"); do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 1 40); do
    [ -z "$(sst_leftovers "$n")" ] && break
    sleep 0.25
  done
  for p in $(sst_leftovers "$n"); do kill -9 "$p" 2>/dev/null || true; done
  # The daemon's port free again (it may linger a moment after its end).
  for _ in $(seq 1 40); do
    (exec 3<>"/dev/tcp/127.0.0.1/$(sst_port "$n")") 2>/dev/null || break
    sleep 0.25
  done
  rm -f "$d/data/rsync_sst.pid" "$d/data/stunnel.pid" "$d/data/wsrep_sst.pid"
}

# The writing node: MORVIK_GALERA_WRITER, or else the node whose own
# commits went out to the group during one second (the workstations'
# node); none when no node writes.
replicated() { client "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_replicated'" 2>/dev/null | cut -f2; }
writer() {
  if [ -n "${MORVIK_GALERA_WRITER:-}" ]; then echo "$MORVIK_GALERA_WRITER"; return; fi
  local n best="" most=0 before=() now
  for n in "${NODES[@]}"; do before[n]="$(replicated "$n")"; done
  sleep 1
  for n in "${NODES[@]}"; do
    now="$(replicated "$n")"
    if [ -n "$now" ] && [ -n "${before[n]}" ] && [ $((now - before[n])) -gt "$most" ]; then
      most=$((now - before[n])); best="$n"
    fi
  done
  echo "$best"
}

# The nodes that may send node n what it missed, best first: the synced
# standbys, never the writing node unless no standby is left (the list
# ends in a comma: then any node). A full transfer by rsync locks its
# donor for the whole copy, and a donor is let fall behind meanwhile:
# served by a standby, it never stops the sales.
donors() {
  local joiner="$1" m w list="" synced=()
  for m in "${NODES[@]}"; do
    if [ "$m" != "$joiner" ] && running "$m" && [ "$(state "$m")" = Synced ]; then synced+=("$m"); fi
  done
  [ "${#synced[@]}" -gt 1 ] || return 0
  w="$(writer)"
  for m in "${synced[@]}"; do [ "$m" = "$w" ] || list+="node$m,"; done
  echo "$list"
}

start_node() {
  local n="$1" bootstrap="${2:-}"
  # One start of a node at a time: a second one would clear the first's
  # transfer (its rsync daemon: "terminated unexpectedly"), take its ports
  # and kill its server by the shared pid file. It waits, and finds the
  # node joined. (The server does not inherit the lock.)
  mkdir -p "$DIR"
  exec 9>"$DIR/node$n.lock"
  flock 9
  if running "$n" && [ "$(state "$n")" = Synced ]; then return 0; fi
  # One more try when the first fails to join: what the first left is
  # cleared again before it, and the second's failure is told with its log.
  start_node_once "$n" "$bootstrap" && return 0
  echo "galera: node $n did not join at the first try; trying once more"
  kill_node "$n"
  start_node_once "$n" "$bootstrap" || { echo "galera: node $n could not join twice: see its log above"; return 1; }
}

start_node_once() {
  local n="$1" bootstrap="${2:-}" d
  d="$(node_dir "$n")"
  if ! running "$n"; then clear_sst "$n"; fi
  mkdir -p "$d/data"
  chown -R "$RUN_AS:" "$d"
  if [ ! -d "$d/data/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$d/data" --user="$RUN_AS" \
      --skip-test-db --auth-root-authentication-method=socket >"$d/install.log" 2>&1 \
      || { cat "$d/install.log"; exit 1; }
  fi
  local cluster="gcomm://127.0.0.1:$(gport 1),127.0.0.1:$(gport 2),127.0.0.1:$(gport 3)"
  local extra=()
  if [ -n "$bootstrap" ]; then
    extra=(--wsrep-new-cluster)
    # Every node is down: this one starts the cluster again from its data.
    if [ -f "$d/data/grastate.dat" ]; then
      sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$d/data/grastate.dat"
    fi
  fi
  local opts=(--no-defaults --datadir="$d/data" --user="$RUN_AS"
    --innodb-buffer-pool-size=64M --innodb-log-file-size=32M
    --binlog-format=ROW --default-storage-engine=InnoDB --innodb-autoinc-lock-mode=2
    --wsrep-on=ON --wsrep-provider="$PROVIDER" --wsrep-cluster-address="$cluster" --wsrep-sst-method=rsync)
  # A node that was killed does not know where it stopped: it finds it in
  # its own data, so that it asks the cluster only for what it missed (an
  # incremental transfer) rather than the whole state. The recovery runs a
  # server of its own for a moment: it listens on no port (another
  # server's, 3306 by default, may be in use, or another cluster's node
  # recovering at that second) and has a socket of its own. Its log is
  # this recovery's alone: a position left by an earlier one is not this
  # node's position now.
  if [ -f "$d/data/grastate.dat" ] && grep -q '^seqno: *-1' "$d/data/grastate.dat"; then
    : >"$d/recover.log"
    chown "$RUN_AS:" "$d/recover.log"
    "$(server_bin)" "${opts[@]}" --wsrep-recover --skip-networking --socket="$d/recover.sock" \
      --pid-file="$d/recover.pid" --log-error="$d/recover.log" >/dev/null 2>&1 || true
    local pos
    pos="$(grep -o 'Recovered position: .*' "$d/recover.log" | tail -1 | cut -d' ' -f3)"
    if [ -n "$pos" ]; then
      extra+=(--wsrep-start-position="$pos")
    else
      echo "galera: node $n found no position of its own (see $d/recover.log): it is sent the whole state"
    fi
  fi
  local donor
  donor="$(donors "$n")"
  if [ -n "$donor" ]; then extra+=(--wsrep-sst-donor="$donor"); fi
  "$(server_bin)" "${opts[@]}" --socket="$(sock "$n")" --pid-file="$(pidf "$n")" \
    --port="$(port "$n")" --bind-address=127.0.0.1 --log-error="$d/mysqld.log" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --skip-name-resolve --innodb-flush-log-at-trx-commit=2 \
    --max-connections=200 --event-scheduler=OFF \
    --wsrep-cluster-name=morvik \
    --wsrep-node-name="node$n" \
    --wsrep-node-address="127.0.0.1:$(gport "$n")" \
    --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$(gport "$n");ist.recv_addr=127.0.0.1:$(($(gport "$n") + 1));gcache.size=256M;$GROUP_TIMEOUTS" \
    --wsrep-sst-receive-address="127.0.0.1:$(sst_port "$n")" \
    "${extra[@]}" >/dev/null 2>&1 9>&- &
  wait_synced "$n" $!
}

stop_node() {
  stop_pidfile "$(pidf "$1")" 240
}

kill_node() {
  local n="$1"
  if running "$n"; then kill -9 "$(cat "$(pidf "$n")")" 2>/dev/null || true; fi
  rm -f "$(pidf "$n")"
}

load_demo() {
  client 1 <<<"$(accounts_sql)"
  local nueva=""
  if ! client 1 -e "USE morvik" 2>/dev/null; then
    echo "galera: creating the demo database 'morvik'"
    client 1 -e "CREATE DATABASE morvik CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
    nueva=1
  fi
  # The schema, created or brought up to date (scripts/esquema.sh).
  "$ROOT/scripts/esquema.sh" morvik --no-defaults --socket="$(sock 1)" -uroot
  if [ -n "$nueva" ]; then
    for f in demo.sql demo_boletos.sql; do
      client 1 --default-character-set=utf8mb4 morvik < "$ROOT/db/$f"
    done
  fi
}

start() {
  [ -n "$PROVIDER" ] || { echo "galera: the galera-4 library is missing (scripts/setup.sh installs it)"; exit 1; }
  command -v rsync >/dev/null || { echo "galera: rsync is missing (scripts/setup.sh installs it)"; exit 1; }
  # The first node starts the cluster unless another one is already up.
  local up=""
  for n in "${NODES[@]}"; do if running "$n"; then up=1; fi; done
  for n in "${NODES[@]}"; do
    if [ -z "$up" ] && [ "$n" = 1 ]; then start_node "$n" bootstrap; else start_node "$n"; fi
    up=1
  done
  load_demo
  echo "galera: 3 nodes running on 127.0.0.1:$(port 1),$(port 2),$(port 3) (data in $DIR)"
}

stop() {
  # The first node goes last, so it is the one safe to start the cluster again.
  for n in 3 2 1; do stop_node "$n"; done
  echo "galera: stopped"
}

status() {
  local bad=0
  for n in "${NODES[@]}"; do
    if running "$n"; then
      echo "galera: node $n on port $(port "$n"): $(state "$n"), cluster size" \
        "$(client "$n" -N -B -e "SHOW STATUS LIKE 'wsrep_cluster_size'" 2>/dev/null | cut -f2)"
    else
      echo "galera: node $n not running"; bad=1
    fi
  done
  return $bad
}

case "$CMD" in
  start) start ;;
  stop) stop ;;
  status) status ;;
  kill) kill_node "${2:?node}" ;;
  start-node) start_node "${2:?node}" ;;
  *) echo "usage: $0 start|stop|status [folder] | kill N | start-node N"; exit 2 ;;
esac
