pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Budgets

// The budget search: a text field on a glass pill with a clear button while it holds text.
// Every copy of the row shows the same text; the one that owns the focus follows the
// layout's focus flag.
Item {
    id: root
    property BudgetsViewModel viewModel: null
    // This copy takes the focus when the layout asks for it.
    property bool ownsFocus: false
    readonly property BudgetsLayoutController layout: viewModel ? viewModel.layout : null
    readonly property color primary: Styling.darkAppearance ? "white" : Styling.primaryTextColor

    implicitHeight: 44

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "rect"
        cornerRadius: 22
    }

    Row {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: "magnifyingglass"
            symbolSize: 16
            color: Styling.colorWithOpacity(root.primary, 0.6)
        }

        SharedFocusTextField {
            id: field
            objectName: "budgetSearchField"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - (clear.visible ? 28 : 0) - parent.spacing
            placeholderText: LocalizationManager.loc("Buscar presupuesto")
            inputMethodHints: Qt.ImhNoPredictiveText
            color: root.primary
            background: null
            padding: 0
            text: root.viewModel ? root.viewModel.searchText : ""
            onTextEdited: root.viewModel.searchText = text
            sharedFocus: root.layout ? root.layout.isSearchFocused : false
            active: root.layout !== null && root.ownsFocus
            onSharedFocusEdited: focused => root.layout.isSearchFocused = focused
        }

        Item {
            id: clear
            objectName: "budgetSearchClear"
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            visible: root.viewModel !== null && root.viewModel.searchText !== ""
            AppIconView {
                anchors.centerIn: parent
                icon: "xmark.circle.fill"
                symbolSize: 16
                color: Styling.colorWithOpacity(root.primary, 0.6)
            }
            TapHandler {
                onTapped: root.viewModel.searchText = ""
            }
        }
    }
}
