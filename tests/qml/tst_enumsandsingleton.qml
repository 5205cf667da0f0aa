// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

import QtQuick 2.0
import QtTest 1.0
import Vemo.I18n 1.0
import "expected.js" as Expected

TestCase {
    name: "EnumsAndSingleton"

    function test_enums() {
        compare(ClockFormat.SystemDefault, 1)
        compare(ClockFormat.LocaleDefault, 2)
        compare(ClockFormat.TwelveHour, 12)
        compare(ClockFormat.TwentyFourHour, 24)
        compare(RelativeDateFormat.TimeCritical, 1)
        compare(RelativeDateFormat.NonTimeCritical, 2)
        compare(DateFormat.Short, 1)
        compare(DateFormat.Medium, 2)
        compare(DateFormat.Long, 3)
        compare(DateFormat.Full, 4)
    }

    function test_patterns_data() {
        return [{tag: "en_US", locale: "en_US"}, {tag: "de_DE", locale: "de_DE"},
                {tag: "fr_FR", locale: "fr_FR"}, {tag: "ja_JP", locale: "ja_JP"}]
    }

    function test_patterns(data) {
        var e = Expected.texts[data.locale]
        compare(I18n.dateFormat(DateFormat.Short, data.locale), e.shortDate)
        compare(I18n.timeFormat(DateFormat.Medium, data.locale), e.mediumTime)
        compare(I18n.dateTimeFormat(DateFormat.Long, data.locale), e.longDateTime)
        compare(I18n.toPercentageString(0.256, 0, 0, data.locale), e.quarter)
        compare(I18n.toPercentageString(0.125, 1, 1, data.locale), e.eighthToOneDigit)
        compare(I18n.toPercentageString(0.1, 2, 0, data.locale), e.tenthToTwoDigits)
    }

    // The trailing arguments may be left out: no fraction digits, Qt's default locale (en_US).
    function test_defaults() {
        compare(I18n.dateFormat(DateFormat.Short), Expected.texts.en_US.shortDate)
        compare(I18n.timeFormat(DateFormat.Medium), Expected.texts.en_US.mediumTime)
        compare(I18n.dateTimeFormat(DateFormat.Long), Expected.texts.en_US.longDateTime)
        compare(I18n.toPercentageString(0.256), Expected.texts.en_US.quarter)
        compare(I18n.toPercentageString(0.125, 1, 1), Expected.texts.en_US.eighthToOneDigit)
        compare(I18n.toPercentageString(0.1, 2), Expected.texts.en_US.tenthToTwoDigits)
    }
}
