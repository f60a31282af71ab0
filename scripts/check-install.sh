#!/usr/bin/env bash
# Runs `make install` with PREFIX and DESTDIR into a scratch folder and checks
# that the program (stripped), its manual page, copyright file and changelog
# land there, work, and nothing else does.
set -euo pipefail
src=${1:?usage: check-install.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check-install.sh SOURCE_DIR BUILD_DIR}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/opt/orb-install-check-$$

make --no-print-directory -C "$src" install BUILD="$build" PREFIX="$prefix" DESTDIR="$stage/root" \
  >"$stage/make.log" 2>&1 || { cat "$stage/make.log" >&2; exit 1; }

fail() { echo "install: $*" >&2; exit 1; }
[ ! -e "$prefix" ] || fail "$prefix was written outside DESTDIR"
bin="$stage/root$prefix/bin/orb"
page="$stage/root$prefix/share/man/man1/orb.1.gz"
[ -x "$bin" ] || fail "no program at $bin"
[ -f "$page" ] || fail "no manual page at $page"
text=$(zcat "$page")
[ "$text" = "$(cat "$build/orb.1")" ] || fail "the installed page differs from $build/orb.1"
version=$("$bin" --version)
[ "$version" = "$("$build/orb" --version)" ] || fail "installed orb says '$version'"
# The page's header names the version the program reports.
grep -q "^\.TH ORB 1 .*\"$version\"" <<<"$text" || fail "orb.1 does not name '$version'"
# The program carries no debug information and no symbol table.
sections=$(readelf -S "$bin")
! grep -qE '\.debug_|\.symtab' <<<"$sections" || fail "the installed program is not stripped"
# Only these files: nothing else is installed.
found=$(cd "$stage/root" && find . -type f | sort | tr '\n' ' ')
p=./${prefix#/}
expected="$p/bin/orb $p/share/doc/orb/changelog.gz $p/share/doc/orb/copyright $p/share/man/man1/orb.1.gz "
[ "$found" = "$expected" ] || fail "installed: $found"
MANPATH="$stage/root$prefix/share/man" man -w orb >/dev/null || fail "man does not find the page"
echo "installed under DESTDIR: $found"
