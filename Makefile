# Barrowgun: the two everyday commands are `make run` and `make test`;
# `make check` runs the unit tests alone. All install what is missing first
# (tools/install-deps.sh does nothing when all is there).

JOBS      ?= $(shell nproc)
RUN_DIR   := build/release
TEST_DIR  := build/test
FUZZ_DIR  := build/fuzz
# Seconds each fuzz target runs as part of `make test`.
FUZZ_SMOKE_SECONDS ?= 10
# Debug information of the sanitizer and fuzz trees: -g, or -g1 (line tables
# only: every report still names its functions, files and lines, and the
# trees build faster; CI's choice, .ci/run).
DEBUG_INFO ?= -g
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test check soak monkey bench fuzz fuzz-run fuzz-long font-sheet contact-sheet screenshots sim-soak sim-levels sim-balance battle-strip clean

all: build

deps:
	@tools/install-deps.sh

# The release tree the game runs from.
RUN_CONFIGURE = cmake -S . -B $(RUN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBG_TESTS=OFF -DBG_WERROR=OFF -DBG_UNITY=OFF >/dev/null

build: deps
	@$(RUN_CONFIGURE)
	@cmake --build $(RUN_DIR) -j $(JOBS)

# The game runs from the build folder, beside data.pak, music/ and libgx.so;
# its log, settings and key bindings land there too. Only the game, its
# display driver and its data are built for it (`make build` builds the
# tools and benchmarks too).
run: deps
	@$(RUN_CONFIGURE)
	@cmake --build $(RUN_DIR) -j $(JOBS) --target barrowgun
	@cd $(RUN_DIR) && ./barrowgun

# The sanitizer tree. Its generated data comes from an optimised content
# tree beside it (build/test/content-build), keyed on its inputs and shared
# with other trees through BG_CONTENT_CACHE (see README).
TEST_CONFIGURE = cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON \
  -DBG_CONTENT_JOBS=$(JOBS) -DBG_FUZZ_BUILD_DIR=$(abspath $(FUZZ_DIR)) -DBG_FUZZ_SMOKE_SECONDS=$(FUZZ_SMOKE_SECONDS) \
  -DBG_DEBUG_INFO=$(DEBUG_INFO) >/dev/null

# Everything CI checks: every test but the soak runs, every fuzz seed corpus,
# and each libFuzzer target for FUZZ_SMOKE_SECONDS. The fuzz tree builds
# beside the test tree, each filling the cores the other leaves idle (links,
# the content runs, the longest compiles at the end).
test: deps
	@$(TEST_CONFIGURE)
	@$(MAKE) --no-print-directory fuzz & fuzz=$$!; \
	  cmake --build $(TEST_DIR) -j $(JOBS); built=$$?; \
	  wait $$fuzz && [ $$built -eq 0 ]
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) -LE soak

# The developer's quick check: the unit tests only.
check: deps
	@$(TEST_CONFIGURE)
	@cmake --build $(TEST_DIR) -j $(JOBS) --target unit_tests
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

# Long runs CI leaves out (the whole album rendered twice, ...).
soak: deps
	@$(TEST_CONFIGURE)
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) -L soak

# Random input on every screen at every size, longer than CI's run:
# MONKEY_SEEDS seeds of MONKEY_EVENTS events each, from MONKEY_FIRST_SEED.
MONKEY_SEEDS ?= 50
MONKEY_EVENTS ?= 5000
MONKEY_FIRST_SEED ?= 1
monkey: deps
	@$(TEST_CONFIGURE)
	@cmake --build $(TEST_DIR) -j $(JOBS) --target test_screens
	@cd $(TEST_DIR)/tests && printf '%s\n' 176x220 240x320 320x240 480x640 640x480 800x600 1024x768 | \
	  MONKEY_SEEDS=$(MONKEY_SEEDS) MONKEY_EVENTS=$(MONKEY_EVENTS) MONKEY_FIRST_SEED=$(MONKEY_FIRST_SEED) \
	  xargs -P $(JOBS) -I{} ./test_screens --gtest_brief=1 '--gtest_filter=ScreenSizes/MonkeyTest.*/{}'

# Release-build benchmarks, measured for real (the test build only smoke-runs them);
# the levels' win-rate matrix takes many minutes and has its own target, sim-levels.
bench: build
	@cmake -S . -B $(RUN_DIR) -DBG_BENCH=ON >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)
	@for b in $(RUN_DIR)/bench/bench_*; do [ "$${b##*/}" = bench_levels ] && continue; [ -x "$$b" ] && "$$b"; done; true

# Only the fuzz programs and the layers they link.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(DEBUG_INFO) -DNDEBUG" \
	  -DBG_FUZZ=ON -DBG_TESTS=OFF -DBG_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# Runs every fuzz target for FUZZ_SECONDS each from its generated seed corpus;
# new finds go to build/fuzz/corpus/<target>, crashes to build/fuzz/findings.
FUZZ_SECONDS ?= 60
fuzz-run: fuzz
	@for t in $(FUZZ_DIR)/fuzz/fuzz_*; do \
	  name=$${t##*/fuzz_}; [ "$$name" = write_seeds ] && continue; \
	  tools/fuzz-run.sh $(FUZZ_DIR) $$name $(FUZZ_SECONDS) || exit 1; \
	done

# The long fuzzing run CI leaves out: every target at once, each for
# FUZZ_CPU_SECONDS of processor time at the lowest priority (the corpora grow
# in build/fuzz/corpus), then each target's line coverage of its own code.
# FUZZ_TARGETS names some targets only; FUZZ_WORKERS runs that many
# processes per target, sharing its corpus and its processor time.
FUZZ_CPU_SECONDS ?= 3600
FUZZ_WORKERS ?= 1
FUZZ_TARGETS ?=
fuzz-long: fuzz
	@FUZZ_WORKERS=$(FUZZ_WORKERS) tools/fuzz-long.sh $(FUZZ_DIR) $(FUZZ_CPU_SECONDS) $(FUZZ_TARGETS)
	@JOBS=$(JOBS) tools/fuzz-coverage.sh $(FUZZ_DIR) build/fuzz-coverage

# A sample sheet of the game's font strips, for a person to look at (made in
# the test build, which `make test` keeps up to date anyway).
font-sheet: deps
	@$(TEST_CONFIGURE)
	@cmake --build $(TEST_DIR) -j $(JOBS) --target font-sheet
	@cp $(TEST_DIR)/font-sheet.bmp build/font-sheet.bmp
	@echo "font-sheet: wrote build/font-sheet.bmp"

# Every image in the built data.pak on one page, for a person to look at
# (from the release build, which `make build` makes with the game).
contact-sheet: build
	@cmake --build $(RUN_DIR) -j $(JOBS) --target contact-sheet
	@cp $(RUN_DIR)/contact-sheet.png build/contact-sheet.png
	@echo "contact-sheet: wrote build/contact-sheet.png"

# A picture of every screen of the game at two screen sizes, from the
# release program run headless with a fixed seed and driven by an input
# script, at all seven screen sizes, with a master server and a host for the
# lobby: build/screenshots/<size>/<screen>.png, build/screenshots/contact-<size>.png,
# and build/screenshots/<size>/text-fit.txt (texts out of place; it fails on any).
screenshots: build
	@cmake --build $(RUN_DIR) -j $(JOBS) --target screen_gallery
	@$(RUN_DIR)/tools/screen_gallery --program $(RUN_DIR)/barrowgun --data $(RUN_DIR)/data.pak --music $(RUN_DIR)/music \
	  --gx $(RUN_DIR) --out build/screenshots --master tools/master_server/master_server.py

# The battle simulator's long runs, never part of `make test`. sim-soak:
# 1,000 games across settings in the sanitizer build, each of which must end
# without a sanitizer report or a broken invariant. sim-levels: the computer
# player's levels against each other, in the release build.
sim-soak: deps
	@cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target battle_sim content
	@tools/sim-soak.sh $(TEST_DIR)/tools/battle_sim $(TEST_DIR)/data.pak

# The master server under load: 200 clients listing while 50 hosts announce,
# for MASTER_LOAD_SECONDS (default 60); latency and failures per request kind
# (tools/master_server/load_test.py). Fails when any request failed.
MASTER_LOAD_SECONDS ?= 60
.PHONY: master-load
master-load: deps
	@python3 -B tools/master_server/load_test.py --listers 200 --hosts 50 --seconds $(MASTER_LOAD_SECONDS)

# A war of ten battles over loopback in the sanitizer build: the master
# server, a host and three clients whose tanks the computer plays, each its
# own program, each client behind a test relay with the link of
# NET_SOAK_PROFILE (none, lag, rough, lossy, outage), and a hostile peer
# attacking the host; every program must exit 0 with no sanitizer report and
# flat memory, and every client must keep the host's record of the war
# (tools/net-soak.sh, which writes build/net-soak/).
.PHONY: net-soak
net-soak: deps
	@cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target barrowgun content hostile_peer udp_relay war_record land_record
	@tools/net-soak.sh $(TEST_DIR)

sim-levels: build
	@cmake -S . -B $(RUN_DIR) -DBG_BENCH=ON >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS) --target bench_levels
	@$(RUN_DIR)/bench/bench_levels

# The arsenal's balance: 200 games of four computer players (levels 3, 5, 7
# and 9, each its own team) at the default settings, in the release build;
# per weapon its cost, rating, firings, damage per firing, hits, kills and the
# win rate of the teams that fired it (see the README). SIM_BALANCE_GAMES=N
# plays N games.
SIM_BALANCE_GAMES ?= 200
sim-balance: build
	@$(RUN_DIR)/tools/battle_sim --data $(RUN_DIR)/data.pak --seed 1 --battles $(SIM_BALANCE_GAMES) --levels 3,5,7,9 \
	  --weapons | sed -n '/^summary/,$$p'

# A sheet of twelve frames of a busy battle (eight computer players, 640x480)
# as the game shows it, HUD and panel with it, for a person to look at:
# build/battle-strip.png, from the release program run headless with a fixed
# seed and frame time (the screen gallery's --strip).
battle-strip: build
	@cmake --build $(RUN_DIR) -j $(JOBS) --target screen_gallery
	@$(RUN_DIR)/tools/screen_gallery --program $(RUN_DIR)/barrowgun --data $(RUN_DIR)/data.pak --music $(RUN_DIR)/music \
	  --gx $(RUN_DIR) --out build/screenshots --strip build/battle-strip.png --strip-from 150 --strip-every 12

clean:
	rm -rf build
