#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a source file does not open with the project's SPDX line:
# "// SPDX-License-Identifier: GPL-3.0-or-later" in C++ files and their .in templates, "# ..." in
# CMake, shell and Python files, second after a "#!" line. Covers the tracked C++ sources,
# headers, CMake files and scripts under src, tests, bench, fuzz, cmake, scripts, packaging and
# .ci, and the top CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
licence="SPDX-License-Identifier: GPL-3.0-or-later"
folders=(src tests bench fuzz cmake scripts packaging .ci)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- CMakeLists.txt "${folders[@]}")
else
    mapfile -d '' files < <(find CMakeLists.txt "${folders[@]}" -type f -print0 2>/dev/null)
fi

checked=0
missing=()
for file in "${files[@]}"; do
    case $file in
    *.h | *.hpp | *.cpp | *.h.in | *.cpp.in) comment=// ;;
    */CMakeLists.txt | CMakeLists.txt | *.cmake | *.sh | *.py | .ci/run) comment='#' ;;
    *) continue ;;
    esac
    checked=$((checked + 1))
    IFS= read -r first <"$file" || first=
    line=$first
    if [[ $first == '#!'* ]]; then
        line=$(sed -n 2p "$file")
    fi
    [[ $line == "$comment $licence" ]] || missing+=("$file")
done

if ((${#missing[@]})); then
    printf '%s\n' "${missing[@]}"
    echo "check_spdx: ${#missing[@]} of $checked source files do not open with \"$licence\"" >&2
    exit 1
fi
echo "check_spdx: all $checked source files open with \"$licence\"."
