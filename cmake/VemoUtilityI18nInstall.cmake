# Install rules: library, headers, CMake package and pkg-config file.

set(VEMO_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VemoUtilityI18n)

install(TARGETS vemoutilityi18n
    EXPORT VemoUtilityI18nTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(FILES ${VEMO_PUBLIC_HEADERS}
              ${VEMO_GENERATED_HEADER_DIR}/vemoutilityi18n_export.h
              ${VEMO_GENERATED_HEADER_DIR}/version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vemo/utility/i18n)

install(EXPORT VemoUtilityI18nTargets
    NAMESPACE Vemo::
    FILE VemoUtilityI18nTargets.cmake
    DESTINATION ${VEMO_CMAKE_INSTALL_DIR})

configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/VemoUtilityI18nConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VemoUtilityI18nConfig.cmake
    INSTALL_DESTINATION ${VEMO_CMAKE_INSTALL_DIR})
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/VemoUtilityI18nConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VemoUtilityI18nConfig.cmake
              ${PROJECT_BINARY_DIR}/VemoUtilityI18nConfigVersion.cmake
    DESTINATION ${VEMO_CMAKE_INSTALL_DIR})

# The prefix is written relative to the .pc file, so the installed tree can be moved.
file(RELATIVE_PATH VEMO_PC_RELATIVE_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" VEMO_PC_RELATIVE_PREFIX "${VEMO_PC_RELATIVE_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vemoutilityi18n.pc.in
               ${PROJECT_BINARY_DIR}/vemoutilityi18n.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vemoutilityi18n.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
