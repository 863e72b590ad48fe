pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// The list's header row: type filter menu, title and search button; in search mode the
// search capsule and "Cancelar". It only reports what the user chose.
Item {
    id: root
    property string selectedFilter: ""
    // { text, value, checked } per menu choice (MovementListModel.filterChoices).
    property var filterChoices: []
    property string searchText: ""
    property bool isSearchActive: false
    property bool isSearchFocused: false
    property string appThemeColor: Styling.themeColorHex
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : Styling.primaryTextColor
    readonly property color accentColor: Styling.themeAccent(appThemeColor, dark)

    signal filterChosen(string value)
    signal titleTapped()
    signal searchStarted()
    signal searchTextEdited(string text)
    signal searchCleared()
    signal searchCancelled()
    signal searchFocusChanged(bool focused)

    // A short page: less room above and below the row.
    property bool compact: false
    implicitHeight: row.implicitHeight + (compact ? 2 + 4 : 16 + 8)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: root.compact ? 2 : 16
        spacing: 8

        // Normal mode.
        Item {
            objectName: "filterButton"
            visible: !root.isSearchActive
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Image {
                anchors.centerIn: parent
                width: 24
                height: 24
                source: Styling.symbolSource(root.selectedFilter === "" ? "line.3.horizontal.decrease.circle"
                                                                        : "line.3.horizontal.decrease.circle.fill",
                                             root.selectedFilter === "" ? root.primaryColor : root.accentColor)
                sourceSize.width: 48
                sourceSize.height: 48
            }
            TapHandler { onTapped: filterMenu.popup() }
            AppMenu {
                id: filterMenu
                objectName: "filterMenu"
                AppMenuEntries {
                    menu: filterMenu
                    model: root.filterChoices
                    AppMenuItem {
                        required property var modelData
                        text: modelData.text
                        checkable: true
                        checked: modelData.checked
                        palette.text: root.dark ? "white" : "black"
                        onTriggered: {
                            if (modelData.value !== root.selectedFilter)
                                root.filterChosen(modelData.value)
                        }
                    }
                }
            }
        }
        Item { visible: !root.isSearchActive; Layout.fillWidth: true }
        Text {
            objectName: "listTitle"
            visible: !root.isSearchActive
            text: LocalizationManager.loc("Movimientos")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
            color: root.primaryColor
            TapHandler { onTapped: root.titleTapped() }
        }
        Item { visible: !root.isSearchActive; Layout.fillWidth: true }
        Item {
            objectName: "searchButton"
            visible: !root.isSearchActive
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Image {
                anchors.centerIn: parent
                width: 22
                height: 22
                source: Styling.symbolSource("magnifyingglass", root.primaryColor)
                sourceSize.width: 44
                sourceSize.height: 44
            }
            TapHandler { onTapped: root.searchStarted() }
        }

        // Search mode.
        Rectangle {
            objectName: "searchCapsule"
            visible: root.isSearchActive
            Layout.fillWidth: true
            Layout.preferredHeight: searchRow.implicitHeight + 20
            radius: 16
            color: Styling.glassMaterial(root.dark)
            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                Image {
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    opacity: 0.6
                    source: Styling.symbolSource("magnifyingglass", root.primaryColor)
                    sourceSize.width: 32
                    sourceSize.height: 32
                }
                TextField {
                    id: field
                    objectName: "searchField"
                    Layout.fillWidth: true
                    placeholderText: LocalizationManager.loc("Buscar movimiento")
                    text: root.searchText
                    color: root.primaryColor
                    inputMethodHints: Qt.ImhNoPredictiveText
                    background: null
                    padding: 0
                    onTextEdited: root.searchTextEdited(text)
                    onActiveFocusChanged: {
                        if (activeFocus !== root.isSearchFocused)
                            root.searchFocusChanged(activeFocus)
                    }
                }
                Image {
                    objectName: "clearButton"
                    visible: root.searchText.length > 0
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    opacity: 0.6
                    source: Styling.symbolSource("xmark.circle.fill", root.primaryColor)
                    sourceSize.width: 32
                    sourceSize.height: 32
                    TapHandler { onTapped: root.searchCleared() }
                }
            }
        }
        Text {
            objectName: "cancelSearchButton"
            visible: root.isSearchActive
            Layout.leftMargin: 8
            text: LocalizationManager.loc("Cancelar")
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: root.accentColor
            TapHandler { onTapped: root.searchCancelled() }
        }
    }

    // Focus follows the shared state.
    onIsSearchFocusedChanged: {
        if (isSearchFocused && isSearchActive)
            field.forceActiveFocus()
        else if (!isSearchFocused && field.activeFocus)
            field.focus = false
    }
}
