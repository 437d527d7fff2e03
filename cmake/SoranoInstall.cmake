# What an installed Sorano consists of, under the GNUInstallDirs places, and the Debian package
# built from the same rules (cpack -G DEB).
set(sorano_assets ${PROJECT_SOURCE_DIR}/assets)

# The menu entry, the AppStream description and the icon (SVG, and PNGs for desktops that
# want them), all under the program's desktop id.
install(FILES ${sorano_assets}/example.sorano.Sorano.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${sorano_assets}/example.sorano.Sorano.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${sorano_assets}/icons/sorano.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
    install(FILES ${sorano_assets}/icons/hicolor/${size}x${size}/apps/sorano.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Documents compressed as Debian installs them: gzip -9n, without the name and time that the
# gzip header otherwise carries (CMake's own archiver writes a time there whatever MTIME says),
# so that the same sources give the same bytes. Made with the program, since installing does not
# build.
find_program(SORANO_GZIP gzip REQUIRED)
set(sorano_gzipped)
foreach(doc ${PROJECT_SOURCE_DIR}/docs/sorano.1 ${sorano_assets}/debian/changelog)
    get_filename_component(name ${doc} NAME)
    set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${CMAKE_COMMAND} -E copy ${doc} ${CMAKE_CURRENT_BINARY_DIR}/${name}
        COMMAND ${SORANO_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/${name}
        DEPENDS ${doc} VERBATIM)
    list(APPEND sorano_gzipped ${gzipped})
endforeach()
add_custom_target(sorano_docs ALL DEPENDS ${sorano_gzipped})
add_dependencies(sorano sorano_docs)

# The manual page of the command line.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/sorano.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The help and the example settings: beside the program in the build tree (as a portable copy
# keeps them), in the data folder when installed; the program looks in both.
foreach(file Sorano.hlp Sorano.ini.example)
    configure_file(${sorano_assets}/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file} COPYONLY)
    install(FILES ${sorano_assets}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorano)
endforeach()
# The package's documents as Debian keeps them: the copyright, and the changelog compressed.
install(FILES ${sorano_assets}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorano)

# The Debian package. Library dependencies come from dpkg-shlibdeps; what the program needs
# without linking it is named here: the Japanese fonts it draws with and Qt's X11 and Wayland
# platform plugins.
set(CPACK_PACKAGE_NAME sorano)
set(CPACK_PACKAGE_VENDOR "The Sorano developers")
set(CPACK_PACKAGE_CONTACT "The Sorano developers <sorano@sorano.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "month-calendar wallpapers from built-in pictures")
set(CPACK_PACKAGE_DESCRIPTION
    "Sorano lays a month calendar over one of its built-in pictures and makes\n\
the result the desktop wallpaper. Sundays and the national holidays of Japan\n\
show in the holiday colour, Saturdays in their own; the font, colours,\n\
position and size of the calendar can be chosen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://sorano.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
