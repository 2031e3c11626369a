# The Android build (NDK, from android/app/jni): the same libraries as the desktop build, built
# here from the Debian source trees that android/fetch-sources.sh unpacks into android/deps.
# Untested on these machines (no Android SDK or NDK here); see android/README.md.
set(deps ${PROJECT_SOURCE_DIR}/android/deps)
if(NOT EXISTS ${deps}/.complete)
  message(FATAL_ERROR "run android/fetch-sources.sh first: ${deps} is missing")
endif()
function(dep_dir var name)
  file(GLOB found LIST_DIRECTORIES true ${deps}/${name}-[0-9]*)
  list(GET found 0 dir)
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# SDL2 as libSDL2.so with its Java glue (SDL's activity loads it by that name).
dep_dir(sdl libsdl2)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${sdl} ${CMAKE_BINARY_DIR}/deps/sdl2 EXCLUDE_FROM_ALL)

# FreeType, HarfBuzz (its unity source) and SDL_ttf shaped by it, as on the web.
dep_dir(freetype freetype)
foreach(off ZLIB PNG BZIP2 BROTLI HARFBUZZ)
  set(FT_DISABLE_${off} ON CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${freetype} ${CMAKE_BINARY_DIR}/deps/freetype EXCLUDE_FROM_ALL)
dep_dir(hb harfbuzz)
add_library(android_harfbuzz STATIC ${hb}/src/harfbuzz.cc)
target_compile_definitions(android_harfbuzz PRIVATE HAVE_FREETYPE=1)
target_include_directories(android_harfbuzz SYSTEM PUBLIC ${hb}/src)
target_link_libraries(android_harfbuzz PUBLIC freetype)
add_library(PkgConfig::HARFBUZZ ALIAS android_harfbuzz)
dep_dir(ttf libsdl2-ttf)
add_library(android_sdl2_ttf STATIC ${ttf}/SDL_ttf.c)
target_compile_definitions(android_sdl2_ttf PRIVATE TTF_USE_HARFBUZZ=1)
target_include_directories(android_sdl2_ttf SYSTEM PUBLIC ${ttf})
target_link_libraries(android_sdl2_ttf PUBLIC SDL2::SDL2 android_harfbuzz freetype)
add_library(SDL2_ttf::SDL2_ttf ALIAS android_sdl2_ttf)

# SDL2_mixer with raw chunks only: the game synthesises its own sound.
dep_dir(mixer libsdl2-mixer)
foreach(off SAMPLES CMD FLAC MOD MP3 MIDI OPUS VORBIS)
  set(SDL2MIXER_${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_DEPS_SHARED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
add_subdirectory(${mixer} ${CMAKE_BINARY_DIR}/deps/mixer EXCLUDE_FROM_ALL)

# FriBidi: its generated tables and config headers come from a host build in fetch-sources.sh.
dep_dir(fribidi fribidi)
file(GLOB fribidi_sources ${fribidi}/lib/*.c)
add_library(android_fribidi STATIC ${fribidi_sources})
target_compile_definitions(android_fribidi PRIVATE HAVE_CONFIG_H FRIBIDI_LIB_STATIC)
target_include_directories(android_fribidi SYSTEM PUBLIC ${fribidi}/lib ${fribidi})
add_library(PkgConfig::FRIBIDI ALIAS android_fribidi)

# Box2D 2.4.
dep_dir(box2d box2d)
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory(${box2d} ${CMAKE_BINARY_DIR}/deps/box2d EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

# SQLite from the amalgamation fetch-sources.sh generated; the game is its only user.
add_library(android_sqlite3 STATIC ${deps}/sqlite3/sqlite3.c)
target_compile_definitions(android_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION)
target_include_directories(android_sqlite3 SYSTEM PUBLIC ${deps}/sqlite3)
add_library(SQLite::SQLite3 ALIAS android_sqlite3)

# Header-only libraries, and stb with its implementations compiled once.
dep_dir(json nlohmann-json3)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json}/single_include)
dep_dir(tweeny libtweeny)
dep_dir(stb libstb)
include_directories(SYSTEM ${tweeny}/include)
file(WRITE ${CMAKE_BINARY_DIR}/stb.c "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n")
add_library(android_stb STATIC ${CMAKE_BINARY_DIR}/stb.c)
target_include_directories(android_stb SYSTEM PUBLIC ${stb})
add_library(PkgConfig::STB ALIAS android_stb)
