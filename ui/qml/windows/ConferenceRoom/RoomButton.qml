import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// A large touch button of the room: outlined, filled while pressed; `exit` makes it the red button that ends a call.
Rectangle {
    id: button
    property alias text: label.text
    property bool exit: false
    property bool active: false
    signal clicked()

    width: Math.max(sizeHelper.getSize("buttonWidth"), label.implicitWidth + 2 * sizeHelper.getSize("spacing"))
    height: sizeHelper.getSize("buttonHeight")
    radius: height / 2
    color: exit ? (mouse.pressed ? dornStyle.conferenceRoomExitButtonPressed : dornStyle.conferenceRoomExitButtonNormal)
                : (mouse.pressed ? dornStyle.conferenceRoomButtonPressed
                                 : active ? dornStyle.conferenceRoomButtonActive : dornStyle.conferenceRoomButtonNormal)
    border.width: exit || active ? 0 : 2
    border.color: dornStyle.conferenceRoomButtonStroke
    opacity: enabled ? 1.0 : 0.4

    Velloro.TextLabel {
        id: label
        anchors.centerIn: parent
        font.pixelSize: sizeHelper.getSize("fontMedium")
        font.bold: true
        color: dornStyle.conferenceRoomWhiteText
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.clicked()
    }
}
