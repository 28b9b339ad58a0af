# The libraries of the web build: Debian's sources built with emcc into one
# prefix by scripts/web-libs.sh. They take the names the desktop build finds
# with find_package, so the game's own CMake lists read the same.
set(HATCHPOP_WEB_LIBS "${CMAKE_SOURCE_DIR}/build-web/libs" CACHE PATH
    "The prefix of the libraries built for the web")
if(NOT EXISTS "${HATCHPOP_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${HATCHPOP_WEB_LIBS}: run scripts/web-libs.sh")
endif()

# clang 14 takes the coroutines of libc++ 13 from std::experimental and says
# so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(hatchpop_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_paths "")
  foreach(lib ${ARGN})
    list(APPEND _paths "${HATCHPOP_WEB_LIBS}/lib/${lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HATCHPOP_WEB_LIBS}/include;${HATCHPOP_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${_paths}")
endfunction()

hatchpop_web_library(SDL2::SDL2 libSDL2.a)
hatchpop_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
hatchpop_web_library(SDL2_image::SDL2_image libSDL2_image.a)
hatchpop_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a)
hatchpop_web_library(box2d::box2d libbox2d.a)
hatchpop_web_library(simdjson::simdjson libsimdjson.a)
hatchpop_web_library(SQLite::SQLite3 libsqlite3.a)
# Header-only, copied into the prefix from Debian's packages.
hatchpop_web_library(nlohmann_json::nlohmann_json)
hatchpop_web_library(CLI11::CLI11)
hatchpop_web_library(Threads::Threads)
set(TWEENY_INCLUDE_DIR "${HATCHPOP_WEB_LIBS}/include")
