import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// A guest asks to join the user's room: Accept (only for a guest with a name worth showing) or Decline.
CommunicationNotification {
    id: notification

    readonly property var guest: rootWindow.contact
    readonly property bool nameAcceptable: guest !== null && guest !== undefined && guest.displayName.length > 2

    implicitWidth: (showAvatar ? 350 : 270) + 10

    Velloro.TextLabel {
        id: requestText
        objectName: "guestText"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 10
        font.pixelSize: notification.headerSize
        font.bold: true
        color: dornStyle.toasterText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: qsTr("%1 (guest) requests to join your room.")
                  .arg(notification.nameAcceptable ? notification.guest.displayName
                                                   : qsTr("Unknown") + rootWindow.languageChangeProperty)
              + rootWindow.languageChangeProperty
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        Velloro.TextButton {
            objectName: "guestAcceptButton"
            visible: notification.nameAcceptable
            width: 120
            height: 30
            radius: 5
            color: dornStyle.replyButton
            font.pixelSize: 14
            text: qsTr("Accept") + rootWindow.languageChangeProperty
            onClicked: {
                if (notification.session && notification.guest)
                    notification.session.handleNewGuestRequestAccepted(notification.guest.jid)
                rootWindow.close()
            }
        }
        Velloro.TextButton {
            objectName: "guestDeclineButton"
            width: 120
            height: 30
            radius: 5
            color: dornStyle.declineButton
            font.pixelSize: 14
            text: qsTr("Decline") + rootWindow.languageChangeProperty
            onClicked: {
                if (notification.session && notification.guest)
                    notification.session.handleNewGuestRequestRejected(notification.guest.jid)
                rootWindow.close()
            }
        }
    }
}
