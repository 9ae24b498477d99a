# qalamor_host_executable(name assets_dir settings_file)
# One host executable: the shared code plus its own asset table and settings.
function(qalamor_host_executable name assets_dir settings_file)
  set(gen "${CMAKE_CURRENT_BINARY_DIR}/generated/${name}")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${assets_dir}/*")
  add_custom_command(
    OUTPUT "${gen}/asset_table.cpp"
    COMMAND qalamor_embed_assets "${assets_dir}" "${gen}/asset_table.cpp"
    DEPENDS qalamor_embed_assets ${asset_files}
    COMMENT "embedding ${assets_dir} into ${name}"
    VERBATIM)

  # Settings become a compiled-in text; make_config() checks it at start-up.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${settings_file}")
  file(READ "${settings_file}" QALAMOR_SETTINGS_TEXT)
  string(FIND "${QALAMOR_SETTINGS_TEXT}" ")QSETTINGS\"" _bad)
  if(NOT _bad EQUAL -1)
    message(FATAL_ERROR "${settings_file} cannot be embedded")
  endif()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}" QALAMOR_OS)
  set(QALAMOR_ARCH "${CMAKE_SYSTEM_PROCESSOR}")
  if(QALAMOR_ARCH STREQUAL "AMD64" OR QALAMOR_ARCH STREQUAL "amd64")
    set(QALAMOR_ARCH "x86_64")
  endif()
  configure_file("${PROJECT_SOURCE_DIR}/cmake/embedded_settings.cpp.in" "${gen}/embedded_settings.cpp" @ONLY)

  add_executable(${name} "${PROJECT_SOURCE_DIR}/src/app/main.cpp" "${gen}/asset_table.cpp" "${gen}/embedded_settings.cpp")
  target_link_libraries(${name} PRIVATE qalamor_app qalamor_platform)
  target_compile_definitions(${name} PRIVATE $<$<CONFIG:Debug>:QALAMOR_DEBUG_BUILD=1>)
  set_source_files_properties("${gen}/asset_table.cpp" PROPERTIES COMPILE_OPTIONS "-O0;-g0")
endfunction()
