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
    missing=$(python3 - "$copy" <<'PY'
import sys
import xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") == "unfinished" or not (
            translation.text or translation.findall("numerusform")
        ):
            print(f"  {name}: {message.findtext('source')!r}")
PY
)
    if [[ -n $missing ]]; then
        echo "$(basename "$ts"): texts without a translation (run scripts/update_translations.sh and translate them):"
        echo "$missing"
        status=1
    else
        echo "$(basename "$ts"): every text translated"
    fi
done
exit $status
