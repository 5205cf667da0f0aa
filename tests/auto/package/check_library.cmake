# SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
# SPDX-License-Identifier: BSD-3-Clause

# Checks the dynamic section of LIBRARY: its SONAME is SONAME, it needs Qt QT_MAJOR's core library
# and no other Qt major's, so that the two flavours never meet in one process.

execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE section RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${READELF} failed on ${LIBRARY}")
endif()

set(errors)
if(NOT section MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]*)\\]")
    list(APPEND errors "no SONAME")
elseif(NOT CMAKE_MATCH_1 STREQUAL SONAME)
    list(APPEND errors "SONAME ${CMAKE_MATCH_1}, expected ${SONAME}")
endif()

string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[libQt[0-9]+Core\\.so[^]\n]*\\]" qt_needed "${section}")
set(own FALSE)
foreach(entry IN LISTS qt_needed)
    if(entry MATCHES "\\[libQt${QT_MAJOR}Core\\.so")
        set(own TRUE)
    else()
        list(APPEND errors "links another Qt major: ${entry}")
    endif()
endforeach()
if(NOT own)
    list(APPEND errors "does not link libQt${QT_MAJOR}Core")
endif()

if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
message(STATUS "${LIBRARY}: SONAME ${SONAME}, Qt ${QT_MAJOR} only")
