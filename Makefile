# Two set-up commands: `make run` and `make test`. Each installs what is missing
# for its purpose first (scripts/setup.sh); a plain `make` only builds orb.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs: a few in `make test`, FUZZ_SECONDS in `make fuzz`.
FUZZ_TEST_SECONDS ?= 4
FUZZ_SECONDS ?= 300
CLANG_BUILD ?= build-clang
DIR        ?= board
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all setup setup-test setup-package setup-pictures build run check test test-clang test-asan test-fuzz fuzz install deb pictures bench clean

all: build

setup:
	@bash scripts/setup.sh build

setup-test:
	@bash scripts/setup.sh test

setup-package:
	@bash scripts/setup.sh package

setup-pictures:
	@bash scripts/setup.sh pictures

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target orb

# Starts orb in a board folder: the sample board unless DIR names another.
run: setup build
	@if [ "$(DIR)" = "board" ]; then bash scripts/sample-board.sh board; fi
	cd "$(DIR)" && exec "$(abspath $(BUILD))/orb"

# The program (stripped), its manual page, copyright file and changelog under
# $(DESTDIR)$(PREFIX).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# The Debian package $(BUILD)/orb_<version>_<arch>.deb (CPack; packaging/).
deb: setup-package build
	cd $(BUILD) && cpack -G DEB

# The README's pictures, drawn from the real program in tmux.
pictures: setup-pictures build
	python3 scripts/pictures.py "$(BUILD)/orb" docs/pictures

# The layers and the formatting first; then the suite built with g++ (or $CXX),
# with clang++, and with the address and undefined-behaviour sanitizers.
# Configured again here: GoogleTest may have come since the last configure.
test: setup-test check
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-clang
	$(MAKE) --no-print-directory test-asan

check:
	@bash scripts/check-layers.sh
	@bash scripts/check-format.sh

test-clang:
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORB_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-fuzz

# Every fuzz target replays its whole corpus (seeds and reproducers) and fuzzes on a little.
test-fuzz:
	FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_TEST_SECONDS)

# Long fuzzing: `make fuzz FUZZ_SECONDS=600` runs each target for ten minutes.
fuzz: setup-test
	FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: setup $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS) --target benches >/dev/null
	@for b in $(BUILD)/*_bench; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(CLANG_BUILD)
