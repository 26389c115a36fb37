# Sourced by the end-to-end scripts that need a content network. Sourcing it makes a work folder
# (`work`, the current folder from then on, removed at exit with the server); start_https_peer then
# makes a throwaway CA (./ca.pem) and starts a real HTTPS server on 127.0.0.1 serving ./www, setting
# `server` (its process) and `root` (host:port). Needs `src`, the source tree.
work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

start_https_peer() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=rb-e2e-ca -keyout ca.key -out ca.pem 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key -out server.csr 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1\n' > ext.cnf
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile ext.cnf \
    -out server.pem 2>/dev/null

  mkdir -p www
  python3 "$src/tests/peers/https_server.py" "$PWD/www" server.pem server.key > port.txt &
  server=$!
  for _ in $(seq 100); do [ -s port.txt ] && break; sleep 0.1; done
  port="$(head -n 1 port.txt)"
  [ -n "$port" ] || { echo "the HTTPS server did not start"; exit 1; }
  root="127.0.0.1:$port"
}
