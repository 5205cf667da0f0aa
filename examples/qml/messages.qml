// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// A list of messages whose times stay current by themselves: each "sent" text is a
// RelativeDateText, and all of them wake together only when one of their texts changes.
// Click the list to send a message now; click the locale to switch languages.

import QtQuick 2.0
import Vemo.I18n 1.0

Rectangle {
    id: root
    width: 480
    height: 360
    color: "white"

    readonly property var locales: ["", "de_DE", "fr_FR", "ja_JP"]
    property int localeIndex: 0
    readonly property string locale: locales[localeIndex]
    readonly property date opened: new Date()

    function minutesBefore(date, minutes) {
        return new Date(date.getTime() - minutes * 60000)
    }

    ListModel {
        id: messages
        ListElement { sender: "Ada"; body: "Lunch at noon?"; minutesAgo: 0.5 }
        ListElement { sender: "Grace"; body: "The build is green."; minutesAgo: 4 }
        ListElement { sender: "Alan"; body: "See you tomorrow."; minutesAgo: 130 }
        ListElement { sender: "Ada"; body: "Happy birthday!"; minutesAgo: 1500 }
        ListElement { sender: "Grace"; body: "Tickets are booked."; minutesAgo: 4000 }
        ListElement { sender: "Alan"; body: "Photos from the trip."; minutesAgo: 12000 }
    }

    Text {
        id: localeLabel
        x: 12
        y: 8
        text: "Locale: " + (root.locale === "" ? "Qt's default" : root.locale) + " (click to change)"
        color: "steelblue"
        MouseArea {
            anchors.fill: parent
            onClicked: root.localeIndex = (root.localeIndex + 1) % root.locales.length
        }
    }

    ListView {
        anchors.fill: parent
        anchors.topMargin: 36
        model: messages
        delegate: Item {
            width: ListView.view.width
            height: 48
            RelativeDateText {
                id: sent
                dateTime: root.minutesBefore(root.opened, minutesAgo)
                locale: root.locale
            }
            Text {
                x: 12
                y: 4
                text: "<b>" + sender + "</b>  " + body
            }
            Text {
                x: 12
                y: 24
                text: sent.text
                color: "gray"
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: messages.insert(0, {sender: "You", body: "Sent from the example.",
                                           minutesAgo: (root.opened.getTime() - Date.now()) / 60000})
        }
    }
}
