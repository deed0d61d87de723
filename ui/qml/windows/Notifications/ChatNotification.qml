import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// An incoming chat message or file transfer: who writes, when, and what; a click anywhere opens the chat.
CommunicationNotification {
    id: notification

    readonly property var chat: session ? session.chat : null
    readonly property bool groupChat: chat !== null && (chat.isGroupChat || chat.isBroadcast)
    readonly property string header: {
        if (groupChat) {
            if (chat.isVuDevoChat)
                return qsTr("Vu Devo (%1)").arg(chat.title) + rootWindow.languageChangeProperty
            if (chat.isBroadcast)
                return commsSessionUiHelper ? commsSessionUiHelper.getFormCommunicationTitle(session) : ""
            return qsTr("Group Chat (%1)").arg(chat.title) + rootWindow.languageChangeProperty
        }
        return contact ? contact.displayName : ""
    }
    readonly property string message: {
        if (notificationType === CommsNotification.FiletransferNotification)
            return qsTr("Incoming file transfer") + rootWindow.languageChangeProperty
        if (chat && chat.reason !== "")
            return chat.reason
        if (session && session.webcollab && !groupChat)
            return qsTr("Click to open share") + rootWindow.languageChangeProperty
        return ""
    }

    onNotificationClicked: rootWindow.chatNotificationAccepted()

    Velloro.TextLabel {
        id: headerText
        objectName: "chatHeader"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 10
        font.pixelSize: notification.headerSize
        font.bold: true
        color: dornStyle.toasterText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: notification.header
    }
    Velloro.TextLabel {
        id: timeText
        objectName: "chatTime"
        anchors.top: headerText.bottom
        anchors.left: parent.left
        font.pixelSize: notification.secondRowSize
        color: dornStyle.darkText
        text: notification.chat && !isNaN(notification.chat.timestamp) ? qmlHelper.formatDateTime(notification.chat.timestamp) : ""
    }
    Velloro.TextLabel {
        id: messageText
        objectName: "chatMessage"
        anchors.top: timeText.bottom
        anchors.topMargin: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: chatIcon.width + 8
        font.pixelSize: 13
        color: dornStyle.blackText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        text: notification.message
    }
    Image {
        id: chatIcon
        width: 32
        height: 32
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -2
        anchors.bottomMargin: 8
        source: "qrc:/windows/MainWindow/chat_normal.png"
    }
}
