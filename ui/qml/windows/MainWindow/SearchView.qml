import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The search results: the matching own contacts and each directory's matches, each group under a heading with
// its number of matches, an open or closed arrow (a click toggles it), "Searching..." while the directory is asked
// and "No matches found" when it found nothing. A click selects a match through the contact list's selection
// handler, a double click calls it, a right click opens its menu.
Item {
    id: root

    readonly property alias count: list.count

    ListView {
        id: list
        objectName: "searchList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: typeof searchGroupsModel !== "undefined" ? searchGroupsModel : null

        // The keys move the selection from the search field: the selected match stays in sight.
        Connections {
            target: selectionHandler
            ignoreUnknownSignals: true
            function onCurrentIndexChanged() {
                var row = rootWindow.searchRowOfContactRow(selectionHandler.currentIndex)
                if (row >= 0)
                    list.positionViewAtIndex(row, ListView.Contain)
            }
        }

        delegate: Loader {
            id: row
            width: list.width
            readonly property int rowIndex: index
            readonly property QtObject rowGroup: model.itemType === 0 ? model.group : null
            readonly property QtObject rowContact: model.itemType === 1 ? model.contact : null
            readonly property int rowCount: model.itemType === 0 && model.memberCount !== undefined
                                            ? model.memberCount : 0
            sourceComponent: model.itemType === 0 ? heading : match
        }
    }

    Component {
        id: heading
        Rectangle {
            objectName: "searchGroupHeading"
            readonly property QtObject group: parent.rowGroup
            readonly property bool searching: group ? group.searching : false
            height: parent.rowCount === 0 && !searching ? 46 : 24
            color: dornStyle.lightBackground

            Velloro.TextLabel {
                id: arrow
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.top: parent.top
                anchors.topMargin: 5
                font.pixelSize: 10
                color: dornStyle.mediumText
                text: group && group.open ? "\u25BE" : "\u25B8"
            }
            Velloro.TextLabel {
                id: groupName
                objectName: "searchGroupName"
                anchors.left: arrow.right
                anchors.leftMargin: 6
                anchors.top: parent.top
                anchors.topMargin: 5
                font.pixelSize: 11
                font.bold: true
                color: dornStyle.mediumText
                textFormat: Text.PlainText
                text: (group ? group.name : "") + " (" + parent.parent.rowCount + ")"
            }
            Velloro.TextLabel {
                objectName: "searchGroupSearching"
                anchors.left: groupName.right
                anchors.leftMargin: 10
                anchors.top: parent.top
                anchors.topMargin: 5
                visible: searching
                font.pixelSize: 11
                font.italic: true
                color: dornStyle.mediumText
                text: qsTr("Searching...") + rootWindow.languageChangeProperty
                SequentialAnimation on opacity {
                    running: searching
                    loops: Animation.Infinite
                    NumberAnimation { from: 1.0; to: 0.3; duration: 600 }
                    NumberAnimation { from: 0.3; to: 1.0; duration: 600 }
                }
            }
            Velloro.TextLabel {
                objectName: "searchGroupEmpty"
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                visible: parent.parent.rowCount === 0 && !searching
                font.pixelSize: 11
                color: dornStyle.mediumText
                text: qsTr("No matches found") + rootWindow.languageChangeProperty
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: dornStyle.contactListDivider
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (group) group.open = !group.open
            }
        }
    }

    Component {
        id: match
        Rectangle {
            id: line
            objectName: "searchMatch"
            readonly property QtObject contact: parent.rowContact
            // Worked out again when the contact list turns to the results (the rows may come before it does).
            readonly property int contactRow: rootWindow.isSearchView && parent.rowIndex >= 0
                                              ? rootWindow.contactRowOfSearchRow(parent.rowIndex) : -1
            readonly property bool selected: selectionHandler && contactRow >= 0
                                             && selectionHandler.currentIndex === contactRow
            readonly property QtObject presence: contact ? contact.presence : null
            height: 40
            color: selected ? dornStyle.lightActiveBackground
                            : lineMouse.containsMouse ? dornStyle.hoverBackground : "transparent"

            Image {
                id: picture
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                sourceSize.width: 28
                sourceSize.height: 28
                source: line.presence ? line.presence.avatarId + "/small" : ""
                fillMode: Image.PreserveAspectFit
            }
            Rectangle {
                anchors.fill: picture
                visible: !line.presence
                radius: 14
                color: dornStyle.contactListDivider
                Velloro.TextLabel {
                    anchors.centerIn: parent
                    font.pixelSize: 12
                    color: dornStyle.mediumText
                    textFormat: Text.PlainText
                    text: line.contact && line.contact.name.length > 0 ? line.contact.name.charAt(0).toUpperCase() : "?"
                }
            }
            Column {
                anchors.left: picture.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                Velloro.TextLabel {
                    objectName: "searchMatchName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: dornStyle.darkText
                    textFormat: Text.PlainText
                    text: line.contact ? (line.contact.name.length > 0 ? line.contact.name : line.contact.callAddress) : ""
                }
                Velloro.TextLabel {
                    width: parent.width
                    visible: text.length > 0
                    elide: Text.ElideRight
                    font.pixelSize: 10
                    color: dornStyle.mediumText
                    textFormat: Text.PlainText
                    text: line.contact ? line.contact.callAddress : ""
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 48
                anchors.right: parent.right
                height: 1
                color: dornStyle.contactListDivider
            }
            MouseArea {
                id: lineMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    if (line.contactRow < 0 || !selectionHandler)
                        return
                    if (mouse.button !== Qt.RightButton || selectionHandler.selection.indexOf(line.contact) < 0)
                        selectionHandler.select(line.contactRow, mouse.button === Qt.RightButton ? 0 : mouse.modifiers)
                    if (mouse.button === Qt.RightButton && menuHandler)
                        menuHandler.showPopupMenu()
                }
                onDoubleClicked: {
                    if (line.contactRow < 0 || !selectionHandler)
                        return
                    selectionHandler.select(line.contactRow, 0)
                    rootWindow.triggerDefaultAction()
                }
            }
        }
    }

    Velloro.ScrollBar {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        flickableArea: list
    }
}
