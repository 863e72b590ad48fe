import QtQuick
import Cofrelo.Components

// The gold gradient, full or soft (both colours at 18%).
DiagonalGradient {
    property bool soft: false
    startColor: soft ? Styling.goldSoft(false) : Styling.goldStart
    endColor: soft ? Styling.goldSoft(true) : Styling.goldEnd
}
