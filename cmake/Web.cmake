# The web build: the libraries come from scripts/web-deps.sh (Debian's sources built for wasm),
# named here by their archives because emscripten's own ports would try to download.
if(NOT NEONHOCKEY_WEB_PREFIX OR NOT EXISTS ${NEONHOCKEY_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "NEONHOCKEY_WEB_PREFIX must name the output of scripts/web-deps.sh")
endif()
set(web ${NEONHOCKEY_WEB_PREFIX})
include_directories(SYSTEM ${web}/include)

function(web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${web}/lib/${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
web_library(SDL2::SDL2 libSDL2.a ${web}/include/SDL2)
web_library(web_freetype libfreetype.a ${web}/include/freetype2)
web_library(PkgConfig::HARFBUZZ libharfbuzz.a ${web}/include/harfbuzz)
set_property(TARGET PkgConfig::HARFBUZZ PROPERTY INTERFACE_LINK_LIBRARIES web_freetype)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${web}/include/SDL2)
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES
  PkgConfig::HARFBUZZ web_freetype SDL2::SDL2)
web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a ${web}/include/SDL2)
set_property(TARGET SDL2_mixer::SDL2_mixer PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
web_library(PkgConfig::FRIBIDI libfribidi.a ${web}/include/fribidi)
web_library(box2d::box2d libbox2d.a ${web}/include)
web_library(SQLite::SQLite3 libsqlite3.a ${web}/include)
web_library(PkgConfig::STB libstb.a ${web}/include/stb)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)

# Wasm takes clang's must-tail calls of coroutine symmetric transfer only with tail calls on;
# that rules out Asyncify, which the per-frame callback does not need anyway.
add_compile_options(-mtail-call)
# libc++ 13 has only <experimental/coroutine>, which clang 14 calls deprecated at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
