import QtQuick 2.15

// One display of the share selector: a monitor tile, marked with a check when chosen, and its name.
Item {
    id: cell
    objectName: "displayDelegate"
    property QtObject scraper: null
    property bool marked: false
    signal chosen()
    signal hovered()
    signal left()
    width: 85
    height: 85

    Rectangle {
        id: tile
        objectName: "displayTile"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5
        width: 75
        height: 50
        radius: 5
        color: cell.marked ? dornStyle.activeIndicator : dornStyle.lightBackground
        Image {
            anchors.centerIn: parent
            source: "qrc:/windows/CommunicationsWindow/WebCollab/monitor.svg"
            sourceSize: Qt.size(40, 32)
        }
        CheckMark {
            visible: cell.marked
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: -5
            anchors.bottomMargin: -5
        }
    }

    Text {
        objectName: "displayName"
        anchors.top: tile.bottom
        anchors.topMargin: 4
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        font.family: dornStyle.fontFamily
        font.pixelSize: 9
        maximumLineCount: 2
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        color: dornStyle.blackText
        text: cell.scraper ? (cell.scraper.useStaticName ? qsTr("Display %1").arg(cell.scraper.name)
                                                         : cell.scraper.name) + rootWindow.languageChangeProperty
                           : ""
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: cell.chosen()
        onEntered: hoverTimer.start()
        onExited: { hoverTimer.stop(); cell.left() }
    }
    Timer {
        id: hoverTimer
        interval: 700
        onTriggered: cell.hovered()
    }
}
