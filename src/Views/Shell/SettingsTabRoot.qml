import QtQuick
import Cofrelo.Accounts
import Cofrelo.AccountDetail
import Cofrelo.Backup
import Cofrelo.Categories
import Cofrelo.Review
import Cofrelo.Settings

// Components here are handed to loaders and stacks in other files, so they cannot be bound to
// this file (pragma ComponentBehavior: Bound); they reach this file's ids through its context.
// qmllint disable unqualified

// Tab 4: the settings list and the screens it opens, loaded by its URL when the tab is built.
FinanceSettingsView {
    accountsPage: accountsScreen
    categoriesPage: categoriesScreen
    appearancePage: appearanceScreen
    dataBackupPage: dataBackupScreen
    linkedCardsPage: walletSettingsScreen
    morePage: moreScreen

    // "Más" (from settings): the categories and, again, the settings list.
    Component {
        id: moreScreen
        MoreView {
            categoriesPage: categoriesScreen
            settingsPage: settingsFromMore
        }
    }
    Component {
        id: settingsFromMore
        FinanceSettingsView {
            accountsPage: accountsScreen
            categoriesPage: categoriesScreen
            appearancePage: appearanceScreen
            dataBackupPage: dataBackupScreen
            linkedCardsPage: walletSettingsScreen
        }
    }

    // The Wallet card links and merchant rules (from settings).
    Component {
        id: walletSettingsScreen
        LinkedCardsSettingsView {}
    }

    // "Datos y Respaldo" (from settings).
    Component {
        id: dataBackupScreen
        DataBackupSettingsView {}
    }

    // The appearance screen (from settings).
    Component {
        id: appearanceScreen
        AppearanceSettingsView {}
    }

    // The accounts screen (from settings) and, from its rows, one account's month.
    Component {
        id: accountsScreen
        AccountsListView {
            accountDetailPage: accountMonthScreen
        }
    }
    // The categories screen (from settings).
    Component {
        id: categoriesScreen
        CategoriesListView {}
    }
    Component {
        id: accountMonthScreen
        AccountDetailView {
            property real selectedMonthSeconds: 0
            month: selectedMonthSeconds
        }
    }
}
