#!/bin/sh
# The tests' throw-away certificate authority made once on the build machine,
# for test programs that cannot start openssl themselves (the Windows build's,
# under Wine): the files makeTestCertificates (tests/support/
# test_certificates.h) makes, with RSA keys (below), which it copies from the
# folder named by WOLKE_TEST_CERTIFICATES.
#   make_test_certificates.sh FOLDER
set -eu
dir=$1
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
# RSA keys: Wine's PFXImportCertStore, through which Qt's Schannel backend
# takes a server's key, refuses elliptic curve keys ("key algorithm 4 not
# supported").
key="-newkey rsa:2048 -nodes"
cat > server.ext <<'END'
subjectAltName=IP:127.0.0.1,DNS:localhost
basicConstraints=CA:FALSE
keyUsage=digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
END
openssl req -x509 $key -keyout ca.key -out ca.crt -days 2 -subj "/CN=Wolkenbote Test CA"
openssl req -x509 $key -keyout other-ca.key -out other-ca.crt -days 2 -subj "/CN=Someone Else's CA"
openssl req $key -keyout server.key -out server.csr -subj "/CN=127.0.0.1"
openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out server.crt -days 2 \
  -extfile server.ext
