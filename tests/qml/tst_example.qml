// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

import QtQuick 2.0
import QtTest 1.0
import "expected.js" as Expected

// The example loads without registration code of its own and shows live times in the locale
// chosen.
TestCase {
    name: "Example"
    when: windowShown

    Loader {
        id: loader
        source: "messages.qml"
    }

    function texts(item) {
        var found = item.text !== undefined ? [item.text] : []
        for (var i = 0; i < item.children.length; ++i)
            found = found.concat(texts(item.children[i]))
        return found
    }

    function test_liveTimes() {
        compare(loader.status, Loader.Ready)
        tryVerify(function() { return texts(loader.item).indexOf(Expected.texts.en_US.now) >= 0 })
        loader.item.localeIndex = 1
        tryVerify(function() { return texts(loader.item).indexOf(Expected.texts.de_DE.now) >= 0 })
    }
}
