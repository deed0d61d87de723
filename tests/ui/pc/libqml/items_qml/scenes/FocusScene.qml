import QtQuick 2.3
import Velloro 2.0
import Velloro.Utils 2.0

Rectangle {
    width: 160
    height: 100
    color: "white"

    property alias handler: altHandler
    property alias list: listStandIn
    property alias container: container

    Item {
        id: container
        objectName: "container"
        anchors.fill: parent

        FocusScope {
            id: listStandIn
            objectName: "list"
            anchors.fill: parent
        }
    }

    FocusAltHandler {
        id: altHandler
        objectName: "altHandler"
        focusedObjects: [listStandIn]
    }

    TextSelectionFocusItem {
        objectName: "selectionFocus"
        selectedText: "picked words"
    }
}
