// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

import QtQuick 2.0
import QtTest 1.0
import Vemo.I18n 1.0
import "expected.js" as Expected

TestCase {
    name: "CustomDateFormatter"

    readonly property date sample: new Date(2027, 5, 20, 21, 5)

    CustomDateFormatter {
        id: formatter
        skeleton: "yMMMEd"
    }

    SignalSpy { id: skeletonSpy; target: formatter; signalName: "skeletonChanged" }
    SignalSpy { id: localeSpy; target: formatter; signalName: "localeChanged" }

    function init() {
        formatter.skeleton = "yMMMEd"
        formatter.locale = ""
        skeletonSpy.clear()
        localeSpy.clear()
    }

    function test_locales_data() {
        return [
            {tag: "en_US", locale: "en_US"},
            {tag: "de-DE", locale: "de-DE", expectedLocale: "de_DE"},
            {tag: "fr_FR", locale: "fr_FR"},
            {tag: "ja_JP", locale: "ja_JP"},
        ]
    }

    function test_locales(data) {
        formatter.locale = data.locale
        var e = Expected.texts[data.expectedLocale || data.locale]
        compare(formatter.format(sample), e.fullDate)
        formatter.skeleton = "MMMd"
        compare(formatter.format(sample), e.monthDay)
    }

    // Without a name the formatter follows Qt's default locale, en_US here, also after a name
    // was set and taken away.
    function test_defaultLocale() {
        compare(formatter.format(sample), Expected.texts.en_US.fullDate)
        formatter.locale = "de_DE"
        formatter.locale = ""
        compare(formatter.format(sample), Expected.texts.en_US.fullDate)
        compare(formatter.skeleton, "yMMMEd")
    }

    function test_notifications() {
        formatter.skeleton = "MMMd"
        formatter.skeleton = "MMMd"
        compare(skeletonSpy.count, 1)
        formatter.locale = "ja_JP"
        formatter.locale = "ja_JP"
        compare(localeSpy.count, 1)
    }

    // A binding that reads the properties is evaluated again when they change.
    property string boundText: formatter.skeleton, formatter.locale, formatter.format(sample)

    function test_bindings() {
        compare(boundText, Expected.texts.en_US.fullDate)
        formatter.locale = "fr_FR"
        compare(boundText, Expected.texts.fr_FR.fullDate)
        formatter.skeleton = "MMMd"
        compare(boundText, Expected.texts.fr_FR.monthDay)
    }
}
