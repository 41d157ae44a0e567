#!/ bin / sh
#Creates the certificates of the loopback test server in OUTDIR:
#ca.pem test CA the tests trust(the host's "extra CA")
#server.pem / server.key leaf for the test names below, signed by that CA
#rogue - ca.pem a second CA nobody trusts
#rogue.pem / rogue.key leaf for the same names, signed by the rogue CA
#Usage : make_test_pki.sh OUTDIR
set -eu
out="$1"
mkdir -p "$out"
cd "$out"

names="DNS:localhost,IP:127.0.0.1,IP:::1"
for domain in brisko.localhost varnoq.localhost brisko-cdn.localhost quelso.localhost outside.localhost;
do
names="$names,DNS:$domain,DNS:*.$domain"
done

make_ca() { # name subject
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
    -keyout "$1.key" -out "$1.pem" -subj "/CN=$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}

make_leaf() { # name ca
  openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -keyout "$1.key" -out "$1.csr" -subj "/CN=deskhost loopback test server" 2>/dev/null
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n' \
    "$names" > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -days 3650 \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr" "$1.ext"
}

make_ca ca "deskhost test CA"
make_leaf server ca
make_ca rogue-ca "deskhost rogue CA"
make_leaf rogue rogue-ca
