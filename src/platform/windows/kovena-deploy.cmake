# Windows installation: the executable, everything of Qt it needs as windeployqt finds it (DLLs,
# plugins, QML modules, the web engine's process, the compiler's run time) and the picture toasts
# show beside the program's name. `cmake --install` lays it out; CPack's NSIS makes the installer.
# The libraries of other packages (Brotli, WOFF2, SQLite, OpenSSL, Snowball; MinGW's run time)
# come along from where the build found them; windeployqt adds Qt's below. CMake resolves them
# only in a native build.
if(CMAKE_CROSSCOMPILING)
  install(TARGETS kovena RUNTIME DESTINATION .)
else()
  # The bin folders of the prefixes the build searched (Qt, vcpkg's tree, KOVENA_DEPS), the
  # executable's own folder, then PATH.
  set(_search_path "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  foreach(_prefix IN LISTS CMAKE_PREFIX_PATH)
    if(_prefix)
      list(APPEND _search_path "${_prefix}/bin")
    endif()
  endforeach()
  file(TO_CMAKE_PATH "$ENV{PATH}" _path)
  list(APPEND _search_path ${_path})
  install(TARGETS kovena
    RUNTIME_DEPENDENCIES
      PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
      POST_EXCLUDE_REGEXES "^.*/[Ww][Ii][Nn][Dd][Oo][Ww][Ss]/.*$"
      DIRECTORIES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" ${_search_path}
    RUNTIME DESTINATION .)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/app/kovena-256.png DESTINATION . RENAME kovena.png)

if(TARGET Qt6::windeployqt)
  set(_windeployqt "$<TARGET_FILE:Qt6::windeployqt>")
else()
  find_program(KOVENA_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
  set(_windeployqt "${KOVENA_WINDEPLOYQT}")
endif()
# The QML is compiled into the executable, so windeployqt learns its imports (Qt Quick, Controls,
# Multimedia, Pdf, WebEngine, the graphical effects) from the sources.
set(_qml_args "")
foreach(_dir ui frame panel room progress knowledge src/web)
  string(APPEND _qml_args " --qmldir \"${PROJECT_SOURCE_DIR}/${_dir}\"")
endforeach()
install(CODE "
  execute_process(
    COMMAND \"${_windeployqt}\" ${_qml_args} --no-translations --compiler-runtime
            --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/kovena.exe\"
    COMMAND_ERROR_IS_FATAL ANY)
")
