# The installed station and its Debian package (release builds only; `make
# package` runs cpack in the release build folder).
#
#   /usr/lib/shell-deskhost/shell-deskhost     the executable
#   /usr/lib/shell-deskhost/distribution.json  read from the executable's own folder
#   /usr/bin/shell-deskhost                    a link to it, as the desktop entry runs it
#   /usr/share/applications/{identifier}.desktop, icons, manual page, doc
#
# Nothing is installed under a user's folders and the package has no
# maintainer scripts: installing, upgrading and removing it never touch what
# stations keep per user (vault, salt, databases, proxy copies, web storage).
# The desktop database and icon cache are refreshed by the triggers of
# desktop-file-utils and the icon theme.

set(DESKHOST_PACKAGE_NAME shell-deskhost)
set(DESKHOST_EXECUTABLE_NAME shell-deskhost)
set(DESKHOST_IDENTIFIER com.brisko.shop.pdv)
set(DESKHOST_PRODUCT_NAME "TORVANIS PDV")
set(DESKHOST_VERSION "${PROJECT_VERSION}")
set(_package_src "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(_package_out "${CMAKE_CURRENT_BINARY_DIR}/packaging")
set(_libexec "lib/${DESKHOST_PACKAGE_NAME}")

find_program(DESKHOST_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(DESKHOST_GZIP gzip REQUIRED)

configure_file("${_package_src}/${DESKHOST_IDENTIFIER}.desktop.in" "${_package_out}/${DESKHOST_IDENTIFIER}.desktop" @ONLY)
configure_file("${_package_src}/shell-deskhost.1.in" "${_package_out}/shell-deskhost.1" @ONLY)
configure_file("${_package_src}/changelog.in" "${_package_out}/changelog" @ONLY)
file(CREATE_LINK "../${_libexec}/${DESKHOST_EXECUTABLE_NAME}" "${_package_out}/${DESKHOST_EXECUTABLE_NAME}" SYMBOLIC)

# Icons at the usual sizes, drawn from the one scalable source; man page and
# changelog compressed as Debian wants them (-n: no time stamp, reproducible).
set(DESKHOST_ICON_SIZES 16 24 32 48 64 128 256)
set(_generated)
foreach(size IN LISTS DESKHOST_ICON_SIZES)
  set(_png "${_package_out}/icons/${size}/${DESKHOST_IDENTIFIER}.png")
  add_custom_command(OUTPUT "${_png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_package_out}/icons/${size}"
    COMMAND "${DESKHOST_RSVG_CONVERT}" -w ${size} -h ${size} -o "${_png}" "${_package_src}/${DESKHOST_IDENTIFIER}.svg"
    DEPENDS "${_package_src}/${DESKHOST_IDENTIFIER}.svg" VERBATIM)
  list(APPEND _generated "${_png}")
  install(FILES "${_png}" DESTINATION "share/icons/hicolor/${size}x${size}/apps")
endforeach()
foreach(doc shell-deskhost.1 changelog)
  add_custom_command(OUTPUT "${_package_out}/${doc}.gz"
    COMMAND "${DESKHOST_GZIP}" -9nfk "${_package_out}/${doc}"
    DEPENDS "${_package_out}/${doc}" VERBATIM)
  list(APPEND _generated "${_package_out}/${doc}.gz")
endforeach()
add_custom_target(deskhost_package_files ALL DEPENDS ${_generated})

install(TARGETS shell-deskhost RUNTIME DESTINATION "${_libexec}")
install(FILES "${DESKHOST_DISTRIBUTION_JSON}" DESTINATION "${_libexec}" RENAME distribution.json)
install(FILES "${_package_out}/${DESKHOST_EXECUTABLE_NAME}" DESTINATION bin)
install(FILES "${_package_out}/${DESKHOST_IDENTIFIER}.desktop" DESTINATION share/applications)
install(FILES "${_package_src}/${DESKHOST_IDENTIFIER}.svg" DESTINATION share/icons/hicolor/scalable/apps)
install(FILES "${_package_out}/shell-deskhost.1.gz" DESTINATION share/man/man1)
install(FILES "${_package_src}/copyright" DESTINATION "share/doc/${DESKHOST_PACKAGE_NAME}")
# A native package (no Debian revision): its changelog is "changelog.gz".
install(FILES "${_package_out}/changelog.gz" DESTINATION "share/doc/${DESKHOST_PACKAGE_NAME}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${DESKHOST_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${DESKHOST_VERSION}")
set(CPACK_PACKAGE_CONTACT "Brisko Stations <stations@brisko.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${DESKHOST_PRODUCT_NAME} point-of-sale station")
set(CPACK_PACKAGE_DESCRIPTION "The desktop station of a shop's till: it pairs with the shop's back end,
builds its screens from the shop's micro-frontends and documents, and keeps
selling without a network.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the executable itself (dpkg-shlibdeps); the
# system's CA store is read at run time, so it is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/package")
include(CPack)
