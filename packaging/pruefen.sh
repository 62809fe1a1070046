#!/usr/bin/env bash
# The checks of the Debian package: what is in it, lintian without errors
# (warnings and notes are shown), the AppStream
# metainfo and the desktop entry valid.
set -euo pipefail
paket="$1"
hier="$(dirname "$0")"

echo "== $paket ($(du -h "$paket" | cut -f1))"
dpkg-deb -f "$paket" Package Version Architecture Installed-Size Depends
echo "== Inhalt"
dpkg-deb -c "$paket" | awk '{print $6}' | sed 's|^\./|/|'

echo "== appstreamcli validate"
appstreamcli validate --no-net "$hier/de.pistora.Pistora.metainfo.xml"
echo "== desktop-file-validate"
desktop-file-validate "$hier/de.pistora.Pistora.desktop"
echo "== lintian"
# Fails on errors; warnings and the rest are printed.
lintian --fail-on error --display-info "$paket"
echo "Paket geprüft: $paket"
