import QtQuick 2.3

// Takes the keyboard focus away from a list while Alt is held for the menu bar (when asked to) and gives it back
// 10 ms after Alt is released. Acts only while `visibleCheckObject` is set and visible.
Item {
    id: handler

    property bool wasFocused: false
    property list<QtObject> focusedObjects
    property bool noFocusWhenAltDown: false
    property QtObject visibleCheckObject: null

    function setFocus(focused) {
        for (var i = 0; i < focusedObjects.length; ++i)
            focusedObjects[i].focus = focused
    }

    function isFocused() {
        for (var i = 0; i < focusedObjects.length; ++i) {
            if (focusedObjects[i].focus)
                return true
        }
        return false
    }

    Timer {
        id: restoreTimer
        objectName: "restoreTimer"
        interval: 10
        onTriggered: handler.setFocus(true)
    }

    Connections {
        target: typeof rootWindow !== "undefined" ? rootWindow : null
        ignoreUnknownSignals: true
        function onAltPressedChanged() {
            if (!handler.visibleCheckObject || !handler.visibleCheckObject.visible)
                return
            if (rootWindow.altPressed) {
                handler.wasFocused = handler.isFocused()
                if (handler.noFocusWhenAltDown)
                    handler.setFocus(false)
            } else if (handler.wasFocused) {
                restoreTimer.restart()
            }
        }
    }
}
