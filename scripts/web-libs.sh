#!/usr/bin/env bash
# Builds the libraries of the web (WebAssembly) build from Debian's own
# sources, with Debian's emscripten, into one prefix: build-web/libs/
# (include/, lib/*.a, lib/cmake/, env.sh). Nothing comes from any host but the
# machine's Debian mirror.
#
# Safe to run again: each library carries a stamp of its Debian source version
# (and of the way it is built here); a rerun rebuilds only what changed, so a
# warm run takes seconds. Runs as root directly, otherwise through sudo (only
# for apt). The game's web build sources build-web/libs/env.sh.
#
#   scripts/web-libs.sh             build what is missing or out of date, then
#                                   link every library into a small program
#                                   (scripts/web-libs-smoke/), by em++ alone
#                                   and through CMake's packages, and run it
#                                   under node (again only when something
#                                   changed since it last passed)
#   --smoke                         run the smoke test even so
#   --no-smoke                      only build
#   --writable-cache                use (and make) a writable copy of
#                                   emscripten's frozen cache in build-web/
#                                   emcache, for a link needing a variant the
#                                   frozen one lacks (taken by itself when the
#                                   smoke program's link needs one)
#
# Environment: HATCHPOP_WEB_DIR (default <repo>/build-web), HATCHPOP_WEB_JOBS
# (default: the cores there are, at most 5), HATCHPOP_WEB_APT_UPDATE=1 to refresh apt's lists even when
# they already know every source.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${HATCHPOP_WEB_DIR:-$ROOT/build-web}"
SRC="$OUT/src"
BLD="$OUT/build"
PREFIX="$OUT/libs"
STAMPS="$PREFIX/stamps"
CORES="$(nproc)"
JOBS="${HATCHPOP_WEB_JOBS:-$((CORES < 5 ? CORES : 5))}"
SMOKE=1 # 0: none; 1: when something changed since it last passed; 2: always
WRITABLE_CACHE=0
for arg in "$@"; do
  case "$arg" in
    --no-smoke) SMOKE=0 ;;
    --smoke) SMOKE=2 ;;
    --writable-cache) WRITABLE_CACHE=1 ;;
    -h | --help)
      sed -n '2,28p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web-libs: unknown argument '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

# Debian source package of each library, in build order (a library comes after
# the ones it is built on).
LIBS=(sdl2 freetype sdl2_ttf sdl2_mixer sdl2_image box2d sqlite simdjson)
declare -A DEBSRC=(
  [sdl2]=libsdl2 [sdl2_mixer]=libsdl2-mixer [sdl2_image]=libsdl2-image
  [sdl2_ttf]=libsdl2-ttf [freetype]=freetype [box2d]=box2d [sqlite]=sqlite3
  [simdjson]=simdjson
)
declare -A DEPS=(
  [sdl2_mixer]=sdl2 [sdl2_image]=sdl2 [sdl2_ttf]="sdl2 freetype"
)

T_START=$(date +%s%N)
log() { printf '[web-libs] %s\n' "$*"; }
die() {
  printf '[web-libs] error: %s\n' "$*" >&2
  exit 1
}
# Seconds since the nanosecond time $1, to a tenth.
since() {
  local ds=$((($(date +%s%N) - $1) / 100000000))
  echo "$((ds / 10)).$((ds % 10))"
}
# step NAME CMD...: runs CMD, then says how long it took.
step() {
  local name="$1" t0
  shift
  log "$name ..."
  t0=$(date +%s%N)
  "$@"
  log "$name: done in $(since "$t0") s"
}

if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null; then
  SUDO=(sudo)
else
  SUDO=(false)
fi
as_root() {
  if [[ ${SUDO[0]:-} == false ]]; then
    die "'$*' needs root, and neither root nor sudo is available"
  fi
  "${SUDO[@]}" "$@"
}

# --- 1. Debian packages ------------------------------------------------------

# Debian packages, each looked for with dpkg but node, npm, chromium and
# rsvg-convert, which are looked for as commands (a nodejs from another archive
# brings its own npm). rsvg-convert draws the page's home-screen icons.
install_packages() {
  local -a want=(
    emscripten binaryen nodejs npm chromium
    cmake ninja-build make gcc pkg-config dpkg-dev tcl
    libcli11-dev nlohmann-json3-dev libtweeny-dev fonts-comfortaa librsvg2-bin
  )
  local -a missing=()
  local p
  for p in "${want[@]}"; do
    case "$p" in
      nodejs) command -v node >/dev/null && continue ;;
      npm) command -v npm >/dev/null && continue ;;
      chromium) command -v chromium >/dev/null && continue ;;
      librsvg2-bin) command -v rsvg-convert >/dev/null && continue ;;
    esac
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
      missing+=("$p")
    fi
  done
  if [[ ${#missing[@]} -eq 0 ]]; then
    log "packages: all there"
    return
  fi
  log "installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# --- 2. Debian sources -------------------------------------------------------

DEBSRC_LIST=/etc/apt/sources.list.d/hatchpop-deb-src.list

# The address of the machine's own bookworm main `deb` source, from one-line
# lists and deb822 .sources files alike (the first one found).
debian_mirror() {
  local found
  found="$(debian_mirrors)"
  echo "${found%%$'\n'*}"
}
debian_mirrors() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    # deb [options] URI bookworm main ...
    awk '$1 == "deb" {
           i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           uri = $i; suite = $(i + 1); main = 0
           for (j = i + 2; j <= NF; j++) if ($j == "main") main = 1
           if (suite == "bookworm" && main) { print uri; exit }
         }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    # Paragraphs separated by blank lines; fields Types, URIs, Suites, Components.
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ && comps ~ /(^| )main( |$)/ && enabled != "no") {
             split(uris, u, " "); print u[1]; found = 1; exit
           }
           types = uris = suites = comps = ""; enabled = "yes"
         }
         BEGIN { enabled = "yes" }
         /^[ \t]*$/ { flush(); next }
         /^#/ { next }
         tolower($1) == "types:" { $1 = ""; types = $0 }
         tolower($1) == "uris:" { $1 = ""; uris = $0; sub(/^ +/, "", uris) }
         tolower($1) == "suites:" { $1 = ""; suites = $0 }
         tolower($1) == "components:" { $1 = ""; comps = $0 }
         tolower($1) == "enabled:" { enabled = tolower($2) }
         END { if (!found) flush() }' "$f"
  done
}

# True when some list already has a deb-src line (or paragraph) for bookworm main.
have_debsrc() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    awk '$1 == "deb-src" {
           i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           suite = $(i + 1); for (j = i + 2; j <= NF; j++) if ($j == "main" && suite == "bookworm") found = 1
         } END { exit !found }' "$f" && return 0
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb-src( |$)/ && suites ~ /(^| )bookworm( |$)/ && comps ~ /(^| )main( |$)/ && enabled != "no") found = 1
           types = suites = comps = ""; enabled = "yes"
         }
         BEGIN { enabled = "yes" }
         /^[ \t]*$/ { flush(); next }
         /^#/ { next }
         tolower($1) == "types:" { $1 = ""; types = $0 }
         tolower($1) == "suites:" { $1 = ""; suites = $0 }
         tolower($1) == "components:" { $1 = ""; comps = $0 }
         tolower($1) == "enabled:" { enabled = tolower($2) }
         END { flush(); exit !found }' "$f" && return 0
  done
  return 1
}

# Prints "package version" for each source package named, as apt would fetch
# it (nothing for a package apt's lists do not know). One apt call for all.
source_versions() {
  apt-get source --print-uris -qq "$@" 2>/dev/null |
    awk '{ f = $2; gsub(/'"'"'/, "", f) }
         f ~ /\.dsc$/ { sub(/\.dsc$/, "", f); n = index(f, "_"); print substr(f, 1, n - 1), substr(f, n + 1) }'
}

setup_sources() {
  local updated=0
  if ! have_debsrc; then
    local mirror
    mirror="$(debian_mirror)"
    [[ -n $mirror ]] || die "no bookworm main 'deb' source in /etc/apt/sources.list{,.d/}: cannot add its deb-src twin"
    log "adding $DEBSRC_LIST: deb-src $mirror bookworm main"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" |
      as_root tee "$DEBSRC_LIST" >/dev/null
    as_root apt-get update -qq
    updated=1
  fi
  if [[ $updated == 0 && ${HATCHPOP_WEB_APT_UPDATE:-0} == 1 ]]; then
    as_root apt-get update -qq
    updated=1
  fi
  local name pkg version
  local -a pkgs=()
  for name in "${LIBS[@]}"; do pkgs+=("${DEBSRC[$name]}"); done
  declare -A found=()
  while read -r pkg version; do found[$pkg]="$version"; done < <(source_versions "${pkgs[@]}")
  if [[ ${#found[@]} -lt ${#pkgs[@]} && $updated == 0 ]]; then
    as_root apt-get update -qq
    while read -r pkg version; do found[$pkg]="$version"; done < <(source_versions "${pkgs[@]}")
  fi
  for name in "${LIBS[@]}"; do
    VERSION[$name]="${found[${DEBSRC[$name]}]:-}"
    [[ -n ${VERSION[$name]} ]] ||
      die "apt knows no source package '${DEBSRC[$name]}' (is the deb-src line in $DEBSRC_LIST right?)"
    log "  ${DEBSRC[$name]} ${VERSION[$name]}"
  done
}
declare -A VERSION=()

# Our own patches of a Debian source package, web/patches/<package>-*.patch
# (each says why it is there), and a hash of them.
our_patches() { compgen -G "$ROOT/web/patches/${DEBSRC[$1]}-*.patch" | sort || true; }
patches_hash() { our_patches "$1" | xargs -r cat | sha256sum | cut -c1-16; }

# Unpacks (fetching when needed) Debian's source of library $1, Debian's
# patches and then ours applied, into $SRC/<package>-<version>; prints that
# folder. A change to our patches unpacks it anew.
fetch_source() {
  local pkg="${DEBSRC[$1]}" version="${VERSION[$1]}" dir dsc patch
  dir="$SRC/$pkg-$version"
  if [[ ! -f $dir/.unpacked || "$(cat "$dir/.unpacked")" != "$(patches_hash "$1")" ]]; then
    mkdir -p "$SRC"
    dsc="$SRC/${pkg}_${version#*:}.dsc"
    if [[ ! -f $dsc ]]; then
      (cd "$SRC" && apt-get source --download-only -qq "$pkg" >&2 2>/dev/null) ||
        (cd "$SRC" && apt-get source --download-only "$pkg" >&2)
    fi
    rm -rf "$dir"
    dpkg-source --no-check -x "$dsc" "$dir" >"$dir.unpack.log" 2>&1 || {
      cat "$dir.unpack.log" >&2
      die "$1: cannot unpack $dsc"
    }
    for patch in $(our_patches "$1"); do
      patch -d "$dir" -p1 --forward --batch <"$patch" >>"$dir.unpack.log" 2>&1 ||
        die "$1: $patch does not apply (log: $dir.unpack.log)"
    done
    patches_hash "$1" >"$dir/.unpacked"
  fi
  echo "$dir"
}

# --- 3. Building -------------------------------------------------------------

export NODE_PATH=/usr/share/nodejs # em++ -O2 needs acorn from here
OPT="-O2"
# Flags every object is compiled with; the game's own code uses the same ones.
# (simdjson says on every file that wasm32 gets its portable kernel only.)
WEB_CFLAGS="$OPT -DSIMDJSON_NO_PORTABILITY_WARNING"

# Debian's emscripten comes with its system libraries prebuilt in a frozen
# (read-only) cache; a variant missing from it would have to be built into the
# cache, which the frozen one refuses. Then a writable copy of it under
# build-web/emcache takes its place, for the libraries and the game alike.
# (Any non-empty EM_FROZEN_CACHE freezes, "0" too; empty unfreezes.)
FROZEN_CACHE_DIR=/usr/share/emscripten/cache
WRITABLE_CACHE_DIR="$OUT/emcache"
choose_emcache() {
  if [[ -f $WRITABLE_CACHE_DIR/.copied ]]; then
    export EM_CACHE="$WRITABLE_CACHE_DIR" EM_FROZEN_CACHE=
  else
    export EM_CACHE="$FROZEN_CACHE_DIR" EM_FROZEN_CACHE=1
  fi
}
unfreeze_emcache() {
  [[ -d $FROZEN_CACHE_DIR/sysroot ]] || die "no emscripten cache at $FROZEN_CACHE_DIR (is emscripten installed?)"
  log "copying emscripten's frozen cache to $WRITABLE_CACHE_DIR (writable)"
  rm -rf "$WRITABLE_CACHE_DIR"
  mkdir -p "$WRITABLE_CACHE_DIR"
  cp -a "$FROZEN_CACHE_DIR/." "$WRITABLE_CACHE_DIR/"
  touch "$WRITABLE_CACHE_DIR/.copied"
  choose_emcache
}

# Compilers a build may run at once; SDL2's configure shares them (below).
BUILD_JOBS="$JOBS"
# Run between a library's configure and its build, when set.
AFTER_CONFIGURE=

emcmake_build() { # NAME SRCDIR [cmake options...]
  local name="$1" src="$2" b="$BLD/$1" t0
  shift 2
  rm -rf "$b"
  mkdir -p "$BLD"
  t0=$(date +%s%N)
  emcmake cmake -S "$src" -B "$b" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$OPT -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$OPT -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$b.configure.log" 2>&1 || {
    tail -n 40 "$b.configure.log" >&2
    die "$name: configure failed (whole log: $b.configure.log)"
  }
  log "$name: configured in $(since "$t0") s"
  if [[ -n $AFTER_CONFIGURE ]]; then "$AFTER_CONFIGURE"; fi
  t0=$(date +%s%N)
  cmake --build "$b" -j "$BUILD_JOBS" >"$b.build.log" 2>&1 || {
    tail -n 40 "$b.build.log" >&2
    die "$name: build failed (whole log: $b.build.log)"
  }
  cmake --install "$b" >"$b.install.log" 2>&1 || {
    tail -n 20 "$b.install.log" >&2
    die "$name: install failed (whole log: $b.install.log)"
  }
  log "$name: built and installed in $(since "$t0") s"
}

build_sdl2() {
  # Emscripten's own video, audio, events and timers; no threads (a page
  # without SharedArrayBuffer has none), so no pthreads either.
  emcmake_build sdl2 "$1" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF \
    -DSDL_VIDEO=ON -DSDL_AUDIO=ON -DSDL_EVENTS=ON -DSDL_TIMERS=ON \
    -DSDL_DUMMYVIDEO=ON -DSDL_DUMMYAUDIO=ON -DSDL_DISKAUDIO=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_LIBC=ON
}

build_freetype() {
  # No harfbuzz, png, bzip2 or brotli: fonts come as plain TrueType files.
  emcmake_build freetype "$1" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
}

build_sdl2_ttf() {
  emcmake_build sdl2_ttf "$1" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -Dfreetype_DIR="$PREFIX/lib/cmake/freetype"
}

build_sdl2_mixer() {
  # Ogg Vorbis through its own stb_vorbis, and WAV; nothing else.
  emcmake_build sdl2_mixer "$1" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

build_sdl2_image() {
  # PNG through its stb_image (saving through its miniz), SVG through its
  # nanosvg; no other format.
  emcmake_build sdl2_image "$1" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  # Its CMake package asks for libpng even when stb_image reads the PNGs:
  # a game's find_package(SDL2_image) would fail on it.
  local config="$PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)$/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' "$config"
  grep -q 'SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB' "$config" ||
    die "sdl2_image: its CMake package no longer reads as expected ($config): see why it wants libpng"
}

build_box2d() {
  emcmake_build box2d "$1" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_simdjson() {
  # Wasm has none of the SIMD kernels: the fallback one is the only one built.
  emcmake_build simdjson "$1" \
    -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF \
    -DSIMDJSON_IMPLEMENTATION=fallback
}

# One connection, one thread, no extensions loaded from files; SQL itself
# behaves as in Debian's native library.
SQLITE_DEFINES=(
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DEPRECATED
  -DSQLITE_USE_ALLOCA -DSQLITE_TEMP_STORE=3
)
build_sqlite() {
  # The amalgamation (one sqlite3.c) is generated by the native tools first.
  local src="$1" b="$BLD/sqlite"
  rm -rf "$b"
  mkdir -p "$b/native"
  (cd "$b/native" && "$src/configure" --disable-tcl --disable-readline >"$b.configure.log" 2>&1 &&
    make -j "$BUILD_JOBS" sqlite3.c >"$b.amalgamation.log" 2>&1) || {
    tail -n 30 "$b.configure.log" "$b.amalgamation.log" >&2 2>/dev/null || true
    die "sqlite: making the amalgamation failed (logs: $b.*.log)"
  }
  emcc $OPT -DNDEBUG "${SQLITE_DEFINES[@]}" -c "$b/native/sqlite3.c" -o "$b/sqlite3.o" 2>"$b.build.log" || {
    tail -n 30 "$b.build.log" >&2
    die "sqlite: compiling the amalgamation failed"
  }
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/native/sqlite3.h" "$b/native/sqlite3ext.h" "$PREFIX/include/"
}

# What makes a library's build what it is: its source version, how this
# script builds it, and the stamps of the libraries it is built on.
recipe_of() {
  local name="$1" dep deps=""
  for dep in ${DEPS[$name]:-}; do deps+="$(cat "$STAMPS/$dep" 2>/dev/null || echo none);"; done
  {
    echo "${VERSION[$name]}"
    declare -f "build_$name" emcmake_build
    echo "$OPT $EMCC_VERSION"
    if [[ $name == sqlite ]]; then echo "${SQLITE_DEFINES[*]}"; fi
    patches_hash "$name"
    echo "$deps"
  } | sha256sum | cut -c1-16
}

# The stamp library $1 gets once built as it would be built now.
wanted_stamp() { echo "${VERSION[$1]} $(recipe_of "$1")"; }
up_to_date() { [[ -f $STAMPS/$1 && "$(cat "$STAMPS/$1")" == "$(wanted_stamp "$1")" ]]; }

build_library() {
  local name="$1" version="${VERSION[$1]}" want src
  want="$(wanted_stamp "$name")"
  if up_to_date "$name"; then
    log "$name: $version up to date"
    return
  fi
  src="$(fetch_source "$name")"
  rm -f "$STAMPS/$name"
  step "$name $version: build" "build_$name" "$src"
  mkdir -p "$STAMPS"
  echo "$want" >"$STAMPS/$name"
}

# SDL2's configure takes two minutes of one compiler at a time. The libraries
# that are not built on SDL2 build meanwhile on the other cores, and SDL2's
# own build waits for them: never more than JOBS compilers at once.
ALONGSIDE=(freetype box2d sqlite simdjson)
ALONGSIDE_PID=
wait_alongside() {
  [[ -n $ALONGSIDE_PID ]] || return 0
  local pid="$ALONGSIDE_PID"
  ALONGSIDE_PID=
  wait "$pid" || die "a library built alongside SDL2 failed (see above)"
}
stop_alongside() { if [[ -n ${ALONGSIDE_PID:-} ]]; then kill "$ALONGSIDE_PID" 2>/dev/null || true; fi; }
build_libraries() {
  local lib
  if ! up_to_date sdl2 && [[ $JOBS -gt 1 ]]; then
    (
      BUILD_JOBS=$((JOBS - 1))
      for lib in "${ALONGSIDE[@]}"; do build_library "$lib"; done
    ) &
    ALONGSIDE_PID=$!
    trap stop_alongside EXIT
    AFTER_CONFIGURE=wait_alongside build_library sdl2
    wait_alongside
  else
    build_library sdl2
    for lib in "${ALONGSIDE[@]}"; do build_library "$lib"; done
  fi
  for lib in "${LIBS[@]}"; do # the rest, built on these
    [[ $lib == sdl2 || " ${ALONGSIDE[*]} " == *" $lib "* ]] || build_library "$lib"
  done
}

# Header-only libraries our code uses, copied from Debian's packages with
# their (relocatable) CMake packages (an emscripten include path never holds
# /usr/include itself).
copy_headers() {
  local inc="$PREFIX/include" cm="$PREFIX/share/cmake" d
  mkdir -p "$inc" "$cm"
  for d in CLI nlohmann tweeny; do
    [[ -d /usr/include/$d ]] || die "/usr/include/$d is missing (libcli11-dev, nlohmann-json3-dev, libtweeny-dev)"
    rm -rf "${inc:?}/$d"
    cp -a "/usr/include/$d" "$inc/$d"
  done
  for d in CLI11 nlohmann_json; do
    rm -rf "${cm:?}/$d"
    cp -a "/usr/share/cmake/$d" "$cm/$d"
  done
}

# What a page shipping these libraries owes their authors: Debian's copyright
# file of each, in share/licenses/<library>/.
copy_licences() {
  local name pkg dir to
  for name in "${LIBS[@]}"; do
    dir="$SRC/${DEBSRC[$name]}-${VERSION[$name]}"
    [[ -f $dir/debian/copyright ]] || die "$name: no debian/copyright in $dir"
    case "$name" in # beside the licence SDL's own installs put there
      sdl2) to=SDL2 ;;
      sdl2_*) to="SDL2_${name#sdl2_}" ;;
      *) to="$name" ;;
    esac
    mkdir -p "$PREFIX/share/licenses/$to"
    cp "$dir/debian/copyright" "$PREFIX/share/licenses/$to/copyright"
  done
  for pkg in libcli11-dev nlohmann-json3-dev libtweeny-dev; do
    mkdir -p "$PREFIX/share/licenses/$pkg"
    cp "/usr/share/doc/$pkg/copyright" "$PREFIX/share/licenses/$pkg/copyright"
  done
}

# Every link flag the libraries need, for the game's build to source.
write_env() {
  local env="$PREFIX/env.sh" tmp
  tmp="$(mktemp)"
  cat >"$tmp" <<EOF
# Written by scripts/web-libs.sh: the environment of the game's web build.
# Source it before emcmake/em++: the libraries in this prefix were built with
# this emscripten cache, and the game must link against the same one.
export EM_CACHE="$EM_CACHE"
export EM_FROZEN_CACHE=$EM_FROZEN_CACHE
export NODE_PATH=/usr/share/nodejs
export HATCHPOP_WEB_LIBS="$PREFIX"
# Compile: where the headers are (SDL's own headers are included as <SDL.h>).
# The include/SDL2 folder must come before emscripten's own sysroot, which
# holds SDL 1's headers under the same names: -I does; left out, <SDL.h>
# quietly finds SDL 1.
export HATCHPOP_WEB_CFLAGS="$WEB_CFLAGS -I$PREFIX/include -I$PREFIX/include/SDL2"
# Link: the archives by path, each before what it is built on (a -l name of a
# library emscripten knows as a port would have it fetch that port).
export HATCHPOP_WEB_LIBS_LINK="$PREFIX/lib/libSDL2_mixer.a $PREFIX/lib/libSDL2_image.a $PREFIX/lib/libSDL2_ttf.a $PREFIX/lib/libfreetype.a $PREFIX/lib/libSDL2.a $PREFIX/lib/libbox2d.a $PREFIX/lib/libsimdjson.a $PREFIX/lib/libsqlite3.a"
# A CMake build (under emcmake) finds every library here as a package:
# SDL2, SDL2_mixer, SDL2_image, SDL2_ttf, box2d, simdjson, nlohmann_json,
# CLI11, freetype (config files), SQLite3 and tweeny's headers (found by path).
# Only static libraries are built: SDL2_mixer, SDL2_image and SDL2_ttf name
# their targets SDL2_mixer::SDL2_mixer-static and so on (SDL2::SDL2 is there).
export HATCHPOP_WEB_CMAKE_ARGS="-DCMAKE_PREFIX_PATH=$PREFIX -DCMAKE_FIND_ROOT_PATH=$PREFIX"
# SDL's audio resumes its AudioContext on the first touch through these. In
# CMake the \$ only survives as LINK_FLAGS "'-sDEFAULT_LIBRARY_...'" (see
# scripts/web-libs-smoke/CMakeLists.txt). No library here needs -fexceptions.
export HATCHPOP_WEB_LDFLAGS='$OPT -sALLOW_MEMORY_GROWTH=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=\$autoResumeAudioContext,\$dynCall'
EOF
  if ! cmp -s "$tmp" "$env"; then
    mkdir -p "$PREFIX"
    mv "$tmp" "$env"
    chmod 644 "$env"
  else
    rm -f "$tmp"
  fi
}

# --- 5. Smoke test -------------------------------------------------------------

SMOKE_SRC="$ROOT/scripts/web-libs-smoke"

# Links the smoke program with em++ alone, as env.sh says; the log in $1/link.log.
smoke_link() {
  local s="$1"
  # shellcheck disable=SC1091,SC2086
  (. "$PREFIX/env.sh" &&
    em++ -std=c++20 $HATCHPOP_WEB_CFLAGS "$SMOKE_SRC/smoke.cpp" -o "$s/smoke.js" \
      $HATCHPOP_WEB_LIBS_LINK $HATCHPOP_WEB_LDFLAGS \
      --embed-file "$s/data@/data" --pre-js "$SMOKE_SRC/node-stand-ins.js") >"$s/link.log" 2>&1
}

# Builds it again through CMake's packages of the prefix, into $1/cmake.
smoke_cmake() {
  local s="$1"
  # shellcheck disable=SC1091,SC2086
  (. "$PREFIX/env.sh" &&
    emcmake cmake -S "$SMOKE_SRC" -B "$s/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      $HATCHPOP_WEB_CMAKE_ARGS -DSMOKE_DATA="$s/data" &&
    cmake --build "$s/cmake" -j "$JOBS") >"$s/cmake.log" 2>&1
}

# Runs $1/smoke.js under node; true when it printed OK.
smoke_run() {
  # (A failure's stack quotes the whole one-line smoke.js: cut it short.)
  (cd "$1" && node --no-experimental-fetch smoke.js 2>&1) | cut -c1-300 >"$1/run.log" || true
  grep -qx OK "$1/run.log"
}

# What the smoke test proves: these libraries, this environment, this program.
smoke_key() {
  cat "$STAMPS"/* "$PREFIX/env.sh" "$SMOKE_SRC"/* 2>/dev/null | sha256sum | cut -c1-16
}

smoke() {
  local s="$OUT/smoke" art font ogg key
  key="$(smoke_key)"
  if [[ $SMOKE == 1 && -f $s/passed && "$(cat "$s/passed")" == "$key" ]]; then
    log "smoke: passed already with these libraries (--smoke runs it again)"
    return
  fi
  rm -rf "$s"
  mkdir -p "$s/data"
  art="$ROOT/assets/art/bubble/0.svg"
  ogg="$ROOT/assets/audio/sfxPop.ogg"
  font=/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf
  [[ -f $art && -f $ogg && -f $font ]] || die "smoke: needs $art, $ogg and $font"
  cp "$art" "$s/data/picture.svg"
  cp "$ogg" "$s/data/sound.ogg"
  cp "$font" "$s/data/font.ttf"
  if ! smoke_link "$s"; then
    if [[ -n $EM_FROZEN_CACHE ]] && grep -q "FROZEN_CACHE is set" "$s/link.log"; then
      grep -m1 "FROZEN_CACHE is set" "$s/link.log" >&2
      log "emscripten's frozen cache lacks a variant the libraries need"
      unfreeze_emcache
      write_env
      key="$(smoke_key)"
    fi
    smoke_link "$s" || {
      tail -n 40 "$s/link.log" >&2
      die "smoke: compiling or linking failed (whole log: $s/link.log)"
    }
  fi
  if ! smoke_run "$s"; then
    sed 's/^/[web-libs]   /' "$s/run.log"
    die "smoke: the program did not print OK (above)"
  fi
  sed 's/^/[web-libs]   /' "$s/run.log"
  log "smoke: smoke.wasm $(stat -c %s "$s/smoke.wasm") bytes, smoke.js $(stat -c %s "$s/smoke.js") bytes"
  smoke_cmake "$s" || {
    tail -n 40 "$s/cmake.log" >&2
    die "smoke: the build through CMake's packages failed (whole log: $s/cmake.log)"
  }
  if ! smoke_run "$s/cmake"; then
    sed 's/^/[web-libs]   /' "$s/cmake/run.log"
    die "smoke: the program built through CMake's packages did not print OK (above)"
  fi
  log "smoke: built through CMake's packages too: OK"
  echo "$key" >"$s/passed"
}

# --- Main ----------------------------------------------------------------------

step "packages" install_packages
# (Whole, then its first line: emcc fails on a pipe closed early, as by head.)
EMCC_VERSION="$(emcc --version)"
EMCC_VERSION="${EMCC_VERSION%%$'\n'*}"
if [[ $WRITABLE_CACHE == 1 && ! -f $WRITABLE_CACHE_DIR/.copied ]]; then step "emscripten cache" unfreeze_emcache; fi
choose_emcache
step "sources" setup_sources
build_libraries
step "header-only libraries" copy_headers
copy_licences
write_env
if [[ $SMOKE != 0 ]]; then step "smoke test" smoke; fi

log "sizes:"
for a in "$PREFIX"/lib/*.a; do printf '[web-libs]   %-22s %10d bytes\n' "${a##*/}" "$(stat -c %s "$a")"; done
log "prefix: $PREFIX (source $PREFIX/env.sh in the game's web build)"
log "all done in $(since "$T_START") s"
