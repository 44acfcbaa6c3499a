#!/bin/sh
# Fails when an #include runs upward through the layers of the tree at ROOT
# (default: this checkout), naming each offending file and line:
#   core < geometry < world < simulation < autopilot, network < screensaver
#   (autopilot and network both sit on the simulation; neither includes the
#   other)
# - platform/ implements what core, geometry and world declare and sits on
#   the world, beside the simulation: it includes those three layers only
#   (the saver, above it, may include platform/);
# - the platform-free layers (core, geometry, world, simulation, autopilot,
#   network) include neither platform/ nor a window-system or Winsock header
#   (<windows.h>, <d3d9.h>, <winsock2.h>, ...); screensaver/ may include both;
# - installer/ is a program of its own and includes only core/;
# - no layer includes tools/, tests/ or bench/;
# - the folders of simulation/ (its top, which holds the faces, and each
#   sub-folder of a topic) include one another without a cycle: every
#   include whose folders lie on a cycle is named. The sub-folders of the
#   other layers are not held to it: their parts include each other;
# - every #include names its file in quotes or angle brackets: an include of
#   a macro hides from this check what it includes.
# Quoted names are taken from the tree's root, or from the including file's
# folder when they name no folder. Upward calls that no include shows are
# caught by the build: each library is linked whole with only the libraries
# below it (cmake/linkcheck.cmake).
# Usage: scripts/checklayers.sh [ROOT]; exit 0 clean, 1 upward includes found.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

prog='
function rank(dir) {
    if (dir == "core") return 1
    if (dir == "geometry") return 2
    if (dir == "world") return 3
    if (dir == "simulation") return 4
    if (dir == "autopilot" || dir == "network") return 5
    if (dir == "screensaver") return 6
    return 0
}
function free(dir) {
    return dir == "core" || dir == "geometry" || dir == "world" || dir == "simulation" || dir == "autopilot" ||
           dir == "network"
}
function above(dir) {
    return dir == "tools" || dir == "tests" || dir == "bench" || dir == "installer" || dir == "resources"
}
function windowheader(name,   n) {
    n = tolower(name)
    return n ~ /^(windows|windef|winbase|winuser|wingdi|winreg|winsock2?|ws2tcpip|mmsystem|commctrl|commdlg|shellapi|shlobj|objbase|ole2|scrnsave|ddraw|dinput|dsound|d3d9|d3d9types|d3d9caps|d3dx9[a-z0-9_]*)\.h$/
}
# The top folder of name as seen from file: ".." and "." resolved.
function resolve(file, name,   path) {
    path = fullpath(file, name)
    sub(/\/.*/, "", path)
    return path
}
function report(why) {
    printf "%s:%d: %s\n", FILENAME, FNR, why
    bad++
}
# The folder of a path within simulation/: its top or one sub-folder.
function simfolder(path,   parts, n) {
    n = split(path, parts, "/")
    return n >= 3 ? parts[1] "/" parts[2] : parts[1]
}
# The path of the included file as seen from file, ".." and "." resolved.
function fullpath(file, name,   parts, n, i, out, k, path, result) {
    if (index(name, "/") == 0 || name ~ /^\.\.?\//) {
        path = file
        sub(/[^\/]*$/, "", path)
        name = path name
    }
    n = split(name, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
    }
    result = ""
    for (i = 1; i <= k; i++) result = result (i > 1 ? "/" : "") out[i]
    return result
}
# Notes an include between two folders of simulation/ for the cycle check.
function noteedge(name,   a, b) {
    a = simfolder(FILENAME)
    b = simfolder(fullpath(FILENAME, name))
    if (a == b) return
    folders[a] = 1
    folders[b] = 1
    reach[a, b] = 1
    nedges++
    edgeat[nedges] = FILENAME ":" FNR
    edgefrom[nedges] = a
    edgeto[nedges] = b
    edgename[nedges] = name
}
# Every noted include whose folders reach each other both ways.
function reportcycles(   k, i, j, e) {
    for (k in folders) for (i in folders) if ((i, k) in reach) for (j in folders) if ((k, j) in reach) reach[i, j] = 1
    for (e = 1; e <= nedges; e++) {
        if ((edgeto[e], edgefrom[e]) in reach) {
            printf "%s: %s/ includes %s from %s/, whose includes lead back to %s/\n", edgeat[e], edgefrom[e],
                   edgename[e], edgeto[e], edgefrom[e]
            bad++
        }
    }
}
function check(from, to, name) {
    if (to == from || to == "") return
    if (from == "installer") { if (to != "core") report("the installer includes only core/, not " name); return }
    if (above(to)) { report(from "/ includes " name " from above every layer"); return }
    if (to == "platform") {
        if (free(from)) report(from "/ is platform-free but includes " name)
        return
    }
    if (from == "platform") {
        if (rank(to) > rank("world")) report("platform/ sits on world/ but includes " name " from " to "/")
        return
    }
    if (rank(to) == 0) return
    if (rank(to) >= rank(from)) report(from "/ includes " name " from " to "/, which is not below it")
}
FNR == 1 { split(FILENAME, top, "/"); from = top[1] }
/^[ \t]*#[ \t]*include([^_A-Za-z0-9]|$)/ && !/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    report("#include of a macro or of no name: name the file in quotes or angle brackets")
    next
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quoted = substr(line, 1, 1) == "\""
    line = substr(line, 2)
    end = quoted ? index(line, "\"") : index(line, ">")
    if (end == 0) { report("#include of a name without its closing quote or bracket"); next }
    name = substr(line, 1, end - 1)
    if (windowheader(name)) {
        if (free(from)) report(from "/ is platform-free but includes <" name ">")
        next
    }
    if (!quoted && index(name, "/") == 0) next
    to = resolve(FILENAME, name)
    check(from, to, name)
    if (from == "simulation" && to == "simulation") noteedge(name)
}
END { reportcycles(); exit bad > 0 ? 1 : 0 }
'

dirs=""
for dir in core geometry world simulation autopilot network screensaver platform installer; do
  [ -d "$dir" ] && dirs="$dirs $dir"
done
# Names in this tree hold no blanks, so the word lists are the file lists.
# shellcheck disable=SC2086
files=$( [ -n "$dirs" ] && find $dirs -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.c' \
                                   -o -name '*.cpp' \) | sort)
status=0
if [ -n "$files" ]; then
  # shellcheck disable=SC2086
  awk "$prog" $files || status=1
fi
if [ $status = 0 ]; then echo "checklayers: no upward include, no cycle in simulation/"; else echo "checklayers: upward includes or cycles found"; fi
exit $status
