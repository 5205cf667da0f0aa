# SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
# SPDX-License-Identifier: BSD-3-Clause

# Asks VERSION_FILE, as find_package() does, whether the package of VERSION satisfies requested
# versions around it. Before 1.0 every minor release may break the interface, so only the same
# major and minor version, at or below VERSION, is compatible; from 1.0 on, the same major version.

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" matched "${VERSION}")
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_3})
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${minor} + 1")
math(EXPR next_patch "${patch} + 1")

# request|expected compatibility
set(cases
    "${major}.${minor}|TRUE"
    "${major}.${minor}.${patch}|TRUE"
    "${major}.${minor}.${next_patch}|FALSE"
    "${next_major}.0|FALSE"
    "${major}.${next_minor}|FALSE")
if(major EQUAL 0)
    list(APPEND cases
        "${major}.${minor}...<${major}.${next_minor}|TRUE"
        "${major}.${minor}...${major}.${next_minor}|FALSE"
        "${major}.${minor}...<${next_major}.0|FALSE")
    if(minor GREATER 0)
        math(EXPR previous_minor "${minor} - 1")
        list(APPEND cases "0.${previous_minor}|FALSE")
    endif()
else()
    list(APPEND cases "${major}.${minor}...<${next_major}.0|TRUE")
    if(minor GREATER 0)
        list(APPEND cases "${major}.0|TRUE")
    endif()
endif()

# Sets <prefix> and <prefix>_MAJOR, _MINOR, _PATCH as find_package() does (missing parts are 0).
macro(split_version prefix version)
    set(${prefix} "${version}")
    string(REPLACE "." ";" parts "${version}.0.0")
    list(GET parts 0 ${prefix}_MAJOR)
    list(GET parts 1 ${prefix}_MINOR)
    list(GET parts 2 ${prefix}_PATCH)
endmacro()

set(errors)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 request)
    list(GET fields 1 expected)
    # The variables find_package() sets before it reads a version file.
    foreach(variable IN ITEMS PACKAGE_FIND_VERSION PACKAGE_FIND_VERSION_RANGE
                              PACKAGE_FIND_VERSION_MIN PACKAGE_FIND_VERSION_MAX
                              PACKAGE_FIND_VERSION_RANGE_MAX PACKAGE_VERSION_COMPATIBLE
                              PACKAGE_VERSION_EXACT PACKAGE_VERSION_UNSUITABLE)
        unset(${variable})
    endforeach()
    if(request MATCHES "^(.*)\\.\\.\\.(<?)(.*)$")
        set(PACKAGE_FIND_VERSION_RANGE "${request}")
        if(CMAKE_MATCH_2)
            set(PACKAGE_FIND_VERSION_RANGE_MAX EXCLUDE)
        else()
            set(PACKAGE_FIND_VERSION_RANGE_MAX INCLUDE)
        endif()
        set(upper "${CMAKE_MATCH_3}")
        split_version(PACKAGE_FIND_VERSION "${CMAKE_MATCH_1}")
        split_version(PACKAGE_FIND_VERSION_MIN "${CMAKE_MATCH_1}")
        split_version(PACKAGE_FIND_VERSION_MAX "${upper}")
    else()
        split_version(PACKAGE_FIND_VERSION "${request}")
    endif()
    include("${VERSION_FILE}")
    if(NOT PACKAGE_VERSION_COMPATIBLE)
        set(PACKAGE_VERSION_COMPATIBLE FALSE)
    endif()
    if(PACKAGE_VERSION_UNSUITABLE OR NOT PACKAGE_VERSION_COMPATIBLE STREQUAL expected)
        list(APPEND errors "version ${VERSION} for request ${request}: compatible ${PACKAGE_VERSION_COMPATIBLE}, expected ${expected}")
    endif()
endforeach()

if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "package version file ${VERSION_FILE}:\n  ${text}")
endif()
list(LENGTH cases count)
message(STATUS "${count} version requests checked")
