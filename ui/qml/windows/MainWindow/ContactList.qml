import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The contact list: each group headed by its name, each contact with picture, presence and name, and the
// presence in words when the status display is on. A press selects through the selection handler (Ctrl adds,
// Shift extends), a double click calls or chats as the call buttons would; a right click (or the menu key) opens the
// menu of the selection, a right click on a group's heading the menu of the group. Resting the pointer on a contact
// shows its hover card. The selection can be dragged onto an active communication; Delete removes it.
Item {
    id: root

    readonly property alias count: list.count

    ListView {
        id: list
        objectName: "contactList"
        anchors.fill: parent

        // Bumped on every change of the rows, so that the group headings are worked out again.
        property int revision: 0

        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: contactModel
        currentIndex: selectionHandler ? selectionHandler.currentIndex : -1
        highlightFollowsCurrentItem: false
        // The keys move the selection from the search field too: the current row stays in sight.
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

        Keys.onPressed: {
            if (event.key === Qt.Key_Menu && menuHandler) {
                menuHandler.showPopupMenu()
                event.accepted = true
            } else if (event.key === Qt.Key_Delete) {
                rootWindow.triggerDeleteAction(event.key)
                event.accepted = true
            }
        }

        Connections {
            target: contactModel
            ignoreUnknownSignals: true
            function onRowsInserted() { list.revision++ }
            function onRowsRemoved() { list.revision++ }
            function onRowsMoved() { list.revision++ }
            function onModelReset() { list.revision++ }
            function onLayoutChanged() { list.revision++ }
        }

        delegate: Item {
            id: row
            objectName: "contactRow"

            property QtObject contact: model.contact
            readonly property QtObject presence: contact ? contact.presence : null
            readonly property int presenceState: presence ? presence.internalPresence : 0
            readonly property string groupName: list.revision >= 0 ? rootWindow.contactGroupName(index) : ""
            readonly property bool firstOfGroup: list.revision >= 0
                                                 && (index === 0 || rootWindow.contactGroupName(index - 1) !== groupName)
            readonly property string availability: rootWindow.showStatus && presenceHelper && presenceState > 0
                                                   ? presenceHelper.availabilityText(presenceState) : ""

            width: list.width
            height: contactLine.height + (heading.visible ? heading.height : 0)

            Rectangle {
                id: heading
                objectName: "groupHeading"
                visible: row.firstOfGroup && row.groupName !== ""
                width: parent.width
                height: 24
                color: dornStyle.lightBackground
                Velloro.TextLabel {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 11
                    font.bold: true
                    color: dornStyle.mediumText
                    text: row.groupName
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: dornStyle.contactListDivider
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: if (menuHandler) menuHandler.popupGroupMenu(rootWindow.contactGroup(index))
                }
            }

            Rectangle {
                id: contactLine
                anchors.top: heading.visible ? heading.bottom : parent.top
                width: parent.width
                height: 40
                color: row.ListView.isCurrentItem ? dornStyle.lightActiveBackground
                                                  : rowMouse.containsMouse ? dornStyle.hoverBackground : "transparent"

                Image {
                    id: picture
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    sourceSize.width: 28
                    sourceSize.height: 28
                    source: row.presence ? row.presence.avatarId + "/small" : ""
                    fillMode: Image.PreserveAspectFit
                }
                PresenceIndicator {
                    anchors.right: picture.right
                    anchors.bottom: picture.bottom
                    anchors.rightMargin: -2
                    anchors.bottomMargin: -2
                    width: 11
                    height: 11
                    presenceState: row.presenceState
                }
                Velloro.TextLabel {
                    objectName: "contactName"
                    anchors.left: picture.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: dornStyle.darkText
                    textFormat: Text.PlainText
                    text: (row.contact ? row.contact.name : "")
                          + (row.availability !== "" ? " (" + row.availability + ")" : "")
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.leftMargin: 48
                    anchors.right: parent.right
                    height: 1
                    color: dornStyle.contactListDivider
                }
                // The hover card shows once the pointer rests on the row a moment.
                Timer {
                    id: hoverDelay
                    objectName: "contactHoverDelay"
                    interval: 700
                    onTriggered: rootWindow.showContactMouseOver(row.contact)
                }
                MouseArea {
                    id: rowMouse
                    objectName: "contactRowMouse"
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onContainsMouseChanged: {
                        if (containsMouse) {
                            hoverDelay.restart()
                        } else {
                            hoverDelay.stop()
                            rootWindow.hideContactMouseOver()
                        }
                    }
                    drag.target: dragProxy
                    drag.threshold: 8
                    onPressed: {
                        hoverDelay.stop()
                        rootWindow.hideContactMouseOver()
                        list.forceActiveFocus()
                        // A press on a row already selected keeps the selection, so that it can be dragged.
                        if (mouse.button === Qt.LeftButton
                                && (mouse.modifiers !== Qt.NoModifier
                                    || selectionHandler.selection.indexOf(row.contact) < 0))
                            selectionHandler.select(index, mouse.modifiers)
                        if (mouse.button === Qt.LeftButton) {
                            // The drag starts under the pointer.
                            var point = mapToItem(root, mouse.x, mouse.y)
                            dragProxy.x = point.x
                            dragProxy.y = point.y
                            dragProxy.ids = ""
                        }
                    }
                    onReleased: {
                        if (dragProxy.Drag.active) {
                            dragProxy.Drag.drop()
                            dragProxy.Drag.active = false
                            return
                        }
                        // A plain click on one of several selected rows leaves that row alone selected.
                        if (mouse.button === Qt.LeftButton && mouse.modifiers === Qt.NoModifier
                                && selectionHandler.selection.length > 1)
                            selectionHandler.select(index, 0)
                    }
                    onClicked: {
                        // A right click on a row outside the selection selects that row first.
                        if (mouse.button !== Qt.RightButton)
                            return
                        if (selectionHandler.selection.indexOf(row.contact) < 0)
                            selectionHandler.select(index, 0)
                        if (menuHandler)
                            menuHandler.showPopupMenu()
                    }
                    onDoubleClicked: {
                        if (mouse.button === Qt.LeftButton)
                            rootWindow.triggerSelectionDefaultAction()
                    }
                    onPositionChanged: {
                        if (drag.active && !dragProxy.Drag.active) {
                            dragProxy.ids = selectionHandler.selectionAsString()
                            dragProxy.Drag.active = dragProxy.ids !== ""
                        }
                    }
                }
            }
        }

    }

    // What a drag of the selection carries: the ids of the selected contacts.
    Item {
        id: dragProxy
        objectName: "contactDrag"
        property string ids: ""
        readonly property bool containsContacts: true
        width: 1
        height: 1
        Drag.keys: ["contacts"]
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: 0
    }

    Velloro.ScrollBar {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        flickableArea: list
    }
}
