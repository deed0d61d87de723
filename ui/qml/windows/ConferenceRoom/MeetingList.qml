import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// The room calendar's meetings that have not ended, in time order: time, subject and organizer, the one running now
// marked, each with its join button.
Item {
    id: meetings
    property int fontLarge: 24
    property int fontMedium: 18
    property int fontSmall: 14

    function timeText(start, end) {
        var format = Qt.locale().timeFormat(Locale.ShortFormat).replace(":ss", "")
        return Qt.formatTime(start, format) + " \u2013 " + Qt.formatTime(end, format)
    }

    Velloro.TextLabel {
        objectName: "noMeetings"
        anchors.centerIn: parent
        visible: list.count === 0
        font.pixelSize: meetings.fontMedium
        color: dornStyle.conferenceRoomRecentsLabel
        text: qsTr("No more meetings today") + rootWindow.languageChangeProperty
    }

    ListView {
        id: list
        objectName: "meetingRows"
        anchors.fill: parent
        clip: true
        spacing: sizeHelper.getSize("spacing") / 2
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.calendarEventModel

        delegate: Rectangle {
            objectName: "meetingRow"
            width: list.width
            height: sizeHelper.getSize("rowHeight")
            radius: 4
            color: model.inProgress ? dornStyle.conferenceRoomDialpadButtonNormal : "transparent"
            border.width: 1
            border.color: dornStyle.conferenceRoomSliderColor

            Rectangle {
                visible: model.inProgress
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 6
                radius: 3
                color: dornStyle.conferenceRoomButtonActive
            }

            Column {
                anchors.left: parent.left
                anchors.leftMargin: sizeHelper.getSize("spacing") + 6
                anchors.right: joinButton.left
                anchors.rightMargin: sizeHelper.getSize("spacing")
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Velloro.TextLabel {
                    objectName: "meetingTime"
                    font.pixelSize: meetings.fontSmall
                    color: model.inProgress ? dornStyle.conferenceRoomHighlightText : dornStyle.conferenceRoomWhiteText
                    text: meetings.timeText(model.startTime, model.endTime)
                          + (model.inProgress ? "   " + qsTr("Now") + rootWindow.languageChangeProperty : "")
                }
                Velloro.TextLabel {
                    objectName: "meetingSubject"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: meetings.fontMedium
                    font.bold: true
                    color: dornStyle.conferenceRoomWhiteText
                    text: model.subject
                }
                Velloro.TextLabel {
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: meetings.fontSmall
                    color: dornStyle.conferenceRoomWhiteText
                    opacity: 0.7
                    text: model.details !== "" ? model.organizer + " \u00b7 " + model.details : model.organizer
                }
            }

            RoomButton {
                id: joinButton
                objectName: "joinButton"
                anchors.right: parent.right
                anchors.rightMargin: sizeHelper.getSize("spacing")
                anchors.verticalCenter: parent.verticalCenter
                active: model.inProgress
                text: qsTr("Join") + rootWindow.languageChangeProperty
                onClicked: rootWindow.joinRoom(model.contact, true)
            }
        }
    }
}
