# Barrowgun: the two everyday commands are `make run` and `make test`.
# Both install what is missing first (tools/install-deps.sh does nothing when all is there).

JOBS      ?= $(shell nproc)
RUN_DIR   := build/release
TEST_DIR  := build/test
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test bench fuzz fuzz-run font-sheet contact-sheet clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(RUN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBG_TESTS=OFF -DBG_WERROR=OFF >/dev/null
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

# Runs every fuzz target from its generated seed corpus for FUZZ_SECONDS each;
# new finds go to build/fuzz/corpus/<target>, crashes to build/fuzz/findings.
FUZZ_SECONDS ?= 60
fuzz-run: fuzz
	@rm -rf build/fuzz/seeds && build/fuzz/fuzz/fuzz_write_seeds build/fuzz/seeds
	@mkdir -p build/fuzz/findings
	@for t in build/fuzz/seeds/*; do \
	  name=$$(basename $$t); mkdir -p build/fuzz/corpus/$$name; \
	  echo "fuzz $$name: $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/fuzz_$$name build/fuzz/corpus/$$name $$t -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/findings/$$name- 2>build/fuzz/$$name.log || { tail -50 build/fuzz/$$name.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::new_units_added" build/fuzz/$$name.log; \
	done

# A sample sheet of the game's font strips, for a person to look at (made in
# the test build, which `make test` keeps up to date anyway).
font-sheet: deps
	@cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target font_sheet bg_font_strips
	@$(TEST_DIR)/content/fonts/font_sheet $(TEST_DIR)/content/fonts build/font-sheet.bmp
	@echo "font-sheet: wrote build/font-sheet.bmp"

# Every image in the built data.pak on one page, for a person to look at
# (from the release build, which `make build` makes with the game).
contact-sheet: build
	@cmake --build $(RUN_DIR) -j $(JOBS) --target contact-sheet
	@cp $(RUN_DIR)/contact-sheet.png build/contact-sheet.png
	@echo "contact-sheet: wrote build/contact-sheet.png"

clean:
	rm -rf build
