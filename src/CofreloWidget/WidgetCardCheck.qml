import QtQuick
import Cofrelo.Components

// A settled card's check on its strip. A file of its own, made by the row's loader: a row of
// any other kind imports none of the app's components.
AppIconView {
    icon: "checkmark.circle.fill"
    symbolSize: 13
}
