import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls

// Lies over a control while its item waits for an answer: the control cannot be clicked, a white veil dims it and a
// spinner turns in its middle.
Item {
    id: busy
    objectName: "settingsBusyIndicator"

    property bool running: false

    visible: running
    z: 100

    MouseArea {
        objectName: "settingsBusyMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: dornStyle.whiteBackground
        opacity: 0.4
    }
    Controls.BusyIndicator {
        anchors.centerIn: parent
        height: Math.min(30, busy.height)
        width: height
        running: busy.running
    }
}
