#!/usr/bin/env bash
# The Debian package round trip: builds the package with CPack, in a build
# folder of its own with Debian's hardening flags (BUILD_DIR-deb, or
# DX_PACKAGE_BUILD_DIR), checks it with lintian, installs it with apt-get,
# runs the installed program as an ordinary user with a home of its own, and
# removes the package again.  Needs root or sudo.  The package is removed at
# the end whatever happens, so the check can be run again.
#   scripts/package-check.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
pkgbuild=${DX_PACKAGE_BUILD_DIR:-$build-deb}
user=${DX_CHECK_USER:-dxskyvane-check}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
apt() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
installed() { dpkg-query -W -f='${Status}' dxskyvane 2>/dev/null | grep -q 'ok installed'; }
fail() { echo "package check: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/dxskyvane-check.XXXXXX)
pidfile=$work/home/program.pid
cleanup() {
  local rc=$?
  if [ -s "$pidfile" ]; then
    $sudo kill "$(cat "$pidfile")" 2>/dev/null || true
  fi
  if installed; then
    apt purge dxskyvane >/dev/null || rc=1
  fi
  $sudo rm -rf "$work"
  [ "$rc" -eq 0 ] && echo "package check: passed" || echo "package check: FAILED" >&2
  exit "$rc"
}
trap cleanup EXIT
# Left over from a check that was killed before it could clean up.
if installed; then apt purge dxskyvane >/dev/null; fi

echo "package check: building the package in $pkgbuild"
# Only what the package holds is built there (the install step does not build
# everything first), with the flags of dpkg-buildflags.
cmake -S "$here" -B "$pkgbuild" -DCMAKE_BUILD_TYPE=Release -DDX_DEBIAN_HARDENING=ON \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log" >&2; fail "configuring $pkgbuild failed"; }
cmake --build "$pkgbuild" -j"${DX_PACKAGE_JOBS:-4}" \
      --target dxskyvane dxskyvane-tool dx_icons dx_man dx_changelog >"$work/build.log" 2>&1 \
  || { tail -50 "$work/build.log" >&2; fail "building in $pkgbuild failed"; }
rm -f "$pkgbuild"/dxskyvane_*.deb
(cd "$pkgbuild" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$pkgbuild"/dxskyvane_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no package"

echo "package check: lintian"
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
# Any error or warning fails; so do the informational tags that say the
# programs were built without the hardening flags or keep sections Debian
# strips.
lintian --pedantic --info --fail-on error,warning "${debs[0]}" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log" >&2; fail "lintian found errors or warnings"; }
if grep -E '^I: .*(hardening-|binary-has-unneeded-section)' "$work/lintian.log" >&2; then
  fail "the programs are not built as Debian builds them"
fi
grep -E '^[EWIP]: ' "$work/lintian.log" || true
chmod 755 "$work"
cp "${debs[0]}" "$work/"
deb="$work/$(basename "${debs[0]}")"
# The window check helper, where the ordinary user may run it; its folder is
# not the user's, so it takes the user's data folder as the installed program does.
mkdir -p "$work/bin"
cp "$build/dxskyvane-window-check" "$work/bin/"
chmod -R a+rX "$work"

echo "package check: installing $(basename "$deb")"
apt install "$deb" >/dev/null || { apt update >/dev/null && apt install "$deb" >/dev/null; }
installed || fail "the package is not installed"
# What the package holds (a minimal system may leave out manual pages when
# unpacking, so these are looked for in the package itself).
contents=$(dpkg-deb -c "$deb")
for f in /usr/bin/dxskyvane /usr/bin/dxskyvane-tool \
         /usr/share/applications/org.dxskyvane.DXSkyvane.desktop \
         /usr/share/metainfo/org.dxskyvane.DXSkyvane.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/org.dxskyvane.DXSkyvane.svg \
         /usr/share/icons/hicolor/48x48/apps/org.dxskyvane.DXSkyvane.png \
         /usr/share/man/man1/dxskyvane.1.gz /usr/share/man/man1/dxskyvane-tool.1.gz; do
  grep -q " \.$f\$" <<<"$contents" || fail "the package lacks $f"
done
[ -x /usr/bin/dxskyvane ] && [ -x /usr/bin/dxskyvane-tool ] || fail "the programs are not installed"

# An ordinary user with a home of its own.
if ! id -u "$user" >/dev/null 2>&1; then
  $sudo useradd --system --user-group --no-create-home --shell /bin/sh "$user"
fi
home=$work/home
$sudo mkdir -p "$home/tmp" "$home/runtime"
$sudo chmod 700 "$home/runtime"
$sudo chown -R "$user:" "$home"
# Its temporary and runtime files stay in that home, which goes at the end.
as_user() {
  local run=(env -i "HOME=$home" "USER=$user" "PATH=/usr/bin:/bin" "LANG=C.UTF-8"
             "TMPDIR=$home/tmp" "XDG_RUNTIME_DIR=$home/runtime" "$@")
  if [ "$(id -u)" -eq 0 ]; then runuser -u "$user" -- "${run[@]}"; else sudo -u "$user" "${run[@]}"; fi
}
data=$home/.local/share/dxskyvane

# Answers without a display.
as_user dxskyvane --version | grep -q '^dxskyvane ' || fail "dxskyvane --version"
as_user dxskyvane-tool --help | grep -q '^usage: dxskyvane-tool' || fail "dxskyvane-tool --help"

echo "package check: first start of the installed program as $user"
as_user QT_QPA_PLATFORM=offscreen sh -c 'dxskyvane >"$HOME/program.out" 2>&1 & echo $! >"$HOME/program.pid"; wait' &
starter=$!
# Read only, and only once the program made the file: a query must not create it.
countries() {
  [ -s "$data/dxcc.mdb" ] && sqlite3 -readonly "$data/dxcc.mdb" 'SELECT count(*) FROM dxcc' 2>/dev/null || echo 0
}
for _ in $(seq 150); do
  [ -s "$data/dx.mdb" ] && [ "$(countries)" -gt 300 ] && break
  kill -0 "$starter" 2>/dev/null || break
  sleep 0.2
done
show_output() {
  cat "$home/program.out" >&2 2>/dev/null || true
  ls -la "$data" >&2 2>/dev/null || true
  sqlite3 -readonly "$data/dxcc.mdb" 'SELECT count(*) FROM dxcc' >&2 || true
}
[ -s "$data/dx.mdb" ] || { show_output; fail "no log in $data"; }
[ "$(countries)" -gt 300 ] || { show_output; fail "no country list in $data"; }
sleep 1
kill -0 "$(cat "$pidfile")" 2>/dev/null || { show_output; fail "the program did not keep running"; }
$sudo kill "$(cat "$pidfile")"
wait "$starter" 2>/dev/null || true
$sudo rm -f "$pidfile"
[ "$(stat -c %U "$data/dx.mdb")" = "$user" ] || fail "the log does not belong to $user"
[ "$(sqlite3 -readonly "$data/dx.mdb" 'SELECT count(*) FROM dx_contact')" = 0 ] || fail "the new log is not empty"

echo "package check: a contact saved through the main window"
as_user QT_QPA_PLATFORM=offscreen "$work/bin/dxskyvane-window-check" DL1SKY 2>"$work/window.err" \
  | grep -qx "saved DL1SKY in $data/dx.mdb" || { cat "$work/window.err" >&2; fail "the window did not save"; }
[ "$(sqlite3 -readonly "$data/dx.mdb" "SELECT count(*) FROM dx_contact WHERE callsign = 'DL1SKY'")" = 1 ] \
  || fail "the contact is not in $data/dx.mdb"
# The installed tool finds it in the same folder.
as_user dxskyvane-tool export-adif "$home/log.adi" >/dev/null || fail "export from the installed tool"
grep -qi '<CALL:6>DL1SKY' "$home/log.adi" || fail "the installed tool does not see the contact"

echo "package check: removing the package"
apt purge dxskyvane >/dev/null
! installed || fail "the package is still installed"
[ ! -e /usr/bin/dxskyvane ] || fail "/usr/bin/dxskyvane is still there"
[ -s "$data/dx.mdb" ] || fail "removing the package touched the user's log"
