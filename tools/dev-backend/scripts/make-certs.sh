#!/usr/bin/env bash
# Creates the development back end's test CA and its server certificate, once.
#
#   tools/dev-backend/.certs/ca.pem          test CA certificate (the host's development build trusts it)
#   tools/dev-backend/.certs/ca-key.pem      its private key (never committed; .certs/ is git-ignored)
#   tools/dev-backend/.certs/server.pem      server certificate for the allow-listed development domains
#   tools/dev-backend/.certs/server-key.pem  its private key
#
# Existing files are kept, so a station that already trusts the CA keeps working. The server
# certificate alone is reissued (with the same CA) when it is missing or expires within a day.
# Usage: make-certs.sh [output directory]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../.certs}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
umask 077

command -v openssl >/dev/null || { echo "make-certs: openssl not found (apt-get install openssl)" >&2; exit 1; }

# The four base domains the host's development and test builds allow; each with its subdomains.
domains=(brisko.localhost varnoq.localhost brisko-cdn.localhost quelso.localhost)

ca_cert="$out/ca.pem"
ca_key="$out/ca-key.pem"
server_cert="$out/server.pem"
server_key="$out/server-key.pem"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

if [[ ! -s "$ca_cert" || ! -s "$ca_key" ]]; then
  echo "make-certs: creating test CA in $out"
  openssl ecparam -name prime256v1 -genkey -noout -out "$ca_key"
  # The name constraints keep the CA harmless if its key ever leaks: it can vouch only for
  # loopback names, never for a real site.
  openssl req -x509 -new -key "$ca_key" -sha256 -days 3650 \
    -subj "/O=Varnoq development/CN=Varnoq development test CA" \
    -addext "basicConstraints=critical,CA:TRUE,pathlen:0" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -addext "nameConstraints=critical,permitted;DNS:localhost,permitted;IP:127.0.0.0/255.0.0.0" \
    -out "$ca_cert"
  # A new CA invalidates any server certificate signed by an earlier one.
  rm -f "$server_cert" "$server_key"
fi

needs_server=0
if [[ ! -s "$server_cert" || ! -s "$server_key" ]]; then
  needs_server=1
elif ! openssl x509 -in "$server_cert" -noout -checkend 86400 >/dev/null; then
  echo "make-certs: server certificate expires within a day, reissuing"
  needs_server=1
elif ! openssl verify -CAfile "$ca_cert" "$server_cert" >/dev/null 2>&1; then
  echo "make-certs: server certificate was not issued by this CA, reissuing"
  needs_server=1
fi

if [[ $needs_server -eq 1 ]]; then
  echo "make-certs: creating server certificate in $out"
  san="DNS:localhost,IP:127.0.0.1"
  for d in "${domains[@]}"; do san="$san,DNS:$d,DNS:*.$d"; done
  openssl ecparam -name prime256v1 -genkey -noout -out "$server_key"
  openssl req -new -key "$server_key" -subj "/O=Varnoq development/CN=api.brisko.localhost" \
    -out "$tmp/server.csr"
  cat > "$tmp/server.ext" <<EXT
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=$san
EXT
  # Browsers refuse server certificates valid for longer than 398 days.
  openssl x509 -req -in "$tmp/server.csr" -CA "$ca_cert" -CAkey "$ca_key" -CAcreateserial \
    -CAserial "$tmp/ca.srl" -sha256 -days 397 -extfile "$tmp/server.ext" -out "$server_cert" 2>/dev/null
fi

chmod 600 "$ca_key" "$server_key"
chmod 644 "$ca_cert" "$server_cert"
echo "make-certs: CA $ca_cert"
