# The libraries that we use, all from the system's packages (tools/setup.sh lists them).

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_image REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(vorbisfile REQUIRED IMPORTED_TARGET vorbisfile)

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(MBEDCRYPTO mbedcrypto REQUIRED)
find_library(SIMPLEINI simpleini REQUIRED)

set(CORVALETH_COMMON_HEADERS
    <algorithm> <array> <bitset> <cmath> <cstdint> <deque> <functional> <map> <memory> <numbers> <optional>
    <set> <span> <stdexcept> <string> <string_view> <unordered_map> <variant> <vector> <fmt/core.h>)
