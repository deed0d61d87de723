import QtQuick 2.3

// The output volume: a speaker that mutes and unmutes, and a small slider. A dragged volume is applied 150 ms after
// the last move; the slider never asks for more than 100. A tool tip shown while the language changes is shown
// again in the new language.
Item {
    id: root

    property var volumeHelper: undefined
    property int volume: volumeHelper ? volumeHelper.systemVolume : 0
    property bool muted: volumeHelper ? volumeHelper.systemMute : false
    property int sliderWidth: 30
    property real handlePosition: 0
    // The volume the next timer expiry sets (the last one asked for).
    property int pendingVolume: 0
    // Whether the slider's tool tip is up (from entering the slider until it is pressed or left).
    property bool __tooltipShown: false

    signal showTooltip(string text)
    signal hideTooltip()

    width: visible ? sliderArea.x + sliderArea.width : 0
    height: 12

    function placeHandle(value) {
        handlePosition = value / 100 * sliderWidth
    }
    function askForVolume(x) {
        var clamped = Math.max(0, Math.min(x, sliderWidth + 3))
        pendingVolume = Math.max(0, Math.min(100, Math.round(100 * clamped / sliderWidth)))
        applyTimer.restart()
    }
    function setVolume(value) {
        if (!volumeHelper)
            return
        volumeHelper.setSystemVolume(value)
        if (muted)
            volumeHelper.setSystemMute(false)
    }
    function toggleMute() {
        if (volumeHelper)
            volumeHelper.setSystemMute(!muted)
    }
    function tooltipText() {
        return qsTr("Volume (%1)").arg(muted ? qsTr("Muted") : volume)
    }
    function showSliderTooltip() {
        __tooltipShown = true
        showTooltip(tooltipText())
    }
    function hideSliderTooltip() {
        __tooltipShown = false
        hideTooltip()
    }

    Component.onCompleted: placeHandle(muted ? 0 : volume)
    onMutedChanged: placeHandle(muted ? 0 : volume)
    onVolumeChanged: placeHandle(volume)

    Connections {
        target: typeof rootWindow !== "undefined" ? rootWindow : null
        ignoreUnknownSignals: true
        function onLanguageChanged() {
            if (root.__tooltipShown)
                root.showTooltip(root.tooltipText())
        }
    }

    Timer {
        id: applyTimer
        objectName: "applyTimer"
        interval: 150
        onTriggered: root.setVolume(root.pendingVolume)
    }

    Image {
        id: speaker
        objectName: "speaker"
        width: 12
        height: 12
        source: root.muted || root.volume === 0 ? "qrc:/components/VolumeSlider/volume_muted.png"
                                               : "qrc:/components/VolumeSlider/volume_normal.png"
        MouseArea {
            anchors.fill: parent
            onClicked: root.toggleMute()
        }
    }

    Item {
        id: sliderArea
        objectName: "sliderArea"
        x: speaker.width + 4
        anchors.verticalCenter: speaker.verticalCenter
        width: root.sliderWidth + 3
        height: 9

        Rectangle {
            id: bar
            x: 1
            anchors.verticalCenter: parent.verticalCenter
            width: root.sliderWidth
            height: 5
            color: dornStyle.darkBackground
        }
        Rectangle {
            objectName: "barFill"
            x: bar.x
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(root.handlePosition, root.sliderWidth))
            height: 5
            color: dornStyle.activeBackground
        }
        Rectangle {
            id: handle
            objectName: "handle"
            x: root.handlePosition
            width: 3
            height: 9
            radius: 1.5
            color: dornStyle.darkBackground
        }

        MouseArea {
            id: sliderMouse
            anchors.fill: parent
            hoverEnabled: true
            onEntered: root.showSliderTooltip()
            onExited: root.hideSliderTooltip()
            onPressed: {
                root.hideSliderTooltip()
                root.askForVolume(mouse.x)
            }
            onPositionChanged: {
                if (pressed)
                    root.askForVolume(mouse.x)
            }
            onDoubleClicked: {
                applyTimer.stop()
                root.toggleMute()
            }
        }
    }
}
