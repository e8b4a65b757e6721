# Packages made with CPack from what `cmake --install` lays out: on Windows an NSIS installer
# (`cpack -G NSIS`), on Linux a Debian package and a tarball (`cpack -G DEB`, `cpack -G TGZ`).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME "Kovena")
set(CPACK_PACKAGE_VENDOR "kovena")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Тренажёр продаж: диалоги с виртуальным клиентом, разборы и база знаний")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kovena")
set(CPACK_PACKAGE_EXECUTABLES "kovena" "Kovena")

if(WIN32)
  set(CPACK_GENERATOR NSIS)
  set(CPACK_PACKAGE_FILE_NAME "Kovena-${PROJECT_VERSION}-win64")
  set(CPACK_NSIS_PACKAGE_NAME "Kovena")
  set(CPACK_NSIS_DISPLAY_NAME "Kovena")
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/app/kovena.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/app/kovena.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME "kovena.exe")
  # The executable lies at the top of the installation, not in bin\.
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
  set(CPACK_NSIS_MUI_FINISHPAGE_RUN "kovena.exe")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # The program registers its name for toasts at every start; the uninstaller takes it away.
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey HKCU \"Software\\Classes\\AppUserModelId\\ru.kovena.desktop\"")
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME "kovena")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "kovena")
  set(CPACK_DEBIAN_PACKAGE_SECTION "education")
  # Libraries from the executable's links; the QML modules and plugins it loads at run time by name,
  # with those Qt's own QML loads (the folder list of the file dialog Qt Quick builds where the
  # desktop offers none). scripts/package-check proves the list in a clean root.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, qml6-module-qtquick, qml6-module-qtquick-window, \
qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, \
qml6-module-qtqml-workerscript, qml6-module-qtquick-shapes, qml6-module-qtquick-pdf, \
qml6-module-qtmultimedia, qml6-module-qtwebengine, \
qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qml6-module-qtqml, qml6-module-qtqml-models, \
gstreamer1.0-libav, gstreamer1.0-plugins-good, gstreamer1.0-plugins-base, qt6-translations-l10n")
  # The desktop's own file chooser where it has one (GNOME's through GTK, any through the portal),
  # and the colour emoji of the room's badges.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-xdgdesktopportal-platformtheme, fonts-noto-color-emoji")
endif()
include(CPack)
