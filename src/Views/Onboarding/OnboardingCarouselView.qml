import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQml.Models
import Cofrelo.Components
import Cofrelo.Import
import Cofrelo.Onboarding

// Components here are handed to loaders (the seams for the screens that come later), so they
// cannot be bound to this file (pragma ComponentBehavior: Bound).
// qmllint disable unqualified

// The onboarding cover: the themed backdrop, the pages side by side (welcome, start choice,
// accounts, budgets, objectives, recurring items, summary), moved by their buttons, by a horizontal swipe or drag and by the
// header's back control, with the header above them; the welcome page's file pick, its preview
// sheet and the import screen, the processing overlay and the alert ride on it. `finished` asks the
// presenter to mark the onboarding completed and close the cover.
Item {
    id: root
    property alias viewModel: carousel
    // The accounts and recurring-items pages.
    property Component accountsPage: accountsStep
    property Component recurringPage: recurringStep
    signal finished()

    // The arrow keys page as a swipe does (keys the focused control leaves come up to here).
    focus: true
    Keys.onLeftPressed: carousel.currentStep = carousel.currentStep - 1
    Keys.onRightPressed: carousel.currentStep = carousel.currentStep + 1

    OnboardingCarouselViewModel {
        id: carousel
        onCompletionRequested: root.finished()
    }
    readonly property OnboardingFileSelection files: carousel.fileSelection

    // Nothing reaches the tabs behind the cover.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ThemeBackground {
        anchors.fill: parent
    }

    ListView {
        id: pages
        objectName: "onboardingPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: carousel.moveDuration
        highlightMoveVelocity: -1
        boundsBehavior: Flickable.StopAtBounds
        interactive: true
        clip: true
        currentIndex: carousel.currentStep
        onCurrentIndexChanged: carousel.currentStep = currentIndex

        model: ObjectModel {
            OnboardingStep1WelcomeView {
                objectName: "welcomePage"
                width: pages.width
                height: pages.height
                onContinueTapped: carousel.takeControl()
                onImportTapped: carousel.importData()
            }
            OnboardingStep2ImportView {
                objectName: "startChoicePage"
                width: pages.width
                height: pages.height
                viewModel: OnboardingStep2ImportViewModel {
                    onContinueRequested: carousel.nextStep()
                }
            }
            Loader {
                objectName: "accountsPage"
                width: pages.width
                height: pages.height
                sourceComponent: root.accountsPage
            }
            Item {
                objectName: "budgetsPage"
                width: pages.width
                height: pages.height
                OnboardingStep4BudgetsView {
                    anchors.fill: parent
                }
                OnboardingContinueButton {
                    objectName: "budgetsContinue"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    anchors.bottomMargin: 16
                    label: LocalizationManager.loc("Continuar")
                    onClicked: carousel.continueFromPage()
                }
            }
            Item {
                objectName: "objectivesPage"
                width: pages.width
                height: pages.height
                OnboardingStep6ObjectivesView {
                    anchors.fill: parent
                }
                OnboardingContinueButton {
                    objectName: "objectivesContinue"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    anchors.bottomMargin: 16
                    label: LocalizationManager.loc("Continuar")
                    onClicked: carousel.continueFromPage()
                }
            }
            Loader {
                objectName: "recurringPage"
                width: pages.width
                height: pages.height
                sourceComponent: root.recurringPage
            }
            Item {
                objectName: "summaryPage"
                width: pages.width
                height: pages.height
                OnboardingStep7SummaryView {
                    anchors.fill: parent
                }
                OnboardingContinueButton {
                    objectName: "summaryFinish"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    anchors.bottomMargin: 16
                    label: LocalizationManager.loc("Comenzar")
                    onClicked: carousel.finishFromPage()
                }
            }
        }
    }

    OnboardingHeaderBar {
        objectName: "onboardingHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 8 + 12
        viewModel: carousel
    }

    Component {
        id: accountsStep
        OnboardingStep3AccountsView {
            viewModel: OnboardingStep3AccountsViewModel {
                onContinueRequested: carousel.continueFromPage()
            }
        }
    }
    Component {
        id: recurringStep
        OnboardingStep5RecurringView {
            viewModel: OnboardingStep5RecurringViewModel {
                onFinishRequested: carousel.continueFromPage()
            }
        }
    }

    AppFileDialog {
        id: fileDialog
        objectName: "onboardingFileDialog"
        title: LocalizationManager.loc("Importar datos")
        fileMode: FileDialog.OpenFile
        nameFilters: root.files.nameFilters
        startFolder: root.files.startFolder
        onChosen: file => root.files.handleFileSelection(file)
        onRejected: root.files.showingFilePicker = false
    }
    Connections {
        target: root.files
        function onShowingFilePickerChanged() {
            if (root.files.showingFilePicker)
                fileDialog.show()
        }
    }

    OnboardingRestoreSheet {
        flow: root.files.restore
    }

    // A recognised data file: the import screen over the whole window.
    ImportScreenSheet {
        parent: Overlay.overlay
        launcher: root.files.importScreen
    }

    OnboardingProcessingOverlay {
        anchors.fill: parent
        shown: root.files.isProcessingFile
        statusText: root.files.processingStatusText
    }

    OnboardingAlert {
        objectName: "onboardingAlert"
        presented: root.files.alert.presented
        titleText: root.files.alert.title
        messageText: root.files.alert.message
        onDismissed: root.files.alert.dismiss()
    }

    Component.onCompleted: {
        carousel.appeared()
        root.forceActiveFocus()
    }
}
