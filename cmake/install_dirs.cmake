# Where `cmake --install` and the Debian package put the programs and the
# printing module: the programs in bin/, the module in a folder of its own
# in the library folder, lib/<multiarch>/kanromo on a multiarch system such
# as Debian (lib/x86_64-linux-gnu/kanromo), else <libdir>/kanromo. The
# programs find the module from their own folder through the relative path
# KANROMO_PRINT_MODULE_DIR_FROM_BIN, so that an installed tree works
# wherever it is unpacked; in the build folder the module stays beside the
# programs.
include(GNUInstallDirs)

if(CMAKE_INSTALL_LIBDIR STREQUAL "lib" AND CMAKE_LIBRARY_ARCHITECTURE)
  set(KANROMO_PRINT_MODULE_INSTALL_DIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/kanromo")
else()
  set(KANROMO_PRINT_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/kanromo")
endif()
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE _kanromo_bin)
cmake_path(ABSOLUTE_PATH KANROMO_PRINT_MODULE_INSTALL_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE _kanromo_module)
file(RELATIVE_PATH KANROMO_PRINT_MODULE_DIR_FROM_BIN "${_kanromo_bin}" "${_kanromo_module}")
