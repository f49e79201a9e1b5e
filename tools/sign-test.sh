#!/usr/bin/env bash
# For the tests: a throwaway certificate, a signed copy of the program, and its signature checked.
#   tools/sign-test.sh PROGRAM FOLDER
# Leaves FOLDER/qevConfigura_Topdata.exe signed; exits non-zero when signing or checking fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1" folder="$2"
rm -rf "$folder" && mkdir -p "$folder"
# A password of this run only, passed through the environment.
QEV_SIGN_PASSWORD="$(openssl rand -hex 16)"
export QEV_SIGN_PASSWORD
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=QEV throwaway test signer" \
  -keyout "$folder/key.pem" -out "$folder/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$folder/key.pem" -in "$folder/cert.pem" -out "$folder/signer.p12" \
  -passout env:QEV_SIGN_PASSWORD
rm -f "$folder/key.pem"
cp "$program" "$folder/qevConfigura_Topdata.exe"
"$here/sign.sh" "$folder/qevConfigura_Topdata.exe" "$folder/signer.p12"
osslsigncode verify -CAfile "$folder/cert.pem" -in "$folder/qevConfigura_Topdata.exe"
