# The two set-up commands of a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
DEBIAN_PACKAGES := cmake g++ make qt6-base-dev qt6-serialport-dev libgl-dev clang-format xvfb xauth fonts-dejavu-core fonts-liberation poppler-utils qt6-translations-l10n qt6-websockets-dev libqrencode-dev pkg-config dpkg-dev libzip-dev libxml2-utils

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The browser of the live results page's end-to-end test, for `make test` only.
TEST_PACKAGES := chromium

.PHONY: run test bench soak build deps test-deps configure asan fuzz format clean package handbuch-bilder symbole

# The checkers of the Debian package, for `make package` only.
PACKAGE_PACKAGES := lintian appstream desktop-file-utils

run: build
	./$(BUILD)/src/app/pistora

test: build test-deps
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen "$$b" 2>/dev/null || exit 1; fi; \
	done

# 100,000 frames from the device simulator into the online window (several minutes; not part of `make test`).
soak: configure
	cmake --build $(BUILD) --target soak_online pistora-sim -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/soak_online ./$(BUILD)/tools/pistora-sim

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Installs only what is missing, so a ready machine asks for nothing.
deps:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

test-deps:
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES="$(TEST_PACKAGES)"

# The Debian package build/pistora_<version>_amd64.deb (CPack, with dpkg-shlibdeps
# for the dependencies), then its checks: lintian without errors, the AppStream
# metainfo and the desktop entry valid.
package: build
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES="$(PACKAGE_PACKAGES)"
	cd $(BUILD) && cpack -G DEB
	packaging/pruefen.sh $(BUILD)/pistora_$$(sed -n 's/^project(Pistora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_amd64.deb

# The pictures of the handbook, made from the real windows (offscreen).
handbuch-bilder: configure
	cmake --build $(BUILD) --target handbuch_bilder -j $(JOBS)
	QT_QPA_PLATFORM=offscreen LC_ALL=de_DE.UTF-8 ./$(BUILD)/tools/handbuch_bilder docs/beispiele docs/handbuch/bilder

# The PNG sizes of the program's icon from its SVG.
symbole:
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES="librsvg2-bin"
	for g in 16 22 24 32 48 64 128 256; do rsvg-convert -w $$g -h $$g packaging/symbole/pistora.svg -o packaging/symbole/pistora-$$g.png; done

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DPISTORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# Every reader and decoder under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, FUZZ_S seconds per target, FUZZ_JOBS targets at a
# time (FUZZ_TARGETS="name ..." runs only those). Fails when a target finds a
# crash, hang, leak or broken property.
FUZZ_BUILD ?= build-fuzz
FUZZ_S ?= 60
FUZZ_JOBS ?= 1
FUZZ_PACKAGES := clang libfuzzer-14-dev libclang-rt-14-dev
FUZZ_DEVICEDATA ?= ../shared/testdata/devices

fuzz:
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES="$(DEBIAN_PACKAGES) $(FUZZ_PACKAGES)"
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || cmake -S . -B $(FUZZ_BUILD) -DPISTORA_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	fuzz/fuzz.sh $(FUZZ_BUILD) $(FUZZ_S) $(FUZZ_JOBS) $(FUZZ_DEVICEDATA)

format:
	find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan $(FUZZ_BUILD)
