#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes the translations' .ts files from the sources: new texts come in as "unfinished",
# texts no longer in the sources go. Texts are found in the window's tr() calls and in the
# plain libraries' VANDREL_TRANSLATABLE marks. No line numbers are kept, so that a refresh
# changes only what the texts changed (the build's update_translations target does the same).
# Usage: scripts/update_translations.sh [FILE.ts...]   (default: translations/*.ts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-}
if [[ -z $lupdate ]]; then
    for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
        if [[ -n $candidate && -x $candidate ]]; then
            lupdate=$candidate
            break
        fi
    done
fi
if [[ -z $lupdate ]]; then
    echo "update_translations.sh: lupdate not found (Debian package qt6-l10n-tools)" >&2
    exit 1
fi
files=("$@")
if ((${#files[@]} == 0)); then
    files=("$root"/translations/*.ts)
fi
"$lupdate" -silent -tr-function-alias QT_TRANSLATE_NOOP+=VANDREL_TRANSLATABLE -locations none \
    -no-obsolete -source-language en -I "$root/src" "$root/src" -ts "${files[@]}"
