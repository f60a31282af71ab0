#!/usr/bin/env bash
# Builds the Debian package with CPack into a scratch folder, lists it, unpacks
# it and runs the unpacked `orb --version`, and has lintian check it: no error
# may be found. The package's name holds its version and the machine's
# architecture, and the unpacked program says the same version.
set -euo pipefail
src=${1:?usage: check-deb.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check-deb.sh SOURCE_DIR BUILD_DIR}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "deb: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$stage" >"$stage/cpack.log" 2>&1 ||
  { cat "$stage/cpack.log" >&2; fail "cpack failed"; }
debs=("$stage"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "orb_${version}_${arch}.deb" ] || fail "named $(basename "$deb")"

echo "$(basename "$deb"):"
dpkg-deb -c "$deb"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort | tr '\n' ' ')
expected="./usr/bin/orb ./usr/share/doc/orb/changelog.gz ./usr/share/doc/orb/copyright ./usr/share/man/man1/orb.1.gz "
[ "$files" = "$expected" ] || fail "holds: $files"
# dpkg-shlibdeps found the libraries orb links.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "Depends: $depends"

dpkg-deb -x "$deb" "$stage/root"
said=$("$stage/root/usr/bin/orb" --version)
[ "$said" = "orb $version" ] || fail "the unpacked orb says '$said', the package is $version"
sections=$(readelf -S "$stage/root/usr/bin/orb")
! grep -qE '\.debug_|\.symtab' <<<"$sections" || fail "orb is not stripped"
page=$(zcat "$stage/root/usr/share/man/man1/orb.1.gz")
grep -q "^\.TH ORB 1 .*\"orb $version\"" <<<"$page" || fail "the manual page does not name orb $version"

# Errors fail; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"
echo "deb: $(basename "$deb") unpacked says '$said'; lintian finds no error"
