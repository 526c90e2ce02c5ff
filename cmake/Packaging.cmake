# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build directory (or `cpack --config
# <build>/CPackConfig.cmake -B <dir>`). It holds exactly what `cmake --install`
# installs, under /usr; its Depends are computed from the binaries by
# dpkg-shlibdeps (package dpkg-dev), with the toolkit's translations added.
set(CPACK_PACKAGE_NAME sapidora)
set(CPACK_PACKAGE_VENDOR "The Sapidora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose a meal and see its nutritional balance")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Sapidora composes a meal from a catalogue of foods and shows the meal's\n"
  "energy in kJ or kcal and a triangle diagram of its carbohydrate, protein\n"
  "and fat shares. A meal balance window lists and prints the meal group by\n"
  "group, and a food editor maintains the catalogue, kept in food files.\n"
  "The interface speaks French, English and Spanish.\n"
  "\n"
  "The command sapidora-foods lists food files for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SAPIDORA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a library, so dpkg-shlibdeps cannot find it: the toolkit's own translations,
# which the program loads for the user's language (its stock dialogs, its messages).
# The computed library dependencies are added after it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "wx3.2-i18n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
