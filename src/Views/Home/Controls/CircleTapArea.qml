import QtQuick

// A mouse area that takes only the touches inside the circle inscribed in it.
MouseArea {
    id: root
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - root.width / 2
            const dy = point.y - root.height / 2
            return dx * dx + dy * dy <= (root.width / 2) * (root.width / 2)
        }
    }
}
