import QtQuick
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Objectives

// The keypad, or in its place the calendar card while `showingCalendar`; while the keypad
// shows, the keyboard types the amount too and Enter reports `confirmed`.
Item {
    id: root
    property bool showingCalendar: false
    property string amountText
    property var dateParts: ({ year: 2026, month: 1, day: 1 })
    property color accent: Styling.defaultThemeColor
    property color textColor: Styling.foregroundColor
    signal amountEdited(string text)
    signal dayPicked(int year, int month, int day)
    signal confirmed()

    implicitHeight: showingCalendar ? card.height : pad.implicitHeight

    AmountKeyInput {
        objectName: "amountInput"
        anchors.fill: pad
        text: root.amountText
        active: !root.showingCalendar
        tint: root.accent
        onEdited: text => root.amountEdited(text)
        onAccepted: root.confirmed()
    }

    CustomNumberPad {
        id: pad
        objectName: "contributionPad"
        width: parent.width
        visible: !root.showingCalendar
        text: root.amountText
        onEdited: text => root.amountEdited(text)
    }

    Item {
        id: card
        objectName: "contributionCalendar"
        width: parent.width
        height: calendar.implicitHeight + 20
        visible: opacity > 0
        opacity: root.showingCalendar ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        GlassSurface {
            anchors.fill: parent
            glassType: "regular"
            shape: "rect"
            cornerRadius: 24
        }
        DeadlineCalendar {
            id: calendar
            x: 10
            y: 10
            width: parent.width - 20
            parts: root.dateParts
            accent: root.accent
            textColor: root.textColor
            onDayPicked: (year, month, day) => root.dayPicked(year, month, day)
        }
    }
}
