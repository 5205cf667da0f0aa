// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

import QtQuick 2.0
import QtTest 1.0
import Vemo.I18n 1.0
import "expected.js" as Expected

TestCase {
    name: "RelativeDateFormatter"

    // Sunday, 20 June 2027, 10:00.
    readonly property date anchor: new Date(2027, 5, 20, 10, 0)

    RelativeDateFormatter {
        id: formatter
        anchorTime: anchor
    }

    SignalSpy { id: changedSpy; target: formatter; signalName: "changed" }
    SignalSpy { id: localeSpy; target: formatter; signalName: "localeChanged" }
    SignalSpy { id: typeSpy; target: formatter; signalName: "typeChanged" }
    SignalSpy { id: anchorSpy; target: formatter; signalName: "anchorTimeChanged" }
    SignalSpy { id: clockSpy; target: formatter; signalName: "clockFormatChanged" }

    Component {
        id: fresh
        RelativeDateFormatter {}
    }

    function init() {
        formatter.type = RelativeDateFormat.TimeCritical
        formatter.locale = ""
        formatter.anchorTime = anchor
        formatter.clockFormat = ClockFormat.SystemDefault
        changedSpy.clear()
        localeSpy.clear()
        typeSpy.clear()
        anchorSpy.clear()
        clockSpy.clear()
    }

    function test_rows_data() {
        var rows = []
        var locales = ["en_US", "de_DE", "fr_FR", "ja_JP"]
        for (var i = 0; i < locales.length; ++i) {
            var l = locales[i]
            var e = Expected.texts[l]
            rows.push({tag: l + " minutes ago", locale: l, date: new Date(2027, 5, 20, 9, 55), expected: e.fiveMinutesAgo})
            rows.push({tag: l + " hours ahead", locale: l, date: new Date(2027, 5, 20, 13, 30), expected: e.inThreeHours})
            rows.push({tag: l + " tomorrow", locale: l, date: new Date(2027, 5, 21, 21, 30), expected: e.tomorrowEvening})
            rows.push({tag: l + " weekday", locale: l, date: new Date(2027, 5, 23, 21, 30), expected: e.wednesdayEvening})
            rows.push({tag: l + " month and day", locale: l, date: new Date(2027, 5, 28, 8, 0), expected: e.june28})
            rows.push({tag: l + " another year", locale: l, date: new Date(2028, 0, 5, 8, 0), expected: e.january2028})
        }
        return rows
    }

    function test_rows(data) {
        formatter.locale = data.locale
        compare(formatter.format(data.date), data.expected)
    }

    function test_defaults() {
        var f = createTemporaryObject(fresh, this)
        compare(f.type, RelativeDateFormat.TimeCritical)
        compare(f.clockFormat, ClockFormat.SystemDefault)
        compare(f.locale, "")
        // The anchor is the moment of construction.
        verify(Math.abs(f.anchorTime.getTime() - Date.now()) < 60000)
    }

    // An empty name is Qt's default locale (en_US here); both spellings of a name are read alike.
    function test_localeNames() {
        compare(formatter.format(new Date(2027, 5, 20, 9, 55)), Expected.texts.en_US.fiveMinutesAgo)
        formatter.locale = "de-DE"
        compare(formatter.format(new Date(2027, 5, 20, 9, 55)), Expected.texts.de_DE.fiveMinutesAgo)
        formatter.locale = "de_DE"
        compare(localeSpy.count, 2)
        compare(changedSpy.count, 1)
    }

    function test_nonTimeCritical() {
        formatter.type = RelativeDateFormat.NonTimeCritical
        formatter.locale = "fr_FR"
        compare(formatter.format(new Date(2027, 5, 20, 8, 0)), Expected.texts.fr_FR.today)
        compare(formatter.format(new Date(2027, 5, 21, 21, 30)), Expected.texts.fr_FR.tomorrow)
        compare(formatter.format(new Date(2027, 5, 23, 21, 30)), Expected.texts.fr_FR.wednesday)
    }

    function test_clockFormat() {
        formatter.locale = "de_DE"
        formatter.clockFormat = ClockFormat.TwentyFourHour
        compare(formatter.clockFormat, ClockFormat.TwentyFourHour)
        compare(formatter.format(new Date(2027, 5, 21, 21, 30)), Expected.texts.de_DE.tomorrowEvening24)
        formatter.clockFormat = ClockFormat.TwentyFourHour
        compare(clockSpy.count, 1)
        compare(changedSpy.count, 2)
    }

    // The type starts no new formatter from scratch: locale, anchor and clock stay.
    function test_typeKeepsSettings() {
        formatter.locale = "ja_JP"
        formatter.clockFormat = ClockFormat.TwentyFourHour
        changedSpy.clear()
        formatter.type = RelativeDateFormat.NonTimeCritical
        compare(typeSpy.count, 1)
        compare(changedSpy.count, 1)
        compare(formatter.locale, "ja_JP")
        compare(formatter.anchorTime, anchor)
        compare(formatter.clockFormat, ClockFormat.TwentyFourHour)
        compare(formatter.format(new Date(2027, 5, 21, 21, 30)), Expected.texts.ja_JP.tomorrow)
        formatter.type = RelativeDateFormat.TimeCritical
        compare(formatter.format(new Date(2027, 5, 21, 21, 30)), Expected.texts.ja_JP.tomorrowEvening24)
    }

    function test_changedOncePerChange() {
        formatter.anchorTime = new Date(2027, 5, 20, 11, 0)
        compare(changedSpy.count, 1)
        compare(anchorSpy.count, 1)
        formatter.anchorTime = new Date(2027, 5, 20, 11, 0)
        compare(changedSpy.count, 1)
        compare(anchorSpy.count, 1)
        compare(formatter.format(new Date(2027, 5, 20, 10, 55)), Expected.texts.en_US.fiveMinutesAgo)
    }

    // A binding that reads the settings is evaluated again when they change.
    property date shown: new Date(2027, 5, 20, 9, 55)
    property string boundText: formatter.locale, formatter.format(shown)

    function test_bindings() {
        compare(boundText, Expected.texts.en_US.fiveMinutesAgo)
        formatter.locale = "fr_FR"
        compare(boundText, Expected.texts.fr_FR.fiveMinutesAgo)
        shown = new Date(2027, 5, 28, 8, 0)
        compare(boundText, Expected.texts.fr_FR.june28)
    }
}
