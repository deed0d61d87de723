import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// An incoming call: who calls, how, and the answers (Video, Audio, Decline); the chat button turns the call into a
// chat instead.
CommunicationNotification {
    id: notification

    readonly property var call: session ? session.call : null
    readonly property bool isConferenceCall: call !== null && (call.type === Call.AudioConference
                                                               || call.type === Call.VideoConference
                                                               || call.type === Call.VexaConference)
    readonly property string header: {
        if (!call)
            return ""
        if (isGroup || isConferenceCall)
            return call.callerName !== "" ? qsTr("Group Call (%1)").arg(call.callerName) + rootWindow.languageChangeProperty
                                          : qsTr("Group Call") + rootWindow.languageChangeProperty
        if (call.executiveCall)
            return qsTr("Executive Call (%1)").arg(call.executiveName) + rootWindow.languageChangeProperty
        if (!contact)
            return call.callerName
        return contact.callDisplayName
    }
    readonly property string identity: call ? (call.executiveCall ? call.callerName : call.phoneNumber) : ""
    property var chatAction: null

    function refreshChatAction() {
        chatAction = session ? session.getAction(Action.Chat) : null
    }

    implicitWidth: (showAvatar ? 350 : 270) + (call !== null && call.isVideoCall ? answerButtons.buttonWidth + 20 : 10)
    implicitHeight: 100 + counter.height
    Component.onCompleted: refreshChatAction()

    Connections {
        target: notification.session
        ignoreUnknownSignals: true
        function onActionsChanged() { notification.refreshChatAction() }
        function onActionsProviderChanged() { notification.refreshChatAction() }
    }

    AutoAcceptanceCounter {
        id: counter
        objectName: "autoAcceptanceCounter"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        call: notification.call
    }

    Velloro.TextLabel {
        id: headerText
        objectName: "callHeader"
        anchors.top: counter.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        width: Math.min(implicitWidth, parent.width - (chatButton.visible ? chatButton.width + 8 : 0) - 10)
        font.pixelSize: notification.headerSize
        font.bold: true
        color: dornStyle.toasterText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: notification.header
    }

    Velloro.Button {
        id: chatButton
        objectName: "callChatButton"
        width: 32
        height: 32
        anchors.left: headerText.right
        anchors.leftMargin: 8
        anchors.verticalCenter: headerText.verticalCenter
        image_base: "qrc:/windows/MainWindow/chat"
        useActive: true
        visible: notification.chatAction !== null && notification.chatAction.enabled && notification.session !== null
                 && !notification.session.chatActive && !answerButtons.updatingVideo
        onClicked: {
            rootWindow.callNotificationIgnored()
            if (notification.chatAction && notification.chatAction.enabled)
                notification.chatAction.trigger()
        }
        onEntered: notification.showTooltip(qsTr("Chat") + rootWindow.languageChangeProperty)
        onExited: notification.hideTooltip()
    }

    Velloro.TextLabel {
        id: secondLine
        objectName: "callSecondLine"
        anchors.top: headerText.bottom
        anchors.topMargin: 2
        anchors.left: parent.left
        anchors.right: parent.right
        font.pixelSize: notification.secondRowSize
        color: dornStyle.blackText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: (notification.call === null || notification.call.phoneNumber === ""
               || notification.call.phoneNumber === notification.header)
              ? qsTr("Incoming call") + rootWindow.languageChangeProperty
              : qsTr("%1 - %2").arg(notification.identity).arg(qsTr("Incoming call")) + rootWindow.languageChangeProperty
    }

    CallAnswerButtons {
        id: answerButtons
        objectName: "callAnswerButtons"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        session: notification.session
        showTexts: true
        showChatButton: false
        buttonWidth: 120
        tooltipTarget: notification
        onAccepted: rootWindow.callNotificationAccepted()
        onIgnored: rootWindow.callNotificationIgnored()
    }
}
