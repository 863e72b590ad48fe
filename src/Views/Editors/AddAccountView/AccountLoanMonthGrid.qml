import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// qmllint disable unqualified
// (Delegates reach the root id through their context.)

// The first payment's day: a month of days with the month's title and arrows.
ColumnLayout {
    id: root
    property var viewModel: null
    readonly property var vm: viewModel
    property color accountColor: "#34C759"
    property int shownYear: vm ? vm.loanStartDay.year : 2001
    property int shownMonth: vm ? vm.loanStartDay.month : 1

    function step(months) {
        const index = root.shownYear * 12 + (root.shownMonth - 1) + months
        root.shownYear = Math.floor(index / 12)
        root.shownMonth = index % 12 + 1
    }

    RowLayout {
        Layout.fillWidth: true
        Label {
            objectName: "loanMonthTitle"
            Layout.fillWidth: true
            text: root.vm ? root.vm.monthTitle(root.shownYear, root.shownMonth) : ""
            font.bold: true
        }
        ToolButton {
            text: "‹"
            onClicked: root.step(-1)
        }
        ToolButton {
            text: "›"
            onClicked: root.step(1)
        }
    }
    DayOfWeekRow {
        Layout.fillWidth: true
    }
    MonthGrid {
        id: grid
        objectName: "loanMonthGrid"
        Layout.fillWidth: true
        Layout.fillHeight: true
        year: root.shownYear
        month: root.shownMonth - 1
        delegate: Label {
            id: dayLabel
            required property var model
            readonly property bool picked: root.vm !== null && model.year === root.vm.loanStartDay.year
                && model.month + 1 === root.vm.loanStartDay.month && model.day === root.vm.loanStartDay.day
            text: model.day
            opacity: model.month === grid.month ? 1 : 0.3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: picked ? "white" : palette.text
            background: Rectangle {
                visible: dayLabel.picked
                radius: height / 2
                color: root.accountColor
            }
        }
        onClicked: date => root.vm.pickLoanStartDay(date.getFullYear(), date.getMonth() + 1, date.getDate())
    }
}
