import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Recurring

// The search and filter row: the filter button, then a glass search field bound to the
// screen's search text. Every copy of the row shares that text and the filters.
Item {
    id: root
    objectName: "recurringSearchRow"
    property RecurringTransactionsViewModel viewModel: null
    // The screen's search focus: the frame binds it here and hears searchFocusEdited.
    property bool searchFocused: false
    signal searchFocusEdited(bool focused)

    implicitHeight: 44
    implicitWidth: 358

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        RecurringFilterMenu {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            viewModel: root.viewModel
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 44

            GlassSurface {
                anchors.fill: parent
                glassType: "regular"
                shape: "rect"
                cornerRadius: 22
            }

            RowLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                AppIconView {
                    Layout.alignment: Qt.AlignVCenter
                    opacity: 0.6
                    icon: "magnifyingglass"
                    defaultIcon: "magnifyingglass"
                    symbolSize: 16
                    color: Styling.foregroundColor
                }
                TextField {
                    id: field
                    objectName: "recurringSearchField"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    placeholderText: LocalizationManager.loc("Buscar movimiento")
                    placeholderTextColor: Styling.colorWithOpacity(Styling.foregroundColor, 0.45)
                    text: root.viewModel ? root.viewModel.searchText : ""
                    color: Styling.foregroundColor
                    font.pixelSize: 17
                    inputMethodHints: Qt.ImhNoPredictiveText
                    background: null
                    padding: 0
                    onTextEdited: if (root.viewModel) root.viewModel.searchText = text
                    onActiveFocusChanged: {
                        // The focus passing to another copy (the expanded section's sticky header
                        // takes it) stays in the search: reporting it lost would take it back.
                        if (!activeFocus && Window.activeFocusItem !== null && Window.activeFocusItem.objectName === objectName)
                            return
                        if (activeFocus !== root.searchFocused)
                            root.searchFocusEdited(activeFocus)
                    }
                }
                AppIconView {
                    objectName: "recurringSearchClear"
                    Layout.alignment: Qt.AlignVCenter
                    visible: field.text.length > 0
                    opacity: 0.6
                    icon: "xmark.circle.fill"
                    defaultIcon: "xmark.circle.fill"
                    symbolSize: 16
                    color: Styling.foregroundColor
                    // Empties the text; a field with the keyboard keeps it.
                    TapHandler { onTapped: root.viewModel.searchText = "" }
                }
            }
        }
    }

    // The field holds the keyboard focus exactly while the screen says so; of the copies, the
    // shown one takes it.
    function applyFocus() {
        if (searchFocused && !field.activeFocus && visible)
            field.forceActiveFocus()
        else if (!searchFocused && field.activeFocus)
            field.focus = false
    }
    // Followed on a later turn of the event loop, once the change that called for it has been
    // delivered: a tap that expands the section is still handing the focus to its own field.
    Timer {
        id: applyLater
        interval: 0
        onTriggered: root.applyFocus()
    }
    onSearchFocusedChanged: applyLater.restart()
    onVisibleChanged: applyLater.restart()
    Component.onCompleted: applyFocus()
}
