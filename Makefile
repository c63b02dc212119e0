# Barrowgun: the two everyday commands are `make run` and `make test`.
# Both install what is missing first (tools/install-deps.sh does nothing when all is there).

JOBS      ?= $(shell nproc)
RUN_DIR   := build/release
TEST_DIR  := build/test
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test bench fuzz font-sheet clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(RUN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBG_TESTS=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	@if [ -x $(RUN_DIR)/barrowgun ]; then \
	  cd $(RUN_DIR) && ./barrowgun; \
	else \
	  echo "make run: the game program is not built yet (only the engine and its tests exist so far)."; exit 1; \
	fi

test: deps
	@cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# Release-build benchmarks, measured for real (the test build only smoke-runs them).
bench: build
	@cmake -S . -B $(RUN_DIR) -DBG_BENCH=ON >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)
	@for b in $(RUN_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

fuzz: deps
	@cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBG_FUZZ=ON -DBG_TESTS=OFF -DBG_BENCH=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS)

# A sample sheet of the game's font strips, for a person to look at.
font-sheet: build
	@$(RUN_DIR)/content/fonts/font_sheet $(RUN_DIR)/content/fonts build/font-sheet.bmp
	@echo "font-sheet: wrote build/font-sheet.bmp"

clean:
	rm -rf build
