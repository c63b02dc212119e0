#!/usr/bin/env bash
# How heavy a header is, for the work of keeping headers light:
#   tools/header-weight.sh HEADER [BUILD_DIR]
# HEADER is a path from the source root (game/game_application.h). Prints
#  - the lines the preprocessor makes of a file holding only
#    `#include "HEADER"` (g++ -E, line markers and all), with the flags the
#    test tree (BUILD_DIR, default build/test; its compile_commands.json)
#    compiles a test program with, less its precompiled header;
#  - every file of the tree (program, tools, tests, benchmarks...) that
#    includes HEADER, directly or through other headers, headers and sources
#    counted apart. Includes are read from the sources themselves
#    ("..." includes, resolved against the including file's folder, the
#    source root and tests/), whatever the build happens to compile.
# The same method before and after a change makes the two figures comparable.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 HEADER [BUILD_DIR]" >&2; exit 2; }
header=${1#./}
build=${2:-$src/build/test}
[ -f "$src/$header" ] || { echo "header-weight: no $src/$header" >&2; exit 2; }
commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "header-weight: no $commands (configure the test tree: make check)" >&2; exit 2; }

python3 -B - "$src" "$header" "$commands" <<'EOF'
import json, os, re, shlex, subprocess, sys

src, header, commands = sys.argv[1:4]

# A test program's compile sees the whole tree; without its -o, -c, the
# dependency file and the precompiled header it preprocesses anything.
entries = json.load(open(commands))
command = next((e for e in entries if "/tests/CMakeFiles/test_" in e["command"] or
                "/tests/CMakeFiles/test_" in e.get("file", "")), None)
if command is None:
    sys.exit(f"header-weight: no test program's compile in {commands}")
words = shlex.split(command["command"])
flags = [words[0]]
i = 1
while i < len(words):
    w = words[i]
    if w in ("-o", "-c", "-MT", "-MF", "-MQ", "-include"):
        i += 2
        continue
    if w in ("-MD", "-MMD", "-Winvalid-pch") or w.endswith((".cxx", ".cpp", ".cc")):
        i += 1
        continue
    flags.append(w)
    i += 1
result = subprocess.run(flags + ["-E", "-x", "c++", "-"], input=f'#include "{header}"\n', capture_output=True,
                        text=True, cwd=command.get("directory", src))
if result.returncode != 0:
    sys.stderr.write(result.stderr)
    sys.exit(f"header-weight: {header} does not preprocess")
lines = result.stdout.count("\n")

# The include graph of every C++ file git knows, by "..." includes.
files = subprocess.run(["git", "-C", src, "ls-files", "*.h", "*.hpp", "*.cpp", "*.cc", "*.cxx", "*.inc"],
                       capture_output=True, text=True, check=True).stdout.split()
known = set(files)
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
includers = {}  # header -> files that include it directly
for f in files:
    try:
        text = open(os.path.join(src, f), encoding="utf-8", errors="replace").read()
    except OSError:
        continue
    for line in text.splitlines():
        m = include.match(line)
        if not m:
            continue
        name = m.group(1)
        for candidate in (os.path.normpath(os.path.join(os.path.dirname(f), name)), name, "tests/" + name):
            if candidate in known:
                includers.setdefault(candidate, set()).add(f)
                break

# Everything that reaches the header, and through which header first.
via = {}
pending = [header]
while pending:
    h = pending.pop(0)
    for f in sorted(includers.get(h, ())):
        if f == header or f in via:
            continue
        via[f] = None if h == header else (via[h] or h)
        pending.append(f)

def is_header(f):
    return f.endswith((".h", ".hpp", ".inc"))

# The program's own files, the tests, and the rest (tools, benchmarks, fuzz
# targets, content generators).
def group(f):
    top = f.split("/", 1)[0]
    if top == "tests":
        return "tests"
    return "other" if top in ("tools", "bench", "fuzz", "content") else "program"

print(f"{header}: {lines} preprocessed lines")
print(f"included by {len(via)} files, directly or through a header:")
for name in ("program", "tests", "other"):
    members = [f for f in via if group(f) == name]
    if not members:
        continue
    headers = sorted(f for f in members if is_header(f))
    sources = sorted(f for f in members if not is_header(f))
    print(f"  {name}: {len(members)} ({len(headers)} headers, {len(sources)} sources)")
    for f in headers + sources:
        print(f"    {f}" + (f"  (through {via[f]})" if via[f] else ""))
EOF
