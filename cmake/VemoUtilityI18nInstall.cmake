# SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
# SPDX-License-Identifier: BSD-3-Clause

# Install rules: library, headers, CMake package and pkg-config file, under the flavour's names
# (VEMO_LIBRARY_NAME, VEMO_PACKAGE_NAME). Both flavours install the same headers, byte for byte.

set(VEMO_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${VEMO_PACKAGE_NAME})
if(BUILD_SHARED_LIBS)
    set(VEMO_STATIC_PACKAGE FALSE)
else()
    set(VEMO_STATIC_PACKAGE TRUE)
endif()

install(TARGETS vemoutilityi18n
    EXPORT ${VEMO_PACKAGE_NAME}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${VEMO_PUBLIC_HEADERS}
              ${VEMO_GENERATED_HEADER_DIR}/vemoutilityi18n_export.h
              ${VEMO_GENERATED_HEADER_DIR}/version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vemo/utility/i18n)

install(EXPORT ${VEMO_PACKAGE_NAME}Targets
    NAMESPACE Vemo::
    FILE ${VEMO_PACKAGE_NAME}Targets.cmake
    DESTINATION ${VEMO_CMAKE_INSTALL_DIR})

configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/VemoUtilityI18nConfig.cmake.in
    ${PROJECT_BINARY_DIR}/${VEMO_PACKAGE_NAME}Config.cmake
    INSTALL_DESTINATION ${VEMO_CMAKE_INSTALL_DIR})
# Before 1.0 every minor release may break the interface, so only the same minor version matches.
if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(VEMO_VERSION_COMPATIBILITY SameMinorVersion)
else()
    set(VEMO_VERSION_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/${VEMO_PACKAGE_NAME}ConfigVersion.cmake
    COMPATIBILITY ${VEMO_VERSION_COMPATIBILITY})
install(FILES ${PROJECT_BINARY_DIR}/${VEMO_PACKAGE_NAME}Config.cmake
              ${PROJECT_BINARY_DIR}/${VEMO_PACKAGE_NAME}ConfigVersion.cmake
    DESTINATION ${VEMO_CMAKE_INSTALL_DIR})

# The prefix is written relative to the .pc file, so the installed tree can be moved. ICU appears
# only for the static library, whose users link it; as a plain requirement, since a static-only
# install has nothing to link without it even when pkg-config runs without --static.
file(RELATIVE_PATH VEMO_PC_RELATIVE_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" VEMO_PC_RELATIVE_PREFIX "${VEMO_PC_RELATIVE_PREFIX}")
if(VEMO_STATIC_PACKAGE)
    set(VEMO_PC_ICU_REQUIRES ", icu-uc >= 72, icu-i18n >= 72")
    if(VEMO_DEVICE_SETTINGS STREQUAL "desktop")
        string(APPEND VEMO_PC_ICU_REQUIRES ", gio-2.0")
    endif()
    set(VEMO_PC_CFLAGS " -DVEMOUTILITYI18N_STATIC_DEFINE")
else()
    set(VEMO_PC_ICU_REQUIRES "")
    set(VEMO_PC_CFLAGS "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/vemoutilityi18n.pc.in
               ${PROJECT_BINARY_DIR}/${VEMO_LIBRARY_NAME}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${VEMO_LIBRARY_NAME}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
