# Turns the numbered lists in src/catalog (lines of "NUMBER name") into headers of typed constants, so that a
# misspelt name does not compile. A header is rewritten only when it changes.

set(CORVALETH_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Writes catalog/<list>.h with `line` once for each entry, and adds the entries to `catalog_names`.
function(catalog_header list member line)
  set(source ${PROJECT_SOURCE_DIR}/src/catalog/${list}.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REGEX MATCHALL "\n[0-9]+ +[A-Za-z_0-9]+" entries "\n${text}")

  set(body "")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "([0-9]+) +(.+)" entry "${entry}")
    set(number ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(catalog_names MATCHES "catalog.${member}.add\\(${number},")
      message(FATAL_ERROR "${source}: ${name} takes number ${number}, which is taken")
    endif()
    string(CONFIGURE "${line}\n" declaration @ONLY)
    string(APPEND body "${declaration}")
    string(APPEND catalog_names "catalog.${member}.add(${number}, \"${name}\");\n")
  endforeach()

  file(CONFIGURE OUTPUT ${CORVALETH_GENERATED_DIR}/catalog/${list}.h @ONLY CONTENT
       "// Made by the build from src/catalog/${list}.txt.\n#pragma once\n\n#include \"runtime/ids.h\"\n\nnamespace corvaleth {\n\n${body}\n}\n")
  set(catalog_names "${catalog_names}" PARENT_SCOPE)
endfunction()

set(catalog_names "")
catalog_header(objects types [[
class @name@;
namespace type { inline constexpr TypeId @name@{@number@}; }
template <> struct TypeOf<@name@> { static constexpr TypeId value{@number@}; };]])
catalog_header(rooms rooms "inline constexpr RoomId @name@{@number@};")
catalog_header(sounds sounds "inline constexpr SoundId @name@{@number@};")

file(GLOB sprite_lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src/catalog
     ${PROJECT_SOURCE_DIR}/src/catalog/sprites/*.txt)
foreach(sprite_list IN LISTS sprite_lists)
  cmake_path(REMOVE_EXTENSION sprite_list)
  catalog_header(${sprite_list} sprites "inline constexpr SpriteId @name@{@number@};")
endforeach()

file(CONFIGURE OUTPUT ${CORVALETH_GENERATED_DIR}/catalog/names.inc @ONLY CONTENT "${catalog_names}")
