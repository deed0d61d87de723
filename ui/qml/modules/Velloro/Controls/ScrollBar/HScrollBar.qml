import QtQuick 2.3

// A horizontal scroll bar for a flickable; it shows only while the content is wider than the view, its slider is at
// least 30 pixels wide, follows the content and fades away 400 ms after the last movement.
Item {
    id: root

    property var flickableArea: null
    readonly property real areaWidthRatio: flickableArea ? flickableArea.visibleArea.widthRatio : 1.0
    readonly property real sliderPositionScaler: areaWidthRatio < 1.0 ? 1.0 - areaWidthRatio : 1.0
    readonly property real position: flickableArea && areaWidthRatio < 1.0
                                     ? (flickableArea.visibleArea.xPosition / sliderPositionScaler)
                                       * (width - slider.width) : 0
    property color sliderColor: dornStyle.sliderColor
    property bool visibilityOverride: false

    readonly property bool sliderDragged: sliderMouse.drag.active
    readonly property bool sliderStaysVisible: barMouse.containsMouse || barMouse.pressed || sliderMouse.pressed
                                          || (flickableArea !== null && flickableArea.moving === true)

    signal scrollEnded

    height: 11
    visible: areaWidthRatio < 1.0 || visibilityOverride
    clip: true

    function showSlider() {
        fade.stop()
        slider.opacity = 0.7
    }

    onPositionChanged: {
        if (sliderDragged)
            return
        slider.x = Math.round(position)
        showSlider()
        if (!sliderStaysVisible)
            hideTimer.restart()
    }
    onSliderStaysVisibleChanged: {
        if (sliderStaysVisible) {
            hideTimer.stop()
            showSlider()
        } else {
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer
        objectName: "hideTimer"
        interval: 400
        onTriggered: fade.start()
    }
    NumberAnimation {
        id: fade
        target: slider
        property: "opacity"
        from: 0.7
        to: 0
        duration: 300
    }

    MouseArea {
        id: barMouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (!flickableArea || flickableArea.contentWidth <= 0)
                return
            flickableArea.contentX = (mouse.x / areaWidthRatio) * (flickableArea.contentWidth - root.width)
                                     / flickableArea.contentWidth
            root.scrollEnded()
        }
    }

    Rectangle {
        id: slider
        objectName: "slider"
        y: 0
        width: Math.max(30, areaWidthRatio * root.width)
        height: root.height - 5
        radius: 3
        color: root.sliderColor
        opacity: 0

        onXChanged: {
            if (!flickableArea || !root.sliderDragged)
                return
            var travel = root.width - slider.width
            if (travel > 0)
                flickableArea.contentX = slider.x / travel * (flickableArea.contentWidth - root.width)
            root.scrollEnded()
        }

        MouseArea {
            id: sliderMouse
            anchors.fill: parent
            drag.target: slider
            drag.axis: Drag.XAxis
            drag.minimumX: 0
            drag.maximumX: Math.max(0, root.width - slider.width)
        }
    }
}
