import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The left pane's web button: the provider's page, under the provider's title. A left click opens the web-button
// view (which decides whether the page opens inside the window or in the browser); the tool tip is the handler's
// own, else the text of its error state.
Rectangle {
    id: button
    objectName: "webButton"

    // The image base of the left-pane model's row.
    property string imageBase: ""
    property bool current: false
    // A click on the button while its view is current: the start address again.
    signal reopenRequested()
    readonly property var handler: rootWindow.webButtonHandler
    readonly property var helper: rootWindow.webButtonUiHelper
    readonly property bool failed: handler !== null && handler.error !== 0

    function toolTipText() {
        if (handler && handler.tooltip !== "")
            return handler.tooltip
        return helper ? helper.getTooltip(handler ? handler.error : 0) : qsTr("Links")
    }

    color: buttonMouse.containsMouse ? dornStyle.hoverBackground : "transparent"

    Rectangle {
        visible: button.current
        width: parent.width
        height: 3
        color: dornStyle.activeIndicator
    }

    Row {
        anchors.centerIn: parent
        spacing: 4
        width: Math.min(implicitWidth, button.width - 6)

        Image {
            objectName: "webButtonImage"
            anchors.verticalCenter: parent.verticalCenter
            source: button.imageBase !== "" ? button.imageBase + (button.current ? "_active.svg" : ".svg") : ""
            sourceSize: Qt.size(16, 16)
            opacity: button.failed ? 0.4 : 1
        }
        Velloro.TextLabel {
            objectName: "viewButton"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - 26)
            elide: Text.ElideRight
            font.pixelSize: 11
            font.bold: button.current
            color: button.failed ? dornStyle.mediumText : button.current ? dornStyle.highlightText : dornStyle.darkText
            text: (button.handler && button.handler.title !== "" ? button.handler.title : qsTr("Links"))
                  + rootWindow.languageChangeProperty
        }
    }

    ToolTip {
        id: buttonToolTip
    }

    MouseArea {
        id: buttonMouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            // Again on the current view: back to the start address.
            if (button.current)
                button.reopenRequested()
            else
                rootWindow.showWebLinks()
        }
        onContainsMouseChanged: {
            if (containsMouse)
                buttonToolTip.showToolTip(button.toolTipText())
            else
                buttonToolTip.hideToolTip()
        }
    }
}
