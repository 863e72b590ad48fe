import QtQuick
import Cofrelo.Components
import Cofrelo.Review

// The Wallet settings page's four sheets on one presenter: the card link, the new card, the
// rule and the new rule, each while the page asks for it. A swipe down, a backdrop tap or Esc
// closes the one shown without writing.
// The sheet contents are components handed to the presenter's loader; they reach this file's
// ids through its context.
// qmllint disable unqualified
Item {
    id: page
    property LinkedCardsSettingsViewModel viewModel: null
    property color themeColor: Styling.surfaceThemeColor
    // The open link and rule sheets' records (empty while closed).
    readonly property var editedMapping: viewModel ? viewModel.mappingToEdit : ({})
    readonly property var editedRule: viewModel ? viewModel.ruleToEdit : ({})

    SheetPresenter {
        id: sheets
        objectName: "linkedCardsSheetPresenter"
        anchors.fill: parent
        readonly property string shown: page.viewModel === null ? ""
            : page.editedMapping.id !== undefined ? "mapping"
            : page.viewModel.showingAddCardSheet ? "addCard"
            : page.editedRule.id !== undefined ? "rule"
            : page.viewModel.showingAddRuleSheet ? "addRule" : ""
        presented: shown !== ""
        detents: shown === "mapping" || shown === "rule" ? ["medium", "large"] : ["medium"]
        onCloseRequested: {
            page.viewModel.dismissMappingSheet()
            page.viewModel.cancelAddCard()
            page.viewModel.dismissRuleSheet()
            page.viewModel.cancelAddRule()
        }
        contentComponent: shown === "mapping" ? mappingSheet : shown === "addCard" ? addCardSheet
            : shown === "rule" ? ruleSheet : shown === "addRule" ? addRuleSheet : null
    }

    Component {
        id: mappingSheet
        EditMappingSheetView {
            width: sheets.width
            height: sheets.sheetHeight - 14
            themeColor: page.themeColor
            name: page.editedMapping.name ?? ""
            selectedId: page.editedMapping.accountId ?? ""
            options: page.viewModel.accountOptions
            onPicked: id => page.viewModel.selectMappingAccount(id)
            onDone: page.viewModel.dismissMappingSheet()
        }
    }
    Component {
        id: addCardSheet
        AddCardSheetView {
            width: sheets.width
            height: sheets.sheetHeight - 14
            themeColor: page.themeColor
            viewModel: page.viewModel
            options: page.viewModel.accountOptions
            message: page.viewModel.errorMessage
            onSaved: (name, id) => page.viewModel.saveCard(name, id)
            onCancelled: page.viewModel.cancelAddCard()
        }
    }
    Component {
        id: ruleSheet
        EditCategoryRuleSheetView {
            width: sheets.width
            height: sheets.sheetHeight - 14
            themeColor: page.themeColor
            name: page.editedRule.pattern ?? ""
            selectedId: page.editedRule.categoryId ?? ""
            options: page.viewModel.categoryOptions
            onPicked: id => page.viewModel.selectRuleCategory(id)
            onDone: page.viewModel.dismissRuleSheet()
        }
    }
    Component {
        id: addRuleSheet
        AddCategoryRuleSheetView {
            width: sheets.width
            height: sheets.sheetHeight - 14
            themeColor: page.themeColor
            viewModel: page.viewModel
            options: page.viewModel.categoryOptions
            message: page.viewModel.errorMessage
            onSaved: (name, id) => page.viewModel.saveRule(name, id)
            onCancelled: page.viewModel.cancelAddRule()
        }
    }
}
