import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The participants of a group or Vu Devo session in name order (the user first): picture, name, moderator mark,
// whether each is in the call and muted. Rows are selected with the mouse (Ctrl and Shift as in every list); a
// right click opens the menu of the selected participants, a rest of the pointer the hover card, a double click a
// chat with the participant. The header opens the menu about the user's own participation; a refused moderator
// command shows above the list until it is dismissed.
Rectangle {
    id: pane
    objectName: "participantsPane"

    readonly property var handler: rootWindow.participantSelectionHandler
    // Bumped whenever the selection may have changed: the handler's list is no property to follow.
    property int selectionRevision: 0

    function isSelected(participant) {
        selectionRevision
        return handler !== null && participant !== null && handler.selection.indexOf(participant) >= 0
    }

    color: dornStyle.lightBackground

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: dornStyle.mediumDivider
    }

    Connections {
        target: pane.handler
        function onCurrentIndexChanged() { ++pane.selectionRevision }
    }

    Item {
        id: heading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 36
        Velloro.TextLabel {
            objectName: "participantsHeading"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: ownMenuButton.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: 13
            font.bold: true
            color: dornStyle.darkText
            text: qsTr("Participants (%1)").arg(list.count) + rootWindow.languageChangeProperty
        }
        Velloro.TextButton {
            id: ownMenuButton
            objectName: "ownParticipantMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 22
            radius: 4
            font.pixelSize: 13
            font.bold: true
            active: rootWindow.ownParticipantMenuVisible
            color: dornStyle.darkBackground
            text: "\u2026"
            onClicked: rootWindow.showOwnParticipantPopupMenu()
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: dornStyle.mediumDivider
        }
    }

    // A moderator command the server refused.
    Rectangle {
        id: errorBanner
        objectName: "meetMeErrorBanner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        visible: rootWindow.meetMeError !== ""
        height: visible ? 30 : 0
        color: dornStyle.errorBgColor
        Velloro.TextLabel {
            objectName: "meetMeErrorText"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: errorClose.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: 12
            color: dornStyle.errorText
            text: rootWindow.meetMeError
        }
        Velloro.TextButton {
            id: errorClose
            objectName: "meetMeErrorClose"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            label.color: dornStyle.errorText
            text: "\u2715"
            onClicked: rootWindow.meetMeError = ""
        }
    }

    ListView {
        id: list
        objectName: "participantsList"
        anchors.left: parent.left
        anchors.leftMargin: 1
        anchors.right: parent.right
        anchors.top: errorBanner.bottom
        anchors.bottom: parent.bottom
        clip: true
        model: rootWindow.participantsList
        delegate: Rectangle {
            id: row
            readonly property var participant: model.participant
            readonly property var person: participant ? participant.contact : null
            readonly property bool selected: pane.isSelected(participant)
            objectName: "participantRow"
            width: list.width
            height: 44
            color: selected ? dornStyle.lightActiveBackground : rowMouse.containsMouse ? dornStyle.hoverBackground
                                                                                         : "transparent"
            Image {
                id: picture
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                sourceSize.width: 30
                sourceSize.height: 30
                source: row.person && row.person.presence ? row.person.presence.avatarId + "/small"
                                                          : "qrc:/presence/avatar.png"
            }
            Column {
                anchors.left: picture.right
                anchors.leftMargin: 8
                anchors.right: marks.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Velloro.TextLabel {
                    objectName: "participantName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: dornStyle.darkText
                    textFormat: Text.PlainText
                    text: row.participant ? row.participant.name : ""
                }
                Velloro.TextLabel {
                    objectName: "participantRole"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 10
                    color: dornStyle.listSecondLineText
                    text: {
                        rootWindow.languageChangeProperty
                        if (!row.participant)
                            return ""
                        var affiliation = row.participant.chatAffiliation
                        if (affiliation === 7)
                            return qsTr("Owner")
                        if (affiliation === 6)
                            return qsTr("Moderator")
                        if (affiliation === 3 || affiliation === 4)
                            return qsTr("Guest")
                        return row.participant.inCall ? qsTr("In the call") : qsTr("In the chat")
                    }
                }
            }
            // In the call (a handset) and muted (a struck microphone).
            Row {
                id: marks
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Rectangle {
                    objectName: "participantInCall"
                    visible: row.participant !== null && row.participant.inCall
                    width: 18
                    height: 18
                    radius: 9
                    color: row.participant && row.participant.muted ? dornStyle.declineButton : dornStyle.replyButton
                    Velloro.TextLabel {
                        anchors.centerIn: parent
                        font.pixelSize: 10
                        color: dornStyle.whiteText
                        text: row.participant && row.participant.muted ? "\u2298" : "\u260E"
                    }
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.leftMargin: 48
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: dornStyle.contactListDivider
            }
            Timer {
                id: hoverDelay
                interval: 700
                onTriggered: rootWindow.showParticipantMouseOver(row.participant)
            }
            MouseArea {
                id: rowMouse
                objectName: "participantRowMouse"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onContainsMouseChanged: {
                    if (containsMouse) {
                        hoverDelay.restart()
                    } else {
                        hoverDelay.stop()
                        rootWindow.hideParticipantMouseOver()
                    }
                }
                onPressed: {
                    hoverDelay.stop()
                    rootWindow.hideParticipantMouseOver()
                    if (!pane.handler)
                        return
                    // A right click on a row outside the selection selects that row first.
                    if (mouse.button === Qt.LeftButton || !row.selected)
                        pane.handler.select(index, mouse.button === Qt.LeftButton ? mouse.modifiers : 0)
                    ++pane.selectionRevision
                }
                onClicked: {
                    if (mouse.button === Qt.RightButton && pane.handler)
                        rootWindow.showParticipantPopupMenu(pane.handler.selectionAsParticipantsList())
                }
                onDoubleClicked: {
                    if (row.participant && row.person && row.person !== rootWindow.ownContact)
                        rootWindow.triggerParticipantAction(row.participant, Action.Chat)
                }
            }
        }
    }
}
