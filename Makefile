# The two commands the README gives. Both first make sure the Debian packages are there.
BUILD_DIR := build
DEMO_DIR := $(BUILD_DIR)/demo
CMAKE_FLAGS := $(if $(CI),-DZERIKATH_WERROR=ON)

# `make package-check` builds the package for the demo channel and runs the
# installed client against the demo portal: channel id, channel table, and
# the command serving that channel's log-in page on loopback (its contract is
# in packaging/check-installed-package).
PACKAGE_CHECK_PORTAL := 15 demo/demo_channels.tsv $(DEMO_DIR)/zerikath-demo-portal
PACKAGE_CHECK_DIR := build-package-check

.PHONY: run test test-asan soak fuzz setup configure build format format-check \
        package package-check bench bench-profile bench-endurance

# The demo: the portal on 127.0.0.1 runs while the client of its channel
# does, and stops with it (also on Ctrl+C).
run: configure
	cmake --build --preset default --target zerikath-demo-portal zerikath-demo
	./$(DEMO_DIR)/zerikath-demo-portal -- ./$(DEMO_DIR)/zerikath-demo

# Every test, on X11 and on a headless sway (tests/support/run-suite): $(1)
# is the build folder, $(2) the test preset.
define run_tests
	tests/support/run-suite $(1) $(2) $(1)/test-logs/suite
endef

test: build format-check
	$(call run_tests,$(BUILD_DIR),default)

# The suite built with AddressSanitizer and UndefinedBehaviorSanitizer, leak
# detection on; the suppressions name only toolkit libraries.
test-asan: export ASAN_OPTIONS = detect_leaks=1
test-asan: export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/lsan_suppressions.txt:print_suppressions=0
test-asan: export UBSAN_OPTIONS = suppressions=$(CURDIR)/tests/ubsan_suppressions.txt:print_stacktrace=1:halt_on_error=1
test-asan: setup
	cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan
	$(call run_tests,build-asan,asan)

# Not part of `make test`: the `ui` and `e2e` labels SOAK_QUIET times on a
# quiet machine, then SOAK_BUSY times with every core kept busy, and a list of
# every test that failed at least once. Run it before landing a change to a
# test that watches the screen.
SOAK_QUIET := 20
SOAK_BUSY := 5
soak: build
	tests/support/soak $(SOAK_QUIET) $(SOAK_BUSY)

# Not part of `make test`: each fuzz target for FUZZ_SECONDS, built with
# clang, which the fuzz set-up installs.
FUZZ_SECONDS := 60
fuzz: setup
	tools/setup fuzz/debian-packages.txt
	cmake --preset fuzz
	cmake --build --preset fuzz --target zerikath-fuzzers
	fuzz/run $(FUZZ_SECONDS)

setup:
	tools/setup

configure: setup
	cmake --preset default $(CMAKE_FLAGS)

build: configure
	cmake --build --preset default

# The Debian package of the build above, in $(BUILD_DIR)/.
package: build
	cmake --build --preset default --target package

# Not part of `make test`: it installs the package on this machine with
# apt-get, starts it in a private X session and removes it again.
package-check: configure
	cmake --build --preset default --target zerikath-demo-portal
	cmake -S . -B $(PACKAGE_CHECK_DIR) -G Ninja -DZERIKATH_TESTS=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) \
	  -DZERIKATH_CHANNEL_ID=$(word 1,$(PACKAGE_CHECK_PORTAL)) \
	  -DZERIKATH_CHANNEL_TABLE=$(word 2,$(PACKAGE_CHECK_PORTAL))
	rm -f $(PACKAGE_CHECK_DIR)/*.deb
	cmake --build $(PACKAGE_CHECK_DIR) --target package
	ZERIKATH_X_SESSION_NETWORK=shared tests/support/x-session \
	  packaging/check-installed-package \
	  $(PACKAGE_CHECK_DIR)/*.deb $(PACKAGE_CHECK_PORTAL)

# Not part of `make test`: the client side by side with a bare engine window
# and Chromium (installed here for the comparison), in a private session of
# each desktop of BENCH_DESKTOPS in turn: X11 (Xvfb and openbox), then
# Wayland (the Wayland lane's headless sway). BENCH_FLAGS reach the runner
# (e.g. --rounds 3); the Wayland run leaves the purge out unless they ask
# for it, as it does not depend on the desktop.
BENCH_DESKTOPS := x11 wayland
BENCH_RUNNER := ./$(BUILD_DIR)/bench/zerikath-bench
bench_session_x11 := tests/support/x-session
bench_session_wayland := \
  ZERIKATH_VIRTUAL_INPUT_PROGRAM=$(CURDIR)/$(BUILD_DIR)/tests/support/wayland/zerikath-virtual-input \
  tests/support/wayland-session
bench_flags_x11 :=
bench_flags_wayland := --only start-up,canvas,webgl
define bench_on
	$(bench_session_$(1)) $(BENCH_RUNNER) $(bench_flags_$(1)) $(BENCH_FLAGS)

endef
define bench_profile_on
	mkdir -p $(BUILD_DIR)/bench-profile/$(1)
	$(bench_session_$(1)) $(BENCH_RUNNER) \
	  --profile-into $(BUILD_DIR)/bench-profile/$(1) \
	  --profile-page $(BENCH_PROFILE_PAGE)

endef

bench: configure
	tools/setup bench/debian-packages.txt
	cmake --build --preset default --target zerikath-bench zerikath-virtual-input
	$(foreach desktop,$(BENCH_DESKTOPS),$(call bench_on,$(desktop)))

# Where a frame's time goes: perf profiles of the client and Chromium drawing
# 8 000 sprites on BENCH_PROFILE_PAGE (canvas, or webgl) on each desktop,
# recorded and summed up into $(BUILD_DIR)/bench-profile/DESKTOP/.
BENCH_PROFILE_PAGE := canvas
bench-profile: configure
	tools/setup bench/debian-packages.txt
	cmake --build --preset default --target zerikath-bench zerikath-virtual-input
	$(foreach desktop,$(BENCH_DESKTOPS),$(call bench_profile_on,$(desktop)))

# Not part of `make bench`: the demo client played for ENDURANCE_SECONDS as
# a player plays it, its process tree read every minute (bench/endurance.h).
# On X11, where the desktop driver it plays through runs.
ENDURANCE_SECONDS := 3600
bench-endurance: configure
	cmake --build --preset default --target zerikath-bench
	$(bench_session_x11) $(BENCH_RUNNER) --endurance $(ENDURANCE_SECONDS)

format:
	git ls-files '*.cc' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cc' '*.h' | xargs clang-format --dry-run --Werror
