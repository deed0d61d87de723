import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The communications going on now, newest first: what each is (call, chat, sharing), with whom, and what is
// happening in it. Shown only while there is one.
Rectangle {
    id: area

    readonly property int rowHeight: 44
    readonly property int maximumRows: 4

    implicitHeight: list.count > 0 ? Math.min(list.count, maximumRows) * rowHeight + title.height : 0
    visible: list.count > 0
    color: dornStyle.lightActiveBackground
    clip: true

    Velloro.TextLabel {
        id: title
        anchors.left: parent.left
        anchors.leftMargin: 10
        height: 20
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 10
        font.bold: true
        color: dornStyle.mediumText
        text: qsTr("Active Communications") + rootWindow.languageChangeProperty
    }

    ListView {
        id: list
        objectName: "activeCommunications"
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        boundsBehavior: Flickable.StopAtBounds
        model: activeModel
        currentIndex: activeSelectionHandler ? activeSelectionHandler.currentIndex : -1
        highlightFollowsCurrentItem: false

        Keys.onPressed: {
            if (event.key === Qt.Key_Menu && menuHandler) {
                menuHandler.showActiveCommsPopupMenu(false)
                event.accepted = true
            }
        }

        delegate: Rectangle {
            id: row
            objectName: "activeCommunication"

            property QtObject session: model.activeComm
            readonly property int flags: session ? session.state : 0
            readonly property bool inCall: (flags & 2) !== 0

            width: list.width
            height: area.rowHeight
            color: row.ListView.isCurrentItem ? dornStyle.activeBackground
                                              : commMouse.containsMouse ? dornStyle.hoverBackground : "transparent"

            Rectangle {
                id: kind
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                radius: 14
                color: row.inCall ? "#3aa655" : "#2f7fc1"
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 13
                    color: dornStyle.whiteText
                    text: row.inCall ? "\u260E" : "\u2709"
                }
            }
            Column {
                anchors.left: kind.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Velloro.TextLabel {
                    objectName: "communicationTitle"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.bold: true
                    color: dornStyle.darkText
                    text: commsSessionUiHelper && row.session
                          ? commsSessionUiHelper.getFormCommunicationTitle(row.session)
                            + rootWindow.formCommunicationTitleChangeProperty
                          : ""
                }
                Velloro.TextLabel {
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: dornStyle.listSecondLineText
                    text: commsSessionUiHelper && row.session && row.flags >= 0
                          ? commsSessionUiHelper.getCommunicationStatusTip(row.session) : ""
                }
            }
            // Contacts dropped on a communication join it (or are offered a transfer or a conference).
            DropArea {
                objectName: "activeCommunicationDrop"
                anchors.fill: parent
                keys: ["contacts"]
                onEntered: {
                    drag.accepted = activeCommsDragDropHandler
                            && activeCommsDragDropHandler.checkDropAllowed(row.session, drag.source.ids, true)
                }
                onDropped: {
                    if (activeCommsDragDropHandler)
                        activeCommsDragDropHandler.handleDropOnActiveComm(row.session, drag.source.ids, true)
                    drop.accept()
                }
            }
            MouseArea {
                id: commMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    list.forceActiveFocus()
                    if (mouse.button !== Qt.RightButton || activeSelectionHandler.selection.indexOf(row.session) < 0)
                        activeSelectionHandler.select(index, mouse.button === Qt.RightButton ? 0 : mouse.modifiers)
                    if (mouse.button === Qt.RightButton && menuHandler)
                        menuHandler.showActiveCommsPopupMenu(false)
                }
            }
        }
    }
}
