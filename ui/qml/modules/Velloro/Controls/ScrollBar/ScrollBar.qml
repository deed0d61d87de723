import QtQuick 2.3

// A vertical scroll bar for a list or a flickable. It shows only while the content is taller than the view; its
// slider is at least 30 pixels high, follows the content, and fades away 400 ms after the last movement.
Item {
    id: root

    property var flickableArea: null
    readonly property real areaHeightRatio: flickableArea && flickableArea.contentHeight > 0
                                            ? flickableArea.height / flickableArea.contentHeight : 1.0
    // The part of the content the slider's travel stands for.
    readonly property real sliderPositionScaler: areaHeightRatio < 1.0 ? 1.0 - areaHeightRatio : 1.0
    readonly property real position: flickableArea && areaHeightRatio < 1.0
                                     ? (flickableArea.visibleArea.yPosition / sliderPositionScaler)
                                       * (height - slider.height) : 0
    property color sliderColor: dornStyle.sliderColor
    property bool usedWithListView: true
    property bool visibilityOverride: false
    property int sliderRightMargin: 5

    readonly property bool sliderDragged: sliderMouse.drag.active
    readonly property bool sliderStaysVisible: barMouse.containsMouse || barMouse.pressed || sliderMouse.pressed
                                          || (flickableArea !== null && flickableArea.moving === true)

    signal scrollEnded

    width: 11
    visible: areaHeightRatio < 1.0 || visibilityOverride
    clip: true

    function showSlider() {
        fade.stop()
        slider.opacity = 0.7
    }

    onPositionChanged: {
        if (sliderDragged)
            return
        slider.y = Math.round(position)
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
            if (!flickableArea || flickableArea.contentHeight <= 0)
                return
            flickableArea.contentY = (mouse.y / areaHeightRatio) * (flickableArea.contentHeight - root.height)
                                     / flickableArea.contentHeight
            root.scrollEnded()
        }
    }

    Rectangle {
        id: slider
        objectName: "slider"
        x: 0
        width: root.width - sliderRightMargin
        height: Math.max(30, Math.floor(areaHeightRatio * root.height))
        radius: 3
        color: root.sliderColor
        opacity: 0

        onYChanged: {
            if (!flickableArea)
                return
            if (root.sliderDragged) {
                root.followSlider()
            } else if (usedWithListView && (y <= 0 || !isFinite(y)) && flickableArea.positionViewAtIndex !== undefined) {
                flickableArea.positionViewAtIndex(0, ListView.Beginning)
            }
        }

        MouseArea {
            id: sliderMouse
            anchors.fill: parent
            drag.target: slider
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: Math.max(0, root.height - slider.height)
        }
    }

    // Moves the content to where the dragged slider points.
    function followSlider() {
        var travel = root.height - slider.height
        if (usedWithListView && flickableArea.positionViewAtIndex !== undefined) {
            if (slider.y >= travel - 1)
                flickableArea.positionViewAtIndex(flickableArea.count - 1, ListView.Beginning)
            else
                flickableArea.positionViewAtIndex(Math.floor(slider.y / root.height * flickableArea.count),
                                                  ListView.Beginning)
        } else if (travel > 0) {
            flickableArea.contentY = slider.y / travel * (flickableArea.contentHeight - root.height)
        }
        root.scrollEnded()
    }
}
