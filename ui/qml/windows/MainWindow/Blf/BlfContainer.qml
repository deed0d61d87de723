import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The Redi Vavezoded window: the watched lines, 26 pixels each; the window grows with them up to ten and a half
// lines, then the list scrolls.
Rectangle {
    id: root

    readonly property int delegateHeight: 26
    property int minimumHeight: delegateHeight

    width: 250
    height: minimumHeight
    color: dornStyle.whiteBackground

    function itemCountChanged() {
        minimumHeight = delegateHeight * Math.min(list.count, 10.5)
        rootWindow.resizeWindow()
    }

    Component.onCompleted: itemCountChanged()

    Rectangle {
        id: divider
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: dornStyle.darkDivider
    }

    ListView {
        id: list
        objectName: "blfList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right
        clip: true
        focus: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationWraps: false
        highlightMoveDuration: 1
        currentIndex: -1
        model: blfSelectionModel

        // Bumped when the selection may have changed, so that the rows work out their colour again.
        property int selectionRevision: 0

        onCountChanged: root.itemCountChanged()
        onCurrentIndexChanged: {
            if (blfSelectionHandler.currentIndex !== currentIndex)
                blfSelectionHandler.currentIndex = currentIndex
        }

        Connections {
            target: blfSelectionHandler
            function onCurrentIndexChanged() {
                list.currentIndex = blfSelectionHandler.currentIndex
                list.selectionRevision++
            }
        }

        Keys.onReleased: {
            if (event.key === Qt.Key_Tab) {
                rootWindow.moveSelection(false)
                event.accepted = true
            } else if (event.key === Qt.Key_Backtab) {
                rootWindow.moveSelection(true)
                event.accepted = true
            }
        }

        delegate: BlfDelegate {
            width: list.width
            height: root.delegateHeight
            contact: model.contact
            isSelected: list.selectionRevision >= 0 && model.contact !== null
                        && blfSelectionHandler.selection.indexOf(model.contact) >= 0
            onSelectionTouched: list.selectionRevision++
        }
    }

    Velloro.ScrollBar {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        flickableArea: list
    }
}
