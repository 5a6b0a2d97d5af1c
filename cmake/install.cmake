# Installing the game as an app (cmake --install, DESTDIR honoured) and its Debian package
# (cpack -G DEB). Where things go, under any prefix:
#   bin/tinytill                                   the game
#   share/tinytill/                                its data (the executable finds it from bin/)
#   share/applications/<id>.desktop                the menu entry
#   share/metainfo/<id>.metainfo.xml               what software centres show
#   share/icons/hicolor/{64..512}/apps/<id>.png, scalable/apps/<id>.svg
include(GNUInstallDirs)

# One reverse-DNS id names the menu entry, the metainfo, the icon and the Flatpak.
set(TINYTILL_APP_ID "io.github.tinytill.tinytill")
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/packaging)

# The build's own executable may read the source tree's data; an installed one (anywhere else)
# reads only the data installed beside it.
target_compile_definitions(tt_engine PRIVATE TINYTILL_BUILD_DIR="$<TARGET_FILE_DIR:tinytill>")

install(TARGETS tinytill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The translators' sources stay behind: the game reads the catalogues the build makes of them.
install(DIRECTORY ${TINYTILL_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tinytill
        PATTERN "*.po" EXCLUDE PATTERN "*.pot" EXCLUDE)
# What the build makes for the data folder (the language catalogues, the voice banks), when it
# made any; the tests' own tables (.tsv) are not the game's.
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tinytill
        OPTIONAL PATTERN "*.tsv" EXCLUDE)
# The banks' manifests (how each clip was made, about 0.9 MB for the seven) are the build's
# record for whoever replaces a clip; the game reads only the banks and their indexes.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/voice DESTINATION ${CMAKE_INSTALL_DATADIR}/tinytill
        OPTIONAL PATTERN "*.manifest.json" EXCLUDE)

configure_file(${packaging}/linux/tinytill.desktop.in ${staged}/${TINYTILL_APP_ID}.desktop @ONLY)
configure_file(${packaging}/linux/tinytill.metainfo.xml.in
               ${staged}/${TINYTILL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${staged}/${TINYTILL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${staged}/${TINYTILL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once, as SVG; the bitmap sizes are made from it with librsvg.
set(icon_svg ${packaging}/icons/tinytill.svg)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icons}/scalable/apps RENAME ${TINYTILL_APP_ID}.svg)
find_program(TINYTILL_RSVG_CONVERT rsvg-convert)
if(TINYTILL_RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 64 128 256 512)
    set(png ${staged}/icons/${size}/${TINYTILL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}
      COMMAND ${TINYTILL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
      DEPENDS ${icon_svg} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps)
  endforeach()
  add_custom_target(tinytill_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: only the scalable icon is installed")
endif()

# The Debian package: what the binary links comes from dpkg-shlibdeps; the fonts the game draws
# with are looked up at run time (fontconfig), so they are named here.
set(CPACK_PACKAGE_NAME tinytill)
set(CPACK_PACKAGE_VENDOR "The Tiny Till makers")
set(CPACK_PACKAGE_CONTACT "Tiny Till makers <games@tinytill.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Till and shop game for young children")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A game for children of four to eight: key the prices into the till, bag the items,\n"
    "take the money and hand over the receipt; or pick a customer's items off the shelves.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tinytill.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
# Opened only when the game goes online (the privacy text) and for links a grown-up follows; the
# Noto fonts draw Hindi, Arabic and Chinese (without them those letters show as boxes).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, xdg-utils, fonts-noto-core, fonts-noto-cjk")
include(CPack)
