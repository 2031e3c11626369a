# The page: neonhockey.js/.wasm, the data package (data/ with the fonts, mounted at /data) and
# the shell files of web/, all in ${PROJECT_BINARY_DIR}/site.
set(site ${PROJECT_BINARY_DIR}/site)
set(web_files index.html manifest.webmanifest sw.js icon.svg)
set_target_properties(neonhockey PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
add_dependencies(neonhockey neonhockey_data)
target_link_options(neonhockey PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # SDL's audio and main loop call these; read from a file, as a "$" would not survive the shell
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
  -lidbfs.js
  --pre-js ${PROJECT_SOURCE_DIR}/web/prefs.js
  --preload-file ${PROJECT_BINARY_DIR}/data@/data)
set_property(TARGET neonhockey APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/prefs.js)
set(copies "")
foreach(file ${web_files})
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${site}/${file})
endforeach()
add_custom_target(neonhockey_site ALL ${copies} DEPENDS neonhockey VERBATIM)
