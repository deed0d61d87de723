import QtQuick 2.15

// The round check mark on a chosen target.
Rectangle {
    width: 22
    height: 22
    radius: 11
    color: "white"
    Rectangle {
        anchors.centerIn: parent
        width: 18
        height: 18
        radius: 9
        color: dornStyle.activeIndicator
        Image {
            anchors.centerIn: parent
            source: "qrc:/windows/CommunicationsWindow/WebCollab/share_selectedapp.svg"
            sourceSize: Qt.size(16, 16)
        }
    }
}
