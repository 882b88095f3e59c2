# Shared by ./play, ./test and .ci/run: installs the packages that are missing, and builds.
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building the game takes.
build_packages=(
  g++ cmake ninja-build pkg-config ccache mold
  libsdl2-dev libsdl2-image-dev libvorbis-dev libfreetype-dev zlib1g-dev
  libasio-dev libcli11-dev libfmt-dev libmbedtls-dev libsimpleini-dev libutfcpp-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xfonts-efont-unicode abcmidi fluidsynth timgm6mb-soundfont sox libsox-fmt-base
)
# What testing it takes besides.
test_packages=(clang-format xvfb xauth xdotool)

install_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "This is no Debian system. The build needs its equivalents of: $*" >&2
    return
  fi

  local package missing=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status} ' "$package" 2>/dev/null) =~ (^| )installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}" >&2
  local as_root=(env DEBIAN_FRONTEND=noninteractive)
  if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "There is no sudo: install them as root, then try again." >&2; return 1; }
    as_root=(sudo "${as_root[@]}")
  fi
  # One unreachable source need not stop us: the installation says so if it matters.
  "${as_root[@]}" apt-get update >&2 || true
  "${as_root[@]}" apt-get install --yes --no-install-recommends "${missing[@]}" >&2
}

# One job to a core, but no more than the memory holds: a compiler may take a gigabyte.
job_count() {
  local cores gigabytes
  cores=$(nproc)
  gigabytes=$(awk '/^MemTotal/ { print int($2 / 1048576) }' /proc/meminfo)
  echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$((gigabytes < 1 ? 1 : gigabytes < cores ? gigabytes : cores))}"
}

# build FOLDER TARGET [CMAKE OPTION...]
build() {
  local folder=$root/$1 target=$2
  shift 2
  if [[ ! -f $folder/build.ninja || $# -gt 0 ]]; then
    cmake -S "$root" -B "$folder" -G Ninja "$@" >&2
  fi
  cmake --build "$folder" --target "$target" --parallel "$(job_count)" >&2
}

# run_tests FOLDER [CTEST OPTION...]
run_tests() {
  ctest --test-dir "$root/$1" --parallel "$(job_count)" --output-on-failure --no-tests=error "${@:2}"
}
