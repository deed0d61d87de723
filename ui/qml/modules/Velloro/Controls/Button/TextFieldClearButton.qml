import QtQuick 2.3

// The small round "x" that empties a text field.
Rectangle {
    id: button

    signal clicked

    width: 11
    height: 11
    radius: 5.5
    color: mouseArea.containsMouse ? dornStyle.activeBackground : dornStyle.transparentBackground
    opacity: enabled ? 1.0 : 0.6

    Text {
        anchors.centerIn: parent
        text: "x"
        font.pixelSize: 9
        font.family: dornStyle.fontFamily
        color: mouseArea.containsMouse ? dornStyle.whiteText : dornStyle.blackText
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
