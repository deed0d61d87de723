import QtQuick 2.3
import Velloro 2.0

Rectangle {
    width: 120
    height: 60
    color: "white"

    function hover() { toolTip.showToolTip("From the scene") }
    function leave() { toolTip.hideToolTip() }

    ToolTip {
        id: toolTip
        objectName: "toolTip"
    }
}
