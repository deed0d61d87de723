import QtQuick 2.15

// The short notice that the desktop is now shared.
Rectangle {
    width: 370
    height: 80
    color: "white"
    opacity: 0.7

    Text {
        objectName: "noticeText"
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        lineHeight: 1.5
        font.family: dornStyle.fontFamily
        font.pixelSize: 12
        color: dornStyle.blackText
        text: qsTr("You are now sharing your desktop. Stop the sharing from the communications window.")
              + rootWindow.languageChangeProperty
    }
}
