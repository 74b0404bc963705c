#!/usr/bin/env bash
# A throw-away PostgreSQL server for the store's tests, on a Unix socket in
# a temporary folder, never on the network:
#   tools/pg-test-server.sh start STATE_FILE   # writes the socket folder to STATE_FILE
#   tools/pg-test-server.sh stop STATE_FILE    # stops it and removes the folder
# The server refuses to run as root: as root it runs as nobody. Its roles'
# passwords are made for the run and given to libpq only in the password
# file beside the socket (PGPASSFILE), readable by the tests' user alone.
set -euo pipefail
command=$1 state=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_server() {
  if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

stop() {
  [ -f "$state" ] || return 0
  local folder
  folder=$(cat "$state")
  if [ -d "$folder/data" ]; then
    as_server "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf -- "$folder"
  rm -f -- "$state"
}

start() {
  stop
  trap 'stop' ERR
  local folder password
  folder=$(mktemp -d /tmp/diagsnap-pg.XXXXXX)
  # The server's user owns its folder; the socket in it is reached by the
  # tests' user (root, or the server's user itself).
  if [ "$(id -u)" = 0 ]; then chown nobody "$folder"; fi
  chmod 0711 "$folder"
  echo "$folder" >"$state"
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  umask 077
  printf '%s\n' "$password" >"$folder/admin.pw"
  if [ "$(id -u)" = 0 ]; then chown nobody "$folder/admin.pw"; fi
  as_server "$bin/initdb" -D "$folder/data" -U admin --pwfile="$folder/admin.pw" \
    --auth-local=scram-sha-256 --auth-host=reject -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log"
  rm -f "$folder/admin.pw"
  as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/data/server.log" -w -t 60 \
    -o "-k $folder -c listen_addresses= -p 5432 -c fsync=off -c max_connections=60" start >/dev/null
  # The roles of a team: the owner migrates, the intake writes, the engineer reads.
  local pass_file="$folder/pgpass"
  printf '*:*:*:admin:%s\n' "$password" >"$pass_file"
  for role in store_owner intake engineer; do
    local role_password
    role_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    PGPASSFILE="$pass_file" "$bin/psql" -q -v ON_ERROR_STOP=1 -h "$folder" -p 5432 -U admin \
      -d postgres -v role="$role" -v pw="$role_password" >/dev/null \
      <<<"CREATE ROLE :\"role\" LOGIN PASSWORD :'pw';"
    printf '*:*:*:%s:%s\n' "$role" "$role_password" >>"$pass_file"
  done
}

case "$command" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE_FILE" >&2; exit 2 ;;
esac
