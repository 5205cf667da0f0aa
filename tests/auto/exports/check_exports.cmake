# SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
# SPDX-License-Identifier: BSD-3-Clause

# Checks the dynamic symbol table of LIBRARY both ways: every exported API name is there, and no
# symbol is there unless it belongs to the exported API; neither internal names of the library's
# namespace nor anything of another namespace (template instances of std:: or Qt types).

# Demangled names (or their start) that must be defined and exported.
set(required
    "vemo::utility::i18n::dateFormat(QLocale const&, vemo::utility::i18n::DateFormat::Type)"
    "vemo::utility::i18n::dateFormat(vemo::utility::i18n::DateFormat::Type)"
    "vemo::utility::i18n::timeFormat(QLocale const&, vemo::utility::i18n::DateFormat::Type)"
    "vemo::utility::i18n::timeFormat(vemo::utility::i18n::DateFormat::Type)"
    "vemo::utility::i18n::dateTimeFormat(QLocale const&, vemo::utility::i18n::DateFormat::Type)"
    "vemo::utility::i18n::dateTimeFormat(vemo::utility::i18n::DateFormat::Type)"
    "vemo::utility::i18n::toPercentageString(QLocale const&, double, int, int)"
    "vemo::utility::i18n::toPercentageString(double, int, int)"
    "vemo::utility::i18n::CustomDateFormatter::CustomDateFormatter(QString const&, QObject*)"
    "vemo::utility::i18n::CustomDateFormatter::~CustomDateFormatter()"
    "vemo::utility::i18n::CustomDateFormatter::skeleton() const"
    "vemo::utility::i18n::CustomDateFormatter::setSkeleton(QString const&)"
    "vemo::utility::i18n::CustomDateFormatter::setLocale(QLocale const&)"
    "vemo::utility::i18n::CustomDateFormatter::isValid() const"
    "vemo::utility::i18n::CustomDateFormatter::format(QDateTime const&) const"
    "vemo::utility::i18n::CustomDateFormatter::staticMetaObject"
    "vemo::utility::i18n::CustomDateFormatter::metaObject() const"
    "vemo::utility::i18n::RelativeDateFormatter::RelativeDateFormatter(vemo::utility::i18n::RelativeDateFormat::Type, QObject*)"
    "vemo::utility::i18n::RelativeDateFormatter::~RelativeDateFormatter()"
    "vemo::utility::i18n::RelativeDateFormatter::format(QDateTime const&) const"
    "vemo::utility::i18n::RelativeDateFormatter::nextChange(QDateTime const&) const"
    "vemo::utility::i18n::RelativeDateFormatter::setLocale(QLocale const&)"
    "vemo::utility::i18n::RelativeDateFormatter::locale() const"
    "vemo::utility::i18n::RelativeDateFormatter::anchorTime() const"
    "vemo::utility::i18n::RelativeDateFormatter::clockFormat() const"
    "vemo::utility::i18n::RelativeDateFormatter::setAnchorTime(QDateTime const&)"
    "vemo::utility::i18n::RelativeDateFormatter::applyCurrentTimeAsAnchor()"
    "vemo::utility::i18n::RelativeDateFormatter::applyUserRegionLocale()"
    "vemo::utility::i18n::RelativeDateFormatter::setClockFormat(vemo::utility::i18n::ClockFormat::Type)"
    "vemo::utility::i18n::RelativeDateFormatter::setClockFormat(int)"
    "vemo::utility::i18n::RelativeDateFormatter::changed()"
    "vemo::utility::i18n::RelativeDateFormatter::staticMetaObject"
    "vemo::utility::i18n::RelativeDateFormat::staticMetaObject"
    "vemo::utility::i18n::ClockFormat::staticMetaObject"
    "vemo::utility::i18n::DateFormat::staticMetaObject"
)

# Regular expressions for every exported symbol of the library's namespace.
set(allowed
    "^vemo::utility::i18n::(dateFormat|timeFormat|dateTimeFormat|toPercentageString)\\("
    "^(typeinfo for |typeinfo name for |vtable for )?vemo::utility::i18n::(DateFormat|ClockFormat|RelativeDateFormat|RelativeDateFormatter|CustomDateFormatter)(::| |$)"
)

# Internal names, listed to make the failure message plain; the allow-list already rejects them.
set(forbidden
    "Locale::toICU" "Locale::fallback" "getICULocale" "DatePattern::" "StandardPatterns::"
    "toUnicodeString" "toQString" "ClockPattern::" "ClockSetting" "TimeZoneSetting" "VoshManager"
    "RegionNotifier" "RelativeDate::" "ResourceAccessor" "ResourceFormatter" "DateOffsetRange"
    "RelativeDatePattern" "RelativeDateFormatterPrivate" "CustomDateFormatterPrivate"
)

execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
    OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(names)
foreach(line IN LISTS lines)
    # "<address> <type> <name>"
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
        list(APPEND names "${CMAKE_MATCH_1}")
    endif()
endforeach()

set(errors)
foreach(name IN LISTS required)
    set(found FALSE)
    foreach(symbol IN LISTS names)
        string(FIND "${symbol}" "${name}" position)
        if(position EQUAL 0)
            set(found TRUE)
        endif()
    endforeach()
    if(NOT found)
        list(APPEND errors "missing export: ${name}")
    endif()
endforeach()

foreach(symbol IN LISTS names)
    # The publish/subscribe stand-in of the service build is linked in statically and stays inside.
    if(symbol MATCHES "(^|[^A-Za-z0-9_])vosh(::|_)")
        list(APPEND errors "internal symbol exported: ${symbol}")
        continue()
    endif()
    if(NOT symbol MATCHES "^(typeinfo for |typeinfo name for |vtable for )?vemo::")
        list(APPEND errors "foreign symbol exported: ${symbol}")
        continue()
    endif()
    set(ok FALSE)
    foreach(pattern IN LISTS allowed)
        if(symbol MATCHES "${pattern}")
            set(ok TRUE)
        endif()
    endforeach()
    foreach(internal IN LISTS forbidden)
        string(FIND "${symbol}" "${internal}" position)
        if(NOT position EQUAL -1)
            set(ok FALSE)
        endif()
    endforeach()
    if(NOT ok)
        list(APPEND errors "internal symbol exported: ${symbol}")
    endif()
endforeach()

if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "exported symbols of ${LIBRARY}:\n  ${text}")
endif()
list(LENGTH names count)
message(STATUS "${count} exported symbols checked")
