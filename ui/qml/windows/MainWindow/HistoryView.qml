import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The history: a tab per kind of entry (chats, calls, voice mails), then the entries of the chosen kind, newest
// first. Missed calls and unheard voice mails stand out; a voice mail can be deleted from its row or with Delete.
// A press selects (Ctrl adds, Shift extends), a double click calls back, a right click opens the entry's menu.
Item {
    id: root

    readonly property alias count: list.count

    function tabText(filterType) {
        if (filterType === 0)
            return qsTr("Chat")
        if (filterType === 2)
            return qsTr("Voicemail")
        return qsTr("Calls")
    }

    Rectangle {
        id: tabs
        objectName: "historyTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 30
        color: dornStyle.lightBackground

        Row {
            anchors.fill: parent
            Repeater {
                model: typeof timelinetabsSorted !== "undefined" ? timelinetabsSorted : null
                delegate: Rectangle {
                    objectName: "historyTab"
                    readonly property bool current: model.filterType === rootWindow.timelinefilterflag
                    width: tabs.width / Math.max(1, timelinetabsSorted.rowCount())
                    height: tabs.height
                    color: tabMouse.containsMouse ? dornStyle.hoverBackground : "transparent"
                    Velloro.TextLabel {
                        anchors.centerIn: parent
                        font.pixelSize: 12
                        font.bold: parent.current
                        color: parent.current ? dornStyle.highlightText : dornStyle.darkText
                        text: root.tabText(model.filterType) + rootWindow.languageChangeProperty
                    }
                    Rectangle {
                        visible: parent.current
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        color: dornStyle.activeIndicator
                    }
                    MouseArea {
                        id: tabMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: rootWindow.setFilterForTimelineTab(index)
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: dornStyle.contactListDivider
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: typeof proxyTimelineModel !== "undefined" ? proxyTimelineModel : null
        currentIndex: timelineSelectionHandler ? timelineSelectionHandler.currentIndex : -1
        highlightFollowsCurrentItem: false
        // The keys move the selection from the search field too: the current row stays in sight.
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

        Keys.onPressed: {
            if (event.key === Qt.Key_Delete) {
                rootWindow.triggerDeleteAction(event.key)
                event.accepted = true
            } else if (event.key === Qt.Key_Menu && menuHandler) {
                menuHandler.showPopupMenu(true, false)
                event.accepted = true
            }
        }

        delegate: Rectangle {
            id: row
            objectName: "historyRow"

            property QtObject entry: model.entry
            readonly property bool voiceMail: entry && entry.type === 2
            readonly property bool chat: entry && entry.type === 1
            readonly property bool missedCall: entry && entry.type === 0 && entry.missed
            readonly property bool unseen: entry && entry.newComms

            width: list.width
            height: 44
            color: row.ListView.isCurrentItem ? dornStyle.lightActiveBackground
                                              : rowMouse.containsMouse ? dornStyle.hoverBackground : "transparent"

            Rectangle {
                id: kind
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 13
                color: row.missedCall ? "#d0453b" : row.voiceMail ? "#8a5cc2" : row.chat ? "#2f7fc1" : "#3aa655"
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 12
                    color: dornStyle.whiteText
                    text: row.voiceMail ? "\u2709" : row.chat ? "\u2026" : "\u260E"
                }
            }
            Column {
                anchors.left: kind.right
                anchors.leftMargin: 10
                anchors.right: deleteButton.visible ? deleteButton.left : time.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Velloro.TextLabel {
                    objectName: "historyName"
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: row.unseen
                    color: row.missedCall ? "#c0392b" : dornStyle.darkText
                    text: row.entry ? (row.entry.contact ? row.entry.contact.name : row.entry.address) : ""
                }
                Velloro.TextLabel {
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: dornStyle.listSecondLineText
                    text: {
                        if (!row.entry)
                            return ""
                        var what = row.voiceMail ? (row.unseen ? qsTr("New voice message") : qsTr("Voice message"))
                                 : row.chat ? (row.entry.direction === 1 ? qsTr("Incoming chat") : qsTr("Outgoing chat"))
                                 : row.missedCall ? qsTr("Missed call")
                                 : row.entry.direction === 1 ? qsTr("Incoming call") : qsTr("Outgoing call")
                        return what + rootWindow.languageChangeProperty
                    }
                }
            }
            Velloro.TextLabel {
                id: time
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 11
                color: dornStyle.mediumText
                text: row.entry ? Qt.formatDateTime(row.entry.time, "ddd hh:mm") : ""
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 46
                anchors.right: parent.right
                height: 1
                color: dornStyle.contactListDivider
            }
            MouseArea {
                id: rowMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: {
                    list.forceActiveFocus()
                    if (mouse.button === Qt.LeftButton
                            || timelineSelectionHandler.selection.indexOf(row.entry) < 0)
                        timelineSelectionHandler.select(index, mouse.button === Qt.LeftButton ? mouse.modifiers : 0)
                }
                onClicked: {
                    if (mouse.button === Qt.RightButton && menuHandler)
                        menuHandler.showPopupMenu(true, row.unseen)
                }
                onDoubleClicked: rootWindow.triggerSelectionDefaultAction()
            }
            // The voice mail's own delete button, in front of the row's mouse area.
            Rectangle {
                id: deleteButton
                objectName: "deleteVoiceMail"
                visible: row.voiceMail && (rowMouse.containsMouse || deleteMouse.containsMouse
                                           || row.ListView.isCurrentItem)
                anchors.right: time.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: deleteMouse.containsMouse ? dornStyle.hoverBackground : "transparent"
                border.color: dornStyle.contactListDivider
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 12
                    color: dornStyle.mediumText
                    text: "\u2715"
                }
                MouseArea {
                    id: deleteMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (timelineSelectionHandler.selection.indexOf(row.entry) < 0)
                            timelineSelectionHandler.select(index, 0)
                        rootWindow.deleteVoiceMails()
                    }
                }
            }
        }
    }

    Velloro.TextLabel {
        objectName: "noHistory"
        anchors.centerIn: list
        visible: list.count === 0
        font.pixelSize: 12
        color: dornStyle.mediumText
        text: qsTr("No history") + rootWindow.languageChangeProperty
    }

    Velloro.ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: parent.right
        flickableArea: list
    }
}
