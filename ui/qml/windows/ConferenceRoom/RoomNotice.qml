import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// One line of trouble: a banner of the connectivity problems, a session or device error.
Rectangle {
    id: notice
    property alias text: label.text

    height: sizeHelper.getSize("bannerHeight")
    radius: 4
    color: dornStyle.conferenceRoomExitButtonPressed
    opacity: 0.92

    Velloro.TextLabel {
        id: label
        objectName: "noticeText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: sizeHelper.getSize("spacing")
        anchors.rightMargin: sizeHelper.getSize("spacing")
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: sizeHelper.getSize("fontSmall")
        color: dornStyle.conferenceRoomWhiteText
    }
}
