import QtQuick
import Cofrelo.Objectives

// Tab 2: the savings objectives, loaded by its URL when the tab is built.
ObjectivesListView {
    viewModel: ObjectivesListViewModel {}
}
