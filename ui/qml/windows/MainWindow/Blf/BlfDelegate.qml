import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// One watched line: the state lamp, the colleague's name with the state of the line, and while the line rings a
// blinking background, the pick-up button and the caller's name as tool tip. Calls can be dropped on the line; rows
// are selected with the mouse and dragged as contacts.
Rectangle {
    id: row
    objectName: "blfRow"

    property QtObject contact: null
    property bool isSelected: false
    // The selection may have changed through this row.
    signal selectionTouched()

    readonly property int blfState: contact ? contact.blfState : 0
    readonly property bool ringing: blfState === Contact.BlfIncomingCall
    readonly property string stateText: {
        if (blfState === Contact.BlfAvailable)
            return qsTr("Available") + rootWindow.languageChangeProperty
        if (blfState === Contact.BlfIncomingCall)
            return qsTr("Ringing") + rootWindow.languageChangeProperty
        if (blfState === Contact.BlfOutgoingCall || blfState === Contact.BlfBusyInCall)
            return qsTr("Busy") + rootWindow.languageChangeProperty
        return ""
    }
    // A line the service names nobody for still reads as a line.
    readonly property string name: contact && contact.name !== "" ? contact.name
                                                                   : qsTr("Unknown") + rootWindow.languageChangeProperty
    // The press that selected this row (its click then leaves the selection alone).
    property bool pressSelected: false

    color: isSelected ? dornStyle.lightActiveBackground : dornStyle.whiteBackground

    SequentialAnimation on color {
        id: blink
        running: row.ringing
        loops: Animation.Infinite
        alwaysRunToEnd: false
        ColorAnimation { from: dornStyle.whiteBackground; to: dornStyle.lightActiveBackground; duration: 600 }
        ColorAnimation { from: dornStyle.lightActiveBackground; to: dornStyle.whiteBackground; duration: 600 }
        onRunningChanged: {
            if (!running)
                row.color = Qt.binding(function() {
                    return row.isSelected ? dornStyle.lightActiveBackground : dornStyle.whiteBackground
                })
        }
    }

    Image {
        id: lamp
        objectName: "blfStateIcon"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        sourceSize.width: 10
        sourceSize.height: 10
        // A hidden window loads the new lamp once it is shown again.
        property string wanted: qmlHelper.getBlfIcon(row.blfState)
        source: ""
        Component.onCompleted: source = wanted
        onWantedChanged: if (rootWindow.visible) source = wanted
        Connections {
            target: rootWindow
            function onVisibleChanged() {
                if (rootWindow.visible)
                    lamp.source = lamp.wanted
            }
        }
    }

    Velloro.TextLabel {
        id: label
        objectName: "blfLabel"
        anchors.left: lamp.right
        anchors.leftMargin: 8
        anchors.right: pickup.visible ? pickup.left : parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: 11
        color: dornStyle.darkText
        text: row.stateText === "" ? row.name : qsTr("%1 (%2)").arg(row.name).arg(row.stateText)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: dornStyle.contactListDivider
    }

    ToolTip {
        id: callerTip
    }

    DragArea {
        id: dragArea
        anchors.fill: parent
        mimeType: "application/dorn.contact"
        acceptedMouseButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true

        onPressed: {
            row.pressSelected = false
            if (!row.isSelected) {
                blfSelectionHandler.select(index, modifiers)
                row.pressSelected = true
                row.selectionTouched()
            }
            data = blfSelectionHandler.selectionAsString()
            contacts = blfSelectionHandler.selection
        }
        onClicked: {
            if (button === Qt.RightButton) {
                if (!row.isSelected) {
                    blfSelectionHandler.select(index, 0)
                    row.selectionTouched()
                }
                if (blfSelectionHandler.selection.length === 1 && rootWindow.menuHandler)
                    rootWindow.menuHandler.showBlfContactMenu(row.contact)
                return
            }
            if (!row.pressSelected) {
                blfSelectionHandler.select(index, modifiers)
                row.selectionTouched()
            }
        }
        onDoubleClicked: {
            if (row.ringing)
                rootWindow.pickupBlfCall(row.contact)
        }
        onContainsMouseChanged: {
            if (containsMouse && row.ringing && row.contact) {
                var caller = rootWindow.getBlfAlertedContactTooltip(row.contact.id)
                if (caller !== "")
                    callerTip.showToolTip(qsTr("%1 is calling").arg(caller))
            } else {
                callerTip.hideToolTip()
            }
        }
    }

    DropArea {
        anchors.fill: parent
        keys: ["application/dorn.contact", "application/dorn.activecomm.contact"]
        onEntered: drag.accepted = blfContactsDragDropHandler.checkDropAllowed(row.contact, drag.text)
        onDropped: blfContactsDragDropHandler.handleDrop(row.contact, drop.text)
    }

    Velloro.Button {
        id: pickup
        objectName: "blfPickupButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        visible: rootWindow.allowPickup && row.ringing
        color: "transparent"
        useActiveBackground: false
        image_base: "qrc:/windows/RediVavezoded/blf_pickup"
        onClicked: rootWindow.pickupBlfCall(row.contact)
        onEntered: callerTip.showToolTip(qsTr("Answer"))
        onExited: callerTip.hideToolTip()
    }
}
