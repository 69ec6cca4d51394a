#!/usr/bin/env bash
# Makes the certificates of data/tls/ for the download tests: a test authority and four server
# certificates it signed for one key: good for 127.0.0.1, for another host name, expired long ago,
# and one whose key usage allows clients only. Run once; the files are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/data/tls"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"

openssl ecparam -name prime256v1 -genkey -noout -out ca.key
openssl req -new -key ca.key -subj "/CN=Download Test Authority" -out ca.csr
openssl ecparam -name prime256v1 -genkey -noout -out server.key
openssl req -new -key server.key -subj "/CN=test server" -out server.csr

mkdir -p db
: > db/index.txt
echo 1000 > db/serial
cat > ca.cnf <<CNF
[ca]
default_ca = test
[test]
dir = .
database = db/index.txt
serial = db/serial
new_certs_dir = .
certificate = ca.crt
private_key = ca.key
default_md = sha256
policy = any
unique_subject = no
copy_extensions = none
[any]
commonName = supplied
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
[good]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
[wrong_host]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:wrong.example
[client_only]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = clientAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
CNF

sign() {   # name, extension section, start, end
    openssl ca -batch -notext -config ca.cnf -extensions "$2" -startdate "$3" -enddate "$4" \
        -in server.csr -out "$1.crt" 2>/dev/null
}
# Valid from 2020 to 2125, so that a machine whose clock is a little behind still trusts them.
openssl ca -batch -notext -config ca.cnf -selfsign -keyfile ca.key -extensions authority \
    -startdate 20200101000000Z -enddate 21251231000000Z -in ca.csr -out ca.crt 2>/dev/null
sign good good 20200101000000Z 21251231000000Z
sign wrong_host wrong_host 20200101000000Z 21251231000000Z
sign expired good 20200101000000Z 20210101000000Z
sign client_only client_only 20200101000000Z 21251231000000Z

cp ca.crt server.key good.crt wrong_host.crt expired.crt client_only.crt "$out/"
