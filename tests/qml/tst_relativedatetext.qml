// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

import QtQuick 2.0
import QtTest 1.0
import Vemo.I18n 1.0
import "expected.js" as Expected

// Live texts read the real clock: every date-time here is placed relative to Date.now(), and
// waits are bounded.
TestCase {
    name: "RelativeDateText"

    Component {
        id: liveText
        RelativeDateText {}
    }

    Component {
        id: label
        Text {
            property alias when: live.dateTime
            property alias lang: live.locale
            text: live.text
            RelativeDateText { id: live }
        }
    }

    function minutesAgo(minutes) {
        return new Date(Date.now() - minutes * 60000)
    }

    // 58.5 seconds ago reads "now"; 1.5 seconds later the minute is full and the text changes by
    // itself, once.
    function test_changesByItself() {
        var text = createTemporaryObject(liveText, this, {dateTime: new Date(Date.now() - 58500)})
        var spy = createTemporaryObject(signalSpy, this, {target: text, signalName: "textChanged"})
        compare(text.text, Expected.texts.en_US.now)
        tryCompare(text, "text", Expected.texts.en_US.oneMinuteAgo, 5000)
        compare(spy.count, 1)
    }

    function test_settings() {
        var text = createTemporaryObject(liveText, this, {dateTime: minutesAgo(5.5), locale: "de_DE"})
        compare(text.text, Expected.texts.de_DE.fiveMinutesAgo)
        compare(text.type, RelativeDateFormat.TimeCritical)
        compare(text.clockFormat, ClockFormat.SystemDefault)
        var spy = createTemporaryObject(signalSpy, this, {target: text, signalName: "textChanged"})
        text.locale = "ja_JP"
        compare(text.text, Expected.texts.ja_JP.fiveMinutesAgo)
        text.type = RelativeDateFormat.NonTimeCritical
        compare(text.locale, "ja_JP")
        compare(spy.count, 2)
        text.clockFormat = ClockFormat.TwentyFourHour
        compare(text.clockFormat, ClockFormat.TwentyFourHour)
        text.dateTime = new Date(NaN)
        compare(text.text, "")
    }

    // A binding on the text follows it when the date-time or the locale changes.
    function test_bindings() {
        var item = createTemporaryObject(label, this, {when: minutesAgo(5.5)})
        compare(item.text, Expected.texts.en_US.fiveMinutesAgo)
        item.lang = "fr_FR"
        compare(item.text, Expected.texts.fr_FR.fiveMinutesAgo)
        item.when = minutesAgo(1.5)
        compare(item.text, Expected.texts.fr_FR.oneMinuteAgo)
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
