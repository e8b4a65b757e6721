# cmake -DBUILD_DIR=<build> -DSTAGE=<empty folder> -P checkinstall.cmake
# Installs the build into a staging prefix as a package would and checks that the executable, the
# desktop entry and the icon in every hicolor size land where desktops look for them.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}/usr
  RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()

set(_expected
  usr/bin/kovena
  usr/share/applications/ru.kovena.desktop.desktop)
foreach(_size 16 24 32 48 64 128 256)
  list(APPEND _expected usr/share/icons/hicolor/${_size}x${_size}/apps/ru.kovena.desktop.png)
endforeach()
file(GLOB_RECURSE _installed RELATIVE ${STAGE} ${STAGE}/*)
list(SORT _installed)
list(SORT _expected)
if(NOT _installed STREQUAL _expected)
  message(FATAL_ERROR "installed:\n  ${_installed}\nexpected:\n  ${_expected}")
endif()

# Each icon is a PNG of the size its folder names (the size sits in the IHDR chunk).
foreach(_size 16 24 32 48 64 128 256)
  file(READ ${STAGE}/usr/share/icons/hicolor/${_size}x${_size}/apps/ru.kovena.desktop.png _head LIMIT 24 HEX)
  string(SUBSTRING "${_head}" 32 8 _width)
  math(EXPR _width "0x${_width}")
  if(NOT _head MATCHES "^89504e47" OR NOT _width EQUAL _size)
    message(FATAL_ERROR "icon ${_size}x${_size} is not a ${_size} px PNG (width ${_width})")
  endif()
endforeach()

# The desktop entry starts the installed program by name and shows the installed icon.
file(STRINGS ${STAGE}/usr/share/applications/ru.kovena.desktop.desktop _entry)
foreach(_line "Type=Application" "Exec=kovena" "Icon=ru.kovena.desktop" "Terminal=false")
  if(NOT _line IN_LIST _entry)
    message(FATAL_ERROR "desktop entry lacks ${_line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${STAGE})
message(STATUS "install layout: ${_installed}")
