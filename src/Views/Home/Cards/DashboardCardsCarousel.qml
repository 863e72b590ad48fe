import QtQuick
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.WalletCards

// The accounts stack on the home screen, fed by the screen and answering through it.
Item {
    id: root
    objectName: "dashboardCardsCarousel"
    property FinanceDashboardViewModel viewModel: null
    property alias openings: preview.openings
    implicitHeight: preview.implicitHeight

    DashboardCardsStackController {
        id: controller
        screen: root.viewModel
    }

    Binding {
        target: controller.stack
        property: "isSystemDarkMode"
        value: Styling.darkAppearance
    }

    function drawnCardsRect(): rect { return preview.drawnCardsRect() }

    WalletCardsPreview {
        id: preview
        width: root.width
        height: implicitHeight
        stack: controller.stack
    }
}
