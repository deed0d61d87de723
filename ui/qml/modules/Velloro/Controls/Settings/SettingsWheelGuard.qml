import QtQuick 2.15

// Lies over a combo box and keeps the mouse wheel from choosing its entries: turning the wheel over the box while
// scrolling the preferences would otherwise change (and send) a value. The wheel scrolls the page instead; clicks
// pass through to the box.
MouseArea {
    id: guard
    objectName: "settingsWheelGuard"

    acceptedButtons: Qt.NoButton

    // The nearest enclosing flickable (the preferences' scroll view), found when the wheel turns.
    function flickable() {
        for (var candidate = guard.parent; candidate; candidate = candidate.parent) {
            if (candidate.contentY !== undefined && candidate.contentHeight !== undefined
                    && candidate.flick !== undefined)
                return candidate
        }
        return null
    }

    onWheel: {
        wheel.accepted = true
        var view = flickable()
        if (!view || view.contentHeight <= view.height)
            return
        var step = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 120 * 40
        view.contentY = Math.max(0, Math.min(view.contentHeight - view.height, view.contentY - step))
    }
}
