import QtQuick 2.15
import QtQuick.Layouts 1.15
import Velloro 2.0

// The left pane of the communications window: the participants of a group on top, and below them the places the
// video and the chat move to when the right side is taken by something larger (video, a shared screen).
Rectangle {
    id: pane
    objectName: "commsLeftPane"

    // Whether the video and the chat sit here now (the window's placement decides).
    property bool videoHere: false
    property bool chatHere: false
    property bool showParticipants: false
    readonly property alias participantsArea: participantsArea
    readonly property alias videoArea: videoArea
    readonly property alias chatArea: chatArea
    readonly property int minimumHeight: (showParticipants ? 120 : 0) + (videoHere ? 150 : 0) + (chatHere ? 200 : 0)

    color: dornStyle.lightBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Filled by the participants list of a group communication.
        Item {
            id: participantsArea
            objectName: "participantsArea"
            visible: pane.showParticipants
            Layout.fillWidth: true
            Layout.fillHeight: !pane.videoHere && !pane.chatHere
            Layout.preferredHeight: pane.videoHere || pane.chatHere ? Math.max(120, pane.height / 3) : -1
        }
        Rectangle {
            visible: participantsArea.visible && (pane.videoHere || pane.chatHere)
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: dornStyle.mediumDivider
        }
        Item {
            id: videoArea
            objectName: "leftVideoArea"
            visible: pane.videoHere
            Layout.fillWidth: true
            Layout.fillHeight: !pane.chatHere
            Layout.preferredHeight: pane.chatHere ? Math.max(150, pane.height * 0.4) : -1
        }
        Item {
            id: chatArea
            objectName: "leftChatArea"
            visible: pane.chatHere
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
