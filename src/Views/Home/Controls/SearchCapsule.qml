import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// The search capsule that takes the cluster's place while searching: magnifier, the text
// field (its focus follows the screen's search focus both ways), a clear button while there
// is text, and "Cancelar".
Item {
    id: root
    objectName: "searchCapsule"
    property DashboardSearchController search: null
    property color accent: Styling.defaultThemeColor
    implicitHeight: 44
    // The narrowest the capsule may be: its fixed parts (the clear button counted) and room for
    // a typed word of some twelve letters.
    readonly property real minimumWidth: row.anchors.leftMargin + row.anchors.rightMargin + magnifier.implicitWidth
        + clear.implicitWidth + cancel.implicitWidth + cancel.Layout.leftMargin + 3 * row.spacing + sampleWord.advanceWidth

    TextMetrics {
        id: sampleWord
        font: field.font
        text: "Supermercados"
    }

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "capsule"
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 6

        AppIconView {
            id: magnifier
            Layout.alignment: Qt.AlignVCenter
            opacity: 0.6
            icon: "magnifyingglass"
            defaultIcon: "magnifyingglass"
            symbolSize: 16
            color: Styling.foregroundColor
        }
        TextField {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            placeholderText: LocalizationManager.loc("Buscar movimiento")
            placeholderTextColor: Styling.colorWithOpacity(Styling.foregroundColor, 0.45)
            text: root.search ? root.search.searchText : ""
            color: Styling.foregroundColor
            font.pixelSize: 17
            background: null
            padding: 0
            onTextEdited: if (root.search) root.search.searchText = text
            onActiveFocusChanged: {
                if (root.search && activeFocus !== root.search.isSearchFocused)
                    root.search.isSearchFocused = activeFocus
            }
        }
        AppIconView {
            id: clear
            objectName: "searchClearButton"
            Layout.alignment: Qt.AlignVCenter
            visible: field.text.length > 0
            opacity: 0.6
            icon: "xmark.circle.fill"
            defaultIcon: "xmark.circle.fill"
            symbolSize: 16
            color: Styling.foregroundColor
            TapHandler { onTapped: root.search.clearSearch() }
        }
        Text {
            id: cancel
            objectName: "searchCancelButton"
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 4
            text: LocalizationManager.loc("Cancelar")
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: root.accent
            TapHandler { onTapped: root.search.cancelSearch() }
        }
    }

    // The field holds the keyboard focus exactly while the screen says so.
    function applyFocus() {
        if (!search)
            return
        if (search.isSearchFocused && !field.activeFocus)
            field.forceActiveFocus()
        else if (!search.isSearchFocused && field.activeFocus)
            field.focus = false
    }
    Connections {
        target: root.search
        function onSearchFocusedChanged() { root.applyFocus() }
    }
    Component.onCompleted: applyFocus()
}
