#!/usr/bin/env bash
# Installs the Debian packages DX Skyvane needs (only those missing), builds it,
# then either starts the program ("run", the default) or runs the test suite
# headless ("test").  Run as root or as a user who may use sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-run}
build=${DX_BUILD_DIR:-$here/build}

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev
          libqt6sql6-sqlite libqt6svg6 libgl-dev hamradio-files poppler-utils
          sqlite3 xdg-utils libsqlite3-dev libzip-dev zip fonts-dejavu-core tzdata
          desktop-file-utils appstream man-db libhamlib-dev libhamlib-utils
          mdbtools-dev xz-utils faketime locales qtkeychain-qt6-dev libsecret-1-0
          gnome-keyring dbus-daemon openssl trustedqsl xvfb xauth lintian
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qpdf)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests read numbers and times under German, French and Japanese desktops
# as well as the US one; generate those locales when they are missing.
need_locales=()
for l in en_US de_DE fr_FR ja_JP; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || need_locales+=("$l")
done
if ((${#need_locales[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  for l in "${need_locales[@]}"; do
    $sudo localedef -i "$l" -c -f UTF-8 "$l.UTF-8" || echo "warning: locale $l.UTF-8 not generated" >&2
  done
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=${DX_BUILD_TYPE:-Release} >/dev/null
cmake --build "$build" -j"$(nproc)"

case "$mode" in
  run)
    exec "$build/dxskyvane" "${@:2}"
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=en_US.UTF-8
    cd "$build"
    ctest --output-on-failure -j"$(nproc)"
    # The suite again under shifted clocks (libfaketime, each process starting
    # at the time given and the clock running on), so that a test depending
    # on the hour or the date fails every time instead of half the day: just
    # after midnight, an afternoon, and the two nights the clocks change in
    # New York (the tests' zone), the second in the hour that repeats.
    # man-db confines its helpers with seccomp, which refuses the semaphore
    # libfaketime shares between processes; it is left unconfined here.
    for when in "2026-12-25 00:30:00" "2026-12-25 14:58:00" "2026-03-08 03:30:00" "2026-11-01 01:30:00"; do
      echo "== the suite at $when, New York time"
      TZ=America/New_York MAN_DISABLE_SECCOMP=1 faketime -f "@$when" ctest --output-on-failure -j"$(nproc)"
    done
    # One benchmark run on a small log as a smoke test: it fails only when the
    # benchmark itself fails, never on a time.
    ./dxskyvane-bench --sizes 10000 --reps 1
    # The Debian package built, installed, run by an ordinary user and removed
    # again; DX_SKIP_PACKAGE_CHECK=1 leaves it out.
    if [ "${DX_SKIP_PACKAGE_CHECK:-0}" != 1 ]; then
      bash "$here/scripts/package-check.sh" "$build"
    fi
    ;;
  build)
    ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2
    ;;
esac
