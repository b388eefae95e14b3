#!/usr/bin/env bash
# The online catalogue, shown with one command: makes a demo catalogue of 200 mods signed with
# a key of its own, serves it from a local nginx on a free loopback port at a throttled rate
# (so the background fetch can be watched), and starts the app on it with a data and cache
# folder of its own. Extra arguments go to the app. Everything goes when the app exits.
# Usage: scripts/online-demo.sh PROGRAM [ARGS...]  (scripts/run.sh --online-demo calls it)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1
shift
work=$(mktemp -d /tmp/larkspur-demo-XXXXXX)
nginx_pid=
cleanup() {
  if [ -n "$nginx_pid" ]; then kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
tool=tools/publish_catalogue.py
/usr/bin/python3 "$tool" keygen --out "$work/keys"
/usr/bin/python3 "$tool" demo --mods 200 --addon-bytes 98304 --out "$work/source"
/usr/bin/python3 "$tool" build --source "$work/source" --base-url "http://127.0.0.1:$port/" \
  --key "$work/keys/catalogue.key" --out "$work/site"
mkdir -p "$work/logs" "$work/tmp"
cat > "$work/nginx.conf" <<CONF
daemon off;
master_process off;
pid $work/nginx.pid;
error_log $work/logs/error.log warn;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $work/tmp;
  proxy_temp_path $work/tmp;
  fastcgi_temp_path $work/tmp;
  uwsgi_temp_path $work/tmp;
  scgi_temp_path $work/tmp;
  server {
    listen 127.0.0.1:$port;
    root $work/site;
    # Throttled like a slow phone connection, so the fetch and downloads take a moment.
    limit_rate 256k;
    # An add-on (96 KiB) takes about three seconds, so that the install screen's progress bar
    # can be watched.
    location /addons/ { limit_rate 32k; }
  }
}
CONF
nginx -p "$work/" -c "$work/nginx.conf" -e "$work/logs/stderr.log" &
nginx_pid=$!
for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  sleep 0.05
done
echo "Online demo: 200 mods at http://127.0.0.1:$port/index.json (data in $work/data)"
"$program" --catalogue-url "http://127.0.0.1:$port/index.json" \
  --catalogue-key "$work/keys/catalogue.pub" --data-dir "$work/data" "$@"
