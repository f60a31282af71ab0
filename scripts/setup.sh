#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, when they are missing:
#   setup.sh build      build and run orb (make, make run)
#   setup.sh test       also run the whole test suite (make test)
#   setup.sh package    also build the Debian package (make deb)
#   setup.sh pictures   also draw the README's pictures (make pictures)
# A package needed for one more purpose goes into that purpose's list below.
set -euo pipefail

# libhunspell-dev (found through pkg-config) brings the spelling library;
# hunspell-en-us is the dictionary K uses when the locale names no other.
# libvterm draws the news as a caller's terminal shows it (V, orb view, orb html).
build_packages=(g++ cmake make pkg-config libhunspell-dev hunspell-en-us libvterm-dev)
# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies, for the programs
# that file says are ELF binaries.
package_packages=(dpkg-dev file)
# GoogleTest; tmux drives the real program in a terminal (with a UTF-8
# locale); man checks the manual page; xterm under Xvfb, typed into with
# xdotool, is the real xterm one test runs it in; clang with its runtime
# libraries (libFuzzer, the sanitizers) builds the fuzz targets and is the
# second compiler; clang-format checks the formatting; the Debian package is
# built and lintian checks it; hunspell (the command) is the spelling check's
# side-by-side baseline; headless chromium, with python3 to read its
# screenshot, opens the page orb html writes.
test_packages=(libgtest-dev tmux locales man-db xterm xvfb xdotool clang libclang-rt-dev clang-format
               "${package_packages[@]}" lintian hunspell chromium python3)
# tmux captures the screens; python3 draws them as SVG; rsvg-convert checks them.
picture_packages=(tmux python3 librsvg2-bin)

purpose=${1:-build}
wanted=("${build_packages[@]}")
case "$purpose" in
  build) ;;
  test) wanted+=("${test_packages[@]}") ;;
  package) wanted+=("${package_packages[@]}") ;;
  pictures) wanted+=("${picture_packages[@]}") ;;
  *) echo "setup.sh: unknown purpose '$purpose' (build, test, package or pictures)" >&2; exit 2 ;;
esac

need=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing for $purpose: ${need[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
