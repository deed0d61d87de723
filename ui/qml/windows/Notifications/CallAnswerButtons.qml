import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The answers to an incoming call, in a centred row: Video, Audio (Accept for a call from the desk phone), Chat and
// Decline. With texts the buttons are coloured plates with their labels; without, pictures.
Row {
    id: buttons

    property var session: null
    property var call: session ? session.call : null
    property bool showTexts: true
    property bool showChatButton: false
    property int buttonWidth: 70
    property int buttonHeight: 30
    property var tooltipTarget: null

    readonly property bool updatingVideo: call ? call.videoState === Call.UpdatingVideo : false
    readonly property bool isVexaCall: call ? (call.type === Call.Vexa || call.type === Call.VexaConference) : false
    property var videoAction: null
    property var chatAction: null
    readonly property bool videoVisible: call !== null && (call.isVideoCall || updatingVideo) && videoAction !== null
                                         && videoAction.enabled
    readonly property bool chatVisible: showChatButton && chatAction !== null && chatAction.enabled
                                        && session !== null && !session.chatActive && session.contact !== null
                                        && session.contact.jid !== "" && !updatingVideo

    signal accepted()
    signal ignored()

    function refreshActions() {
        videoAction = session ? session.getAction(Action.VideoCall) : null
        chatAction = session ? session.getAction(Action.Chat) : null
    }
    function tip(text) {
        if (tooltipTarget)
            tooltipTarget.showTooltip(text)
    }
    function untip() {
        if (tooltipTarget)
            tooltipTarget.hideTooltip()
    }

    spacing: 10
    onSessionChanged: refreshActions()
    Component.onCompleted: refreshActions()

    Connections {
        target: buttons.session
        ignoreUnknownSignals: true
        function onActionsChanged() { buttons.refreshActions() }
        function onActionsProviderChanged() { buttons.refreshActions() }
    }

    component Answer: Rectangle {
        id: answer
        property alias label: labelText.text
        property string imageBase: ""
        property bool hovered: mouse.containsMouse
        signal clicked()
        signal entered()
        signal exited()

        width: buttons.buttonWidth
        height: buttons.buttonHeight
        radius: buttons.showTexts ? 5 : 0
        opacity: hovered ? 0.85 : 1.0

        Velloro.TextLabel {
            id: labelText
            anchors.centerIn: parent
            visible: buttons.showTexts
            font.pixelSize: 14
            color: dornStyle.whiteText
        }
        Image {
            anchors.centerIn: parent
            visible: !buttons.showTexts && answer.imageBase !== ""
            source: visible ? answer.imageBase + (answer.hovered ? "_hover.svg" : "_normal.svg") : ""
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: answer.clicked()
            onEntered: answer.entered()
            onExited: answer.exited()
        }
    }

    Answer {
        id: videoButton
        objectName: "answerVideoButton"
        visible: buttons.videoVisible
        color: buttons.showTexts ? dornStyle.replyButton : "transparent"
        label: qsTr("Video") + rootWindow.languageChangeProperty
        imageBase: "qrc:/windows/Notifications/reply_video"
        onClicked: {
            if (buttons.call)
                buttons.call.accept()
            buttons.accepted()
        }
        onEntered: buttons.tip(qsTr("Answer with Video") + rootWindow.languageChangeProperty)
        onExited: buttons.untip()
    }
    Answer {
        id: audioButton
        objectName: "answerAudioButton"
        visible: !buttons.updatingVideo
        color: buttons.showTexts ? dornStyle.replyButton : "transparent"
        label: (buttons.isVexaCall ? qsTr("Accept") : qsTr("Audio")) + rootWindow.languageChangeProperty
        imageBase: buttons.videoVisible ? "qrc:/windows/Notifications/reply_no_video"
                                        : "qrc:/windows/Notifications/reply_audio"
        onClicked: {
            if (buttons.call)
                buttons.call.acceptAudioOnly()
            buttons.accepted()
        }
        onEntered: buttons.tip((buttons.videoVisible ? qsTr("Answer with audio only")
                                                     : buttons.isVexaCall ? qsTr("Accept") : qsTr("Answer"))
                               + rootWindow.languageChangeProperty)
        onExited: buttons.untip()
    }
    Answer {
        id: chatButton
        objectName: "answerChatButton"
        visible: buttons.chatVisible
        color: dornStyle.activeBackground
        label: qsTr("Chat") + rootWindow.languageChangeProperty
        imageBase: "qrc:/windows/Notifications/reply_chat"
        onClicked: {
            buttons.accepted()
            if (buttons.chatAction && buttons.chatAction.enabled)
                buttons.chatAction.trigger()
        }
        onEntered: buttons.tip(qsTr("Chat") + rootWindow.languageChangeProperty)
        onExited: buttons.untip()
    }
    Answer {
        id: declineButton
        objectName: "answerDeclineButton"
        color: buttons.showTexts ? dornStyle.declineButton : "transparent"
        label: qsTr("Decline") + rootWindow.languageChangeProperty
        imageBase: "qrc:/windows/Notifications/reply_reject"
        onClicked: {
            if (buttons.call) {
                // A request for video is answered with audio only; otherwise the call is turned down.
                if (buttons.updatingVideo)
                    buttons.call.acceptAudioOnly()
                else if (buttons.isVexaCall)
                    buttons.call.decline()
                else
                    buttons.call.close()
            }
            buttons.ignored()
        }
        onEntered: buttons.tip(qsTr("Decline") + rootWindow.languageChangeProperty)
        onExited: buttons.untip()
    }
}
