import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The strip of notices across the top of the communications window: a call that waits for an answer, an
// invitation to a shared screen, a chat that cannot reach the server, an error of the share or the conference.
// The call tools' panels (add, transfer, park) are laid out in panelsArea below the notices.
Column {
    id: notices
    objectName: "commsNotices"

    property var session: null
    property bool chat: false
    readonly property var call: session ? session.call : null
    readonly property var webcollab: session ? session.webcollab : null
    readonly property alias panelsArea: panelsArea

    readonly property bool callWaiting: call !== null && call.state === Call.WaitingForUs
    readonly property bool shareInvitation: webcollab !== null && webcollab !== undefined
                                            && webcollab.state === WebcollabBase.ConfirmingJoin
    readonly property bool orphanInvitation: session ? session.hasOrphanShareInvitation : false
    readonly property bool chatOffline: chat && !rootWindow.xmppConnected
    readonly property string errorText: {
        var share = rootWindow.glintError
        if (share !== undefined && share !== "")
            return share
        var conference = rootWindow.meetMeError
        return conference !== undefined ? conference : ""
    }

    component Notice: Rectangle {
        id: notice
        property alias text: label.text
        property color tint: "#fff4d6"
        default property alias buttons: buttonRow.data
        width: notices.width
        height: 36
        color: tint
        Velloro.TextLabel {
            id: label
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: buttonRow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 12
            color: dornStyle.blackText
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: dornStyle.mediumDivider
        }
    }

    Notice {
        objectName: "callWaitingNotice"
        visible: notices.callWaiting
        text: qsTr("%1 is calling you").arg(notices.call && notices.call.callerName !== "" ? notices.call.callerName
                                                                                          : rootWindow.windowTitle2)
              + rootWindow.languageChangeProperty
        Velloro.TextButton {
            objectName: "noticeAnswerButton"
            width: 70
            height: 24
            radius: 4
            font.pixelSize: 12
            color: dornStyle.replyButton
            text: qsTr("Answer") + rootWindow.languageChangeProperty
            onClicked: notices.call.accept()
        }
        Velloro.TextButton {
            objectName: "noticeDeclineButton"
            width: 70
            height: 24
            radius: 4
            font.pixelSize: 12
            color: dornStyle.declineButton
            text: qsTr("Decline") + rootWindow.languageChangeProperty
            onClicked: notices.call.decline()
        }
    }
    Notice {
        objectName: "shareInvitationNotice"
        visible: notices.shareInvitation
        text: qsTr("You are invited to view a shared screen") + rootWindow.languageChangeProperty
        Velloro.TextButton {
            objectName: "noticeViewShareButton"
            width: 70
            height: 24
            radius: 4
            font.pixelSize: 12
            color: dornStyle.replyButton
            text: qsTr("View") + rootWindow.languageChangeProperty
            onClicked: rootWindow.webcollabNotificationAccepted()
        }
        Velloro.TextButton {
            objectName: "noticeIgnoreShareButton"
            width: 70
            height: 24
            radius: 4
            font.pixelSize: 12
            color: dornStyle.declineButton
            text: qsTr("Ignore") + rootWindow.languageChangeProperty
            onClicked: rootWindow.webcollabNotificationIgnored()
        }
    }
    Notice {
        objectName: "orphanShareNotice"
        visible: notices.orphanInvitation && !notices.shareInvitation
        text: qsTr("A screen share invitation is waiting for this communication") + rootWindow.languageChangeProperty
    }
    Notice {
        objectName: "chatOfflineNotice"
        visible: notices.chatOffline
        tint: "#fde2e1"
        text: qsTr("Chat is not connected: messages cannot be sent now") + rootWindow.languageChangeProperty
    }
    Notice {
        objectName: "errorNotice"
        visible: notices.errorText !== ""
        tint: "#fde2e1"
        text: notices.errorText
    }
    // The panels of the call tools.
    Column {
        id: panelsArea
        objectName: "noticePanelsArea"
        width: notices.width
    }
}
