# deskhost_embed_assets(<target> <web-dist>)
# Creates a static library holding every file of <web-dist>, brotli-compressed,
# with the path table the application origin serves from.
function(deskhost_embed_assets target dist)
  if(NOT EXISTS "${dist}/index.html")
    message(FATAL_ERROR "No shell build at ${dist}: build the web half first (make web)")
  endif()
  file(GLOB_RECURSE _web_files CONFIGURE_DEPENDS "${dist}/*")
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/embedded")
  add_custom_command(
    OUTPUT "${_out}/assets_table.cpp" "${_out}/assets_blob.S" "${_out}/assets.bin"
    COMMAND embed_assets "${dist}" "${_out}"
    DEPENDS embed_assets ${_web_files}
    COMMENT "Embedding the shell's web build"
    VERBATIM)
  add_library(${target} STATIC "${_out}/assets_table.cpp" "${_out}/assets_blob.S")
  set_source_files_properties("${_out}/assets_blob.S" PROPERTIES OBJECT_DEPENDS "${_out}/assets.bin")
  target_link_libraries(${target} PUBLIC deskhost_framework)
endfunction()
