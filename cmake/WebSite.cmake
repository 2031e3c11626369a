# The page: neonhockey.js/.wasm, the data package (data/ with the fonts, mounted at /data) and
# the shell files of web/, all in ${PROJECT_BINARY_DIR}/site.
set(site ${PROJECT_BINARY_DIR}/site)
set(web_files index.html manifest.webmanifest sw.js icon.svg)
set_target_properties(neonhockey PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})

# The data package: data/ as the desktop build has it, the fonts cut down to the scripts the game
# can be translated into (Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Georgian and common
# symbols), which halves the download. A language outside these ranges needs its range added.
option(NEONHOCKEY_WEB_SUBSET_FONTS "Subset the web build's fonts with fonttools' pyftsubset" ON)
find_program(PYFTSUBSET pyftsubset)
set(web_data ${PROJECT_BINARY_DIR}/web-data)
set(web_font_ranges "U+0000-024F,U+0250-02FF,U+0300-036F,U+0370-03FF,U+0400-052F,U+0530-058F,\
U+0590-05FF,U+0600-06FF,U+0750-077F,U+08A0-08FF,U+10A0-10FF,U+1E00-1FFF,U+2000-206F,U+20A0-20CF,\
U+2100-218F,U+2190-21FF,U+2200-22FF,U+2300-23FF,U+2460-24FF,U+2500-26FF,U+2700-27BF,U+FB00-FDFF,\
U+FE70-FEFF,U+FFFD")
set(data_steps COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_data}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/data ${web_data})
# The game's screens draw in DejaVuSans only; the Noto faces (the engine's second family, used
# by its tests) would be a quarter of the download, so the page goes without them.
file(GLOB web_fonts ${PROJECT_BINARY_DIR}/data/fonts/*.ttf)
foreach(font ${web_fonts})
  get_filename_component(font_name ${font} NAME)
  if(font_name MATCHES "^NotoSans")
    list(APPEND data_steps COMMAND ${CMAKE_COMMAND} -E rm -f ${web_data}/fonts/${font_name})
  endif()
endforeach()
list(FILTER web_fonts EXCLUDE REGEX "/NotoSans[^/]*$")
if(NEONHOCKEY_WEB_SUBSET_FONTS AND PYFTSUBSET)
  foreach(font ${web_fonts})
    get_filename_component(font_name ${font} NAME)
    list(APPEND data_steps COMMAND ${PYFTSUBSET} ${font} --unicodes=${web_font_ranges}
      --layout-features=* --output-file=${web_data}/fonts/${font_name})
  endforeach()
elseif(NEONHOCKEY_WEB_SUBSET_FONTS)
  message(WARNING "pyftsubset (Debian's fonttools) not found: the fonts go out whole")
endif()
add_custom_target(neonhockey_web_data ${data_steps}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_data}/.stamp DEPENDS neonhockey_data VERBATIM)
add_dependencies(neonhockey neonhockey_web_data)
target_link_options(neonhockey PRIVATE
  -Os  # binaryen optimises the linked wasm for size: the download is the budget that binds
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's audio and main loop call these; read from a file, as a "$" would not survive the shell
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
  -lidbfs.js
  --pre-js ${PROJECT_SOURCE_DIR}/web/prefs.js
  --preload-file ${web_data}@/data)
set_property(TARGET neonhockey APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/prefs.js
  ${web_data}/.stamp)
set(copies "")
foreach(file ${web_files})
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${site}/${file})
endforeach()
add_custom_target(neonhockey_site ALL ${copies} DEPENDS neonhockey VERBATIM)

# The browser test (ctest -L web, run by make test-web): headless Chromium plays the page as a
# phone. Registered only where Chromium and node are; the screenshots land in web-shots/.
find_program(NEONHOCKEY_CHROMIUM NAMES chromium chromium-browser)
find_program(NEONHOCKEY_NODE node)
if(NEONHOCKEY_CHROMIUM AND NEONHOCKEY_NODE)
  enable_testing()
  add_test(NAME web_browser COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-test.sh ${site}
    ${PROJECT_BINARY_DIR}/web-shots)
  set_tests_properties(web_browser PROPERTIES LABELS web TIMEOUT 600
    ENVIRONMENT "CHROMIUM=${NEONHOCKEY_CHROMIUM}")
else()
  message(STATUS "no chromium or node: the browser test is not registered")
endif()
