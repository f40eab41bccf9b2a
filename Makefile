# The two commands the README gives. Both first make sure the Debian packages are there.
BUILD_DIR := build
CMAKE_FLAGS := $(if $(CI),-DZERIKATH_WERROR=ON)

.PHONY: run test setup build format format-check

run: build
	./$(BUILD_DIR)/zerikath

test: build format-check
	ZERIKATH_TEST_ARTIFACTS=$(CURDIR)/$(BUILD_DIR)/test-artifacts \
	  tests/support/x-session ctest --preset default -j2

setup:
	tools/setup

build: setup
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default

format:
	git ls-files '*.cc' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cc' '*.h' | xargs clang-format --dry-run --Werror
