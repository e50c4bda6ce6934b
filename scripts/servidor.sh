#!/usr/bin/env bash
# Sourced by scripts/db.sh and scripts/galera.sh: what a private server and
# a cluster's node share.

# The owner and the workstations' account, with their rights (again on an
# earlier server, whose "morvik" account may hold more).
accounts_sql() {
  local host sql=""
  for host in 127.0.0.1 localhost; do
    sql+="
CREATE USER IF NOT EXISTS 'morvik_dueno'@'$host' IDENTIFIED BY '$OWNER_PASSWORD';
ALTER USER 'morvik_dueno'@'$host' IDENTIFIED BY '$OWNER_PASSWORD';
GRANT ALL PRIVILEGES ON \`morvik\`.* TO 'morvik_dueno'@'$host';
GRANT ALL PRIVILEGES ON \`bd_morvik\`.* TO 'morvik_dueno'@'$host';
GRANT ALL PRIVILEGES ON \`t\\_%\`.* TO 'morvik_dueno'@'$host';
GRANT ALL PRIVILEGES ON \`morvik\\_bench\\_%\`.* TO 'morvik_dueno'@'$host';
GRANT PROCESS ON *.* TO 'morvik_dueno'@'$host';
CREATE USER IF NOT EXISTS 'morvik'@'$host' IDENTIFIED BY '$PASSWORD';
ALTER USER 'morvik'@'$host' IDENTIFIED BY '$PASSWORD';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'morvik'@'$host';
GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON \`morvik\`.* TO 'morvik'@'$host';
GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP ON \`bd_morvik\`.* TO 'morvik'@'$host';
GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE, ALTER, DROP, TRIGGER ON \`t\\_%\`.* TO 'morvik'@'$host';"
  done
  printf '%s\n' "$sql"
}

# Stops the server whose pid is in the file $1 (waiting up to $2 quarter
# seconds before it kills it) and removes the file.
stop_pidfile() {
  local pidf="$1" tries="$2" pid
  if [ -f "$pidf" ]; then
    pid="$(cat "$pidf")"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      for _ in $(seq 1 "$tries"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.25
      done
      if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
    fi
    rm -f "$pidf"
  fi
}
