# The Debian package (tools/package.sh runs cpack): what `cmake --install` puts under /usr,
# with the dependencies that dpkg-shlibdeps finds for the libraries the program links.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brisolt, Tarnewik")
set(CPACK_PACKAGE_CONTACT "Tarnewik <tarnewik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "four-component measurement data in a rotatable tetrahedron and on its faces")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Qt writes TIFF through a plugin that nothing links: without it the program offers no TIFF.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
# Debian shows the long description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane is a desktop program for geoscientists. It reads tab-separated
measurement files (sample number, four component values with decimal comma,
colour index 0-15), lists them, draws every sample inside a rotatable regular
tetrahedron and on its four faces as triangle diagrams, and lets the user
recolour samples and save the file again. Its windows speak German.

The command line lists and converts measurement files and draws the diagrams
into PNG, PICT or SVG pictures without a display.")

include(CPack)
