# What `cmake --install` puts beside the programs (their own rules are in
# programs/*/CMakeLists.txt: bin/ and the printing module's folder) and the
# Debian package that `scripts/package` builds from this tree with CPack:
#   share/kanromo/examples/          the example data files
#   share/kanromo/kanromo.html       the web edition, when the build makes it
#   share/man/man1/                  kanromo(1), kanromo-gui(1) (Japanese)
#   share/applications/, share/icons/hicolor/, share/mime/packages/
#                                    menu entry, icon and data file type
#   share/doc/kanromo/               copyright and changelog

set(KANROMO_PACKAGING_SOURCE "${PROJECT_SOURCE_DIR}/packaging")
set(KANROMO_PACKAGING_BINARY "${PROJECT_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${KANROMO_PACKAGING_BINARY}")

# The example data files (CP932, CR LF, as the programs read them).
file(GLOB KANROMO_EXAMPLES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/examples/*.DAT")
install(FILES ${KANROMO_EXAMPLES} DESTINATION "${CMAKE_INSTALL_DATADIR}/kanromo/examples")

# The web edition's page: the output of the target kanromo_web when this
# build has one, or a kanromo.html built elsewhere and named here.
set(KANROMO_WEB_HTML "" CACHE FILEPATH "kanromo.html of the web edition to install under share/kanromo")
if(TARGET kanromo_web)
  install(FILES "$<TARGET_FILE_DIR:kanromo_web>/kanromo.html" DESTINATION "${CMAKE_INSTALL_DATADIR}/kanromo")
elseif(KANROMO_WEB_HTML)
  if(NOT EXISTS "${KANROMO_WEB_HTML}")
    message(FATAL_ERROR "KANROMO_WEB_HTML names no file: ${KANROMO_WEB_HTML}")
  endif()
  install(FILES "${KANROMO_WEB_HTML}" RENAME kanromo.html DESTINATION "${CMAKE_INSTALL_DATADIR}/kanromo")
endif()

# Files compressed as Debian keeps them: gzip -9, without name or time, so
# that the same sources make the same bytes.
function(kanromo_gzip source output)
  add_custom_command(OUTPUT "${output}"
    COMMAND gzip -9nc "${source}" > "${output}"
    DEPENDS "${source}"
    VERBATIM)
endfunction()

# A manual page: the version and the installed folders filled in, and a
# break point (\:) after each Japanese comma, full stop and closing bracket,
# where groff may then end a line (it breaks lines only at spaces).
function(kanromo_manual_page name)
  set(page "${KANROMO_PACKAGING_BINARY}/${name}")
  configure_file("${KANROMO_PACKAGING_SOURCE}/${name}.in" "${page}.filled" @ONLY)
  file(READ "${page}.filled" text)
  foreach(mark "、" "。" "」" "）")
    string(REPLACE "${mark}" "${mark}\\:" text "${text}")
  endforeach()
  file(CONFIGURE OUTPUT "${page}" CONTENT "${text}" @ONLY)
  kanromo_gzip("${page}" "${page}.gz")
  list(APPEND KANROMO_PACKAGING_OUTPUTS "${page}.gz")
  set(KANROMO_PACKAGING_OUTPUTS "${KANROMO_PACKAGING_OUTPUTS}" PARENT_SCOPE)
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endfunction()

set(KANROMO_PACKAGING_OUTPUTS "")
kanromo_manual_page(kanromo.1)

kanromo_gzip("${KANROMO_PACKAGING_SOURCE}/changelog" "${KANROMO_PACKAGING_BINARY}/changelog.gz")
list(APPEND KANROMO_PACKAGING_OUTPUTS "${KANROMO_PACKAGING_BINARY}/changelog.gz")
install(FILES "${KANROMO_PACKAGING_SOURCE}/copyright" "${KANROMO_PACKAGING_BINARY}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The desktop program's menu entry, its icon (drawn by the program's own
# drawing code at each size of the icon theme) and the data file type that
# the entry opens.
if(TARGET kanromo-gui)
  kanromo_manual_page(kanromo-gui.1)

  add_executable(kanromo_icon_png "${KANROMO_PACKAGING_SOURCE}/icon_png.cpp")
  target_link_libraries(kanromo_icon_png PRIVATE kanromo_desktop)
  set_target_properties(kanromo_icon_png PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KANROMO_PACKAGING_BINARY}")
  set(icon_arguments "")
  set(icon_files "")
  foreach(size 16 22 24 32 48 64 128 256)
    set(folder "${KANROMO_PACKAGING_BINARY}/icons/${size}x${size}")
    file(MAKE_DIRECTORY "${folder}")
    list(APPEND icon_arguments ${size} "${folder}/kanromo.png")
    list(APPEND icon_files "${folder}/kanromo.png")
    install(FILES "${folder}/kanromo.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND kanromo_icon_png ${icon_arguments}
    DEPENDS kanromo_icon_png
    COMMENT "Drawing the program's icon for the icon theme"
    VERBATIM)
  list(APPEND KANROMO_PACKAGING_OUTPUTS ${icon_files})

  install(FILES "${KANROMO_PACKAGING_SOURCE}/kanromo.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${KANROMO_PACKAGING_SOURCE}/kanromo-mime.xml" RENAME kanromo.xml
    DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
endif()

# The generated files are part of the ordinary build, so that an install
# right after it finds them.
add_custom_target(kanromo_packaging_files ALL DEPENDS ${KANROMO_PACKAGING_OUTPUTS})

# The Debian package (cpack -G DEB; scripts/package). One package, kanromo:
# both programs, the printing module and the data above. The libraries it
# needs are found by dpkg-shlibdeps; the IPA fonts, which the desktop
# program and the printed reports show the text in, are named here.
set(KANROMO_PACKAGE_MAINTAINER "kanromo maintainers <maintainers@users.noreply.c-seed-e57caf3f.example>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanromo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the kanromo developers")
set(CPACK_PACKAGE_CONTACT "${KANROMO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KANROMO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CPACK_PACKAGING_INSTALL_PREFIX}/${KANROMO_PRINT_MODULE_INSTALL_DIR}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(TARGET kanromo-gui)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho, fonts-ipafont-gothic")
endif()
# The first line is the synopsis; the rest the long description, in
# English and in Japanese.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "hydraulic design of irrigation pipe networks
kanromo computes a pressurised irrigation pipe network for its design.
The network and the design conditions are described in one data file;
the program computes the demand of every node per case, distributes the
flows, balances the closed loops (Hardy-Cross with Hazen-Williams),
optionally designs the diameters, computes heads and pressures with
booster pumps and reducing valves, and writes fixed-layout Japanese
reports to a text file, the printer or a PDF file.

This package holds the command-line program kanromo, the desktop program
kanromo-gui (Qt 6), the printing module and example data files.

kanromo はかんがい用水の加圧管路網の設計のための水理計算を行います。
管路網と設計条件を一つのデータファイルに記述すると、ケースごとに
各節点の需要量を求めて流量を配分し、閉じた管網の流量をハーディ・
クロス法 (ヘーゼン・ウィリアムス公式) で補正し、必要なら口径を
設計し、加圧ポンプと減圧弁を含めて動水位と水圧を計算して、日本語の
固定書式の帳票をテキストファイル、プリンタまたは PDF に出力します。

コマンドライン版 kanromo、デスクトップ版 kanromo-gui (Qt 6)、
印刷モジュールと例のデータファイルを含みます。")
include(CPack)
