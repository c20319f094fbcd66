#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a translation lacks a text of the sources: each .ts is refreshed in a scratch copy
# (scripts/update_translations.sh) and must then have no entry that is unfinished or empty. A
# text added to the window without its translation therefore fails here, named.
# Usage: scripts/check_translations.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for ts in "$root"/translations/*.ts; do
    copy=$scratch/$(basename "$ts")
    cp "$ts" "$copy"
    "$root/scripts/update_translations.sh" "$copy"
    # Each message whose translation is unfinished or empty, with its context and source.
    missing=$(awk '
        /<name>/ { gsub(/.*<name>|<\/name>.*/, ""); context = $0 }
        /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
        /<translation type="unfinished"|<translation><\/translation>|<translation\/>/ {
            print "  " context ": " source
        }' "$copy")
    if [[ -n $missing ]]; then
        echo "$(basename "$ts"): texts without a translation (run scripts/update_translations.sh and translate them):"
        echo "$missing"
        status=1
    else
        echo "$(basename "$ts"): every text translated"
    fi
done
exit $status
