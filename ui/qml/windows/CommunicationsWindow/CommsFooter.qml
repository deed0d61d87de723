import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import "AudioCall"

// The footer of the communications window: what the communication does (and how long the call has been
// connected), the messages not yet seen, the own-video switch of a video call, the call tools and the call's
// buttons.
Rectangle {
    id: footer
    objectName: "commsFooter"

    property var session: null
    property bool call: false
    property bool video: false
    readonly property var callObject: session ? session.call : null
    // Further call tools sit here, left of the call's buttons.
    readonly property alias callToolsArea: callToolsArea

    color: dornStyle.bottomBarBackground

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: dornStyle.mediumDivider
    }

    Row {
        id: statusRow
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        width: Math.max(0, buttons.x - x - 10)
        visible: width > 40
        clip: true

        Velloro.TextLabel {
            objectName: "commsStatus"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, statusRow.width - (durationLabel.visible ? durationLabel.width + 8 : 0))
            font.pixelSize: 12
            font.bold: true
            color: dornStyle.darkText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: {
                footer.session ? footer.session.state : 0
                footer.callObject ? footer.callObject.state : 0
                return commsSessionUiHelper ? commsSessionUiHelper.getCommunicationStatusTip(footer.session) : ""
            }
        }
        Velloro.TextLabel {
            id: durationLabel
            objectName: "footerCallDuration"
            anchors.verticalCenter: parent.verticalCenter
            visible: footer.call && duration.running
            font.pixelSize: 12
            color: dornStyle.mediumText
            text: duration.text
        }
    }

    CallDuration {
        id: duration
        call: footer.call ? footer.callObject : null
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        // What can be added to the communication: a call, video, the chat, sharing.
        Velloro.CommunicationButtons {
            objectName: "commsActionButtons"
            anchors.verticalCenter: parent.verticalCenter
            height: 30
            model: rootWindow.actionsProvider
        }
        // Messages that came while the chat was not shown; a click shows the chat.
        Rectangle {
            id: unreadBadge
            objectName: "unreadBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: rootWindow.newMessageCount > 0
            width: unreadText.implicitWidth + 16
            height: 22
            radius: 11
            color: dornStyle.declineButton
            Velloro.TextLabel {
                id: unreadText
                objectName: "unreadCount"
                anchors.centerIn: parent
                font.pixelSize: 11
                font.bold: true
                color: dornStyle.whiteText
                text: (rootWindow.newMessageCount === 1 ? qsTr("1 new message")
                                                       : qsTr("%1 new messages").arg(rootWindow.newMessageCount))
                      + rootWindow.languageChangeProperty
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (footer.session)
                        footer.session.acceptChat()
                }
            }
        }
        Velloro.TextButton {
            objectName: "ownVideoButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: footer.video
            width: implicitWidth
            height: 25
            radius: 4
            font.pixelSize: 12
            color: rootWindow.showOwnVideo ? dornStyle.activeBackground : "#4a5058"
            text: (rootWindow.showOwnVideo ? qsTr("Hide Own Video") : qsTr("Show Own Video")) + rootWindow.languageChangeProperty
            onClicked: rootWindow.showOwnVideo = !rootWindow.showOwnVideo
        }
        Row {
            id: callToolsArea
            objectName: "callToolsArea"
            anchors.verticalCenter: parent.verticalCenter
            visible: footer.call
            spacing: 6
        }
        CallControls {
            anchors.verticalCenter: parent.verticalCenter
            visible: footer.call
            session: footer.session
        }
        // The window's options menu (hold, transfer, conference, park, recording, the contact's actions, ...).
        OptionsMenuButton {
            anchors.verticalCenter: parent.verticalCenter
            height: 25
        }
    }
}
