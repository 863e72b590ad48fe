import QtQuick
import Cofrelo.Recurring

// Tab 1: the recurring commitments. Loaded by its URL when the tab is built, so that its
// screens' QML is not compiled with the window's content.
RecurringTransactionsView {
    viewModel: RecurringTransactionsViewModel {}
}
