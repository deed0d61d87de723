import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The chat of a communication: its messages, information lines and file transfers in time order, who is typing,
// and the line the user writes in (Enter sends, Shift+Enter starts a new line).
Rectangle {
    id: chatWidget
    objectName: "chatPart"

    property var session: null
    readonly property var chat: session ? session.chat : null
    readonly property bool hasChat: chat !== null && chat !== undefined
    // The chat had the keyboard when it last moved between the panes: it takes it again.
    property bool hadFocus: false

    color: dornStyle.whiteBackground

    // Sends what the user typed; text of blanks only stays where it is.
    function sendTypedMessage() {
        var text = messageInput.text
        if (!chatWidget.chat || text.trim() === "")
            return
        chatWidget.chat.sendMessage(text)
        // The cursor leaves the end of the text before the text goes, so that it never points past it.
        messageInput.cursorPosition = 0
        messageInput.remove(0, messageInput.length)
    }

    // Asked to pick a file to send (the window's file request); whoever offers the picker listens.
    signal fileDialogRequested()
    function openFileDialog() {
        fileDialogRequested()
    }

    // Moved to the other pane: the writing line keeps the keyboard it had.
    onParentChanged: {
        if (hadFocus)
            messageInput.forceActiveFocus()
    }
    Connections {
        target: messageInput
        function onActiveFocusChanged() {
            if (messageInput.activeFocus)
                chatWidget.hadFocus = true
        }
    }

    ListView {
        id: messages
        objectName: "chatMessages"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: typingNotice.top
        anchors.margins: 10
        clip: true
        spacing: 8
        // The chat's rows in time order: messages, information lines and file transfers.
        model: rootWindow.messageModel
        onCountChanged: positionViewAtEnd()
        delegate: Item {
            id: row
            readonly property int kind: model.itemType
            // Chat rows count 1 as incoming; file transfers count 0 as incoming.
            readonly property bool incoming: kind === 2 ? model.direction === 0 : model.direction === 1
            width: messages.width
            height: kind === 3 ? 0 : kind === 1 ? info.height + 4 : bubble.height + sender.height + 2
            visible: kind !== 3

            Velloro.TextLabel {
                id: info
                objectName: "chatInfoLine"
                visible: row.kind === 1
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 11
                font.italic: true
                color: dornStyle.darkText
                textFormat: Text.PlainText
                text: row.kind === 1 ? (model.display || "") : ""
            }
            Velloro.TextLabel {
                id: sender
                visible: row.kind === 0 || row.kind === 2
                anchors.left: row.incoming ? parent.left : undefined
                anchors.right: row.incoming ? undefined : parent.right
                font.pixelSize: 11
                color: dornStyle.darkText
                textFormat: Text.StyledText
                text: (model.sender || "") + "  " + Qt.formatTime(model.timestamp, "hh:mm")
            }
            Rectangle {
                id: bubble
                visible: row.kind === 0 || row.kind === 2
                anchors.top: sender.bottom
                anchors.topMargin: 2
                anchors.left: row.incoming ? parent.left : undefined
                anchors.right: row.incoming ? undefined : parent.right
                width: Math.min(body.implicitWidth + 16, messages.width * 0.8)
                height: body.paintedHeight + 12
                radius: 6
                color: row.incoming ? dornStyle.lightDivider : "#fde3c4"
                Velloro.TextLabel {
                    id: body
                    objectName: "chatMessageText"
                    anchors.fill: parent
                    anchors.margins: 6
                    wrapMode: Text.Wrap
                    // Message rows come as display HTML made from escaped text; transfers as plain text.
                    textFormat: row.kind === 0 ? Text.RichText : Text.PlainText
                    font.pixelSize: 13
                    color: dornStyle.blackText
                    text: row.kind === 2 ? qsTr("File: %1").arg(model.display || "") + rootWindow.languageChangeProperty
                                         : (model.display || "")
                    onLinkActivated: Qt.openUrlExternally(link)
                }
            }
        }
    }

    // Who is typing now.
    Velloro.TextLabel {
        id: typingNotice
        objectName: "chatTypingNotice"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: chatInput.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        height: 18
        font.pixelSize: 11
        font.italic: true
        color: dornStyle.darkText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: {
            var model = rootWindow.messageModel
            return model && model.sourceModel ? model.sourceModel.typingNotification : ""
        }
    }

    // The message being written: Enter sends it, Shift+Enter starts a new line.
    Rectangle {
        id: chatInput
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64
        color: dornStyle.lightDivider
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: dornStyle.mediumDivider
        }
        Velloro.BackgroundTextEdit {
            id: messageInput
            objectName: "chatInput"
            anchors.left: parent.left
            anchors.right: sendButton.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 8
            fontSize: 13
            enabled: chatWidget.hasChat
            emptyText: qsTr("Type a message") + rootWindow.languageChangeProperty
            maxMessageLength: {
                var model = rootWindow.messageModel
                return model && model.sourceModel ? model.sourceModel.maxMessageLength : 0
            }
            Keys.onReturnPressed: {
                if (event.modifiers & Qt.ShiftModifier) {
                    event.accepted = false
                    return
                }
                chatWidget.sendTypedMessage()
            }
            Keys.onEnterPressed: chatWidget.sendTypedMessage()
        }
        Velloro.TextButton {
            id: sendButton
            objectName: "chatSendButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 70
            height: 30
            radius: 5
            font.pixelSize: 13
            text: qsTr("Send") + rootWindow.languageChangeProperty
            enabled: chatWidget.hasChat && messageInput.text.trim() !== ""
            onClicked: chatWidget.sendTypedMessage()
        }
    }
}
