#!/usr/bin/env bash
# Signs a Windows program with Authenticode, SHA-256:
#   tools/sign.sh PROGRAM PKCS12-FILE [TIMESTAMP-URL]
# The password of the PKCS#12 file comes from the environment variable QEV_SIGN_PASSWORD, never
# from the command line, where every user of the machine could read it.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 PROGRAM PKCS12-FILE [TIMESTAMP-URL]" >&2
  exit 2
fi
program="$1" pkcs12="$2" timestamp="${3:-}"
if [ -z "${QEV_SIGN_PASSWORD+set}" ]; then
  echo "sign.sh: set QEV_SIGN_PASSWORD to the password of $pkcs12" >&2
  exit 2
fi
command -v osslsigncode >/dev/null || { echo "sign.sh: osslsigncode is missing (tools/setup.sh installs it)" >&2; exit 2; }

args=(sign -pkcs12 "$pkcs12" -readpass /dev/stdin -h sha256
  -n "Sistema QEV - Configuração Controle de Acesso Topdata")
[ -n "$timestamp" ] && args+=(-ts "$timestamp")
# osslsigncode writes a new file and refuses to overwrite one.
signed="$program.signing.$$"
rm -f "$signed"
trap 'rm -f "$signed"' EXIT
printf '%s' "$QEV_SIGN_PASSWORD" | osslsigncode "${args[@]}" -in "$program" -out "$signed" >/dev/null
chmod --reference="$program" "$signed"
mv -f "$signed" "$program"
trap - EXIT
echo "sign.sh: signed $program"
