#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build tree and checks it: lintian shows no errors, the
# run-time dependencies are declared, and the package holds the installed layout.
#   check-deb.sh BUILD_DIR
set -euo pipefail

build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/zemrapaizhao_*.deb)
echo "package: $(basename "$deb")"

fail=0
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libgstreamer1.0-0 libcurl4 libgif7 gstreamer1.0-plugins-good \
              gstreamer1.0-plugins-base qt6-qpa-plugins fonts-wqy-microhei; do
  if ! grep -q "$needed" <<<"$depends"; then
    echo "missing dependency: $needed (Depends: $depends)"
    fail=1
  fi
done

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/zemrapaizhao ./usr/lib/.*/zemrapaizhao/libzmrppup.so \
            ./usr/share/zemrapaizhao/Skin/default.src ./usr/share/doc/zemrapaizhao/copyright \
            ./usr/share/doc/zemrapaizhao/changelog.gz \
            ./usr/share/applications/org.zemra.ZemraPaiZhao.desktop \
            ./usr/share/metainfo/org.zemra.ZemraPaiZhao.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/org.zemra.ZemraPaiZhao.png; do
  if ! grep -q " $file\$" <<<"$contents"; then
    echo "not in the package: $file"
    fail=1
  fi
done

# lintian refuses nothing as root, but says so on standard error.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" 2>"$out/lintian.err" | tee "$out/lintian.log"; then
  echo "lintian found errors"
  fail=1
fi
grep -v 'running with root privileges' "$out/lintian.err" >&2 || true
exit $fail
