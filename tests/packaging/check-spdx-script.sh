#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence-line script on a small tree: --check finds what lacks the line, a run adds it in
# each file's comment syntax after a "#!" line or an XML declaration, a second run changes nothing.
#   check-spdx-script.sh SCRIPT
set -euo pipefail
script=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/src" "$tree/tests/data" "$tree/build"
printf '#pragma once\n' >"$tree/src/a.h"
printf '#!/bin/sh\necho hi\n' >"$tree/src/run.sh"
printf '\xef\xbb\xbf<?xml version="1.0"?>\r\n<a/>\r\n' >"$tree/src/skin.xml"
printf 'project(x)\n' >"$tree/CMakeLists.txt"
printf 'fixture\n' >"$tree/tests/data/f.h"   # fixtures stay byte for byte
printf 'int x;\n' >"$tree/build/gen.cpp"     # build trees are not sources
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint y;\n' >"$tree/src/done.cpp"

fail() { echo "$1"; exit 1; }
if python3 "$script" --check "$tree" >"$tree/check.out"; then fail "--check passed on a tree lacking lines"; fi
[ "$(wc -l <"$tree/check.out")" -eq 4 ] || { cat "$tree/check.out"; fail "--check should list 4 files"; }
python3 "$script" "$tree" >/dev/null
python3 "$script" --check "$tree" >/dev/null || fail "--check fails after a run"
[ "$(python3 "$script" "$tree")" = "licence line added to 0 files" ] || fail "second run changed files"

[ "$(head -1 "$tree/src/a.h")" = "// SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "a.h"
[ "$(sed -n 2p "$tree/src/run.sh")" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "run.sh"
[ "$(head -1 "$tree/src/run.sh")" = "#!/bin/sh" ] || fail "the #! line must stay first"
[ "$(sed -n 2p "$tree/src/skin.xml")" = $'<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\r' ] || fail "skin.xml"
[ "$(head -1 "$tree/CMakeLists.txt")" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "CMakeLists.txt"
[ "$(cat "$tree/tests/data/f.h")" = "fixture" ] || fail "a fixture was changed"
[ "$(cat "$tree/build/gen.cpp")" = "int x;" ] || fail "a build tree file was changed"
[ "$(wc -l <"$tree/src/done.cpp")" -eq 2 ] || fail "a file with the line was changed"
echo "spdx script: ok"
