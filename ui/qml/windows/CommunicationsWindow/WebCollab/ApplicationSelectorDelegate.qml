import QtQuick 2.15
import Velloro 2.0

// One application of the share selector: its icon on a tile, marked with a check when chosen, and its name. It can
// be chosen once a test picture of it was taken; until then (or after the picture failed) it is drawn faintly and a
// click explains instead.
Item {
    id: cell
    objectName: "applicationDelegate"
    property QtObject scraper: null
    property QtObject webCollab: null
    property bool marked: false
    readonly property var pid: scraper ? scraper.scrapingTarget : 0
    readonly property bool selectable: probe.succeeded
    signal chosen()
    signal refused()
    signal hovered()
    signal left()
    signal captureFailed()
    width: 60
    height: 85
    opacity: selectable ? 1.0 : 0.2

    Rectangle {
        id: tile
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5
        width: 50
        height: 50
        radius: 5
        color: cell.marked ? dornStyle.activeIndicator : dornStyle.lightBackground
        Image {
            id: icon
            objectName: "applicationIcon"
            anchors.centerIn: parent
            width: 32
            height: 32
            cache: false
            source: "image://previews/appicons/" + cell.pid
        }
        CheckMark {
            visible: cell.marked
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: -5
            anchors.bottomMargin: -5
        }
    }

    Connections {
        target: cell.webCollab ? cell.webCollab.applicationIcons : null
        function onIconLoaded(loadedPid) {
            if (loadedPid === cell.pid)
                icon.source = "image://previews/appicons/" + cell.pid + "/" + Math.random()
        }
    }

    Text {
        objectName: "applicationName"
        anchors.top: tile.bottom
        anchors.topMargin: 4
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        font.family: dornStyle.fontFamily
        font.pixelSize: 9
        maximumLineCount: 2
        wrapMode: Text.WrapAnywhere
        elide: Text.ElideRight
        color: dornStyle.blackText
        text: cell.scraper ? cell.scraper.name : ""
    }

    FutureImage {
        id: probe
        property bool succeeded: false
        property bool loadingFailed: false
        visible: false
        width: 1
        height: 1
        onLoadingSuccess: {
            succeeded = true
            console.log("FutureImage: Loading success application " + (cell.scraper ? cell.scraper.name : ""))
        }
        onLoadingFailed: {
            loadingFailed = true
            console.log("FutureImage: Loading failed application " + (cell.scraper ? cell.scraper.name : ""))
            cell.captureFailed()
        }
        Component.onCompleted: loadApplicationImage(cell.pid)
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            hoverTimer.stop()
            if (cell.selectable)
                cell.chosen()
            else
                cell.refused()
        }
        onEntered: hoverTimer.start()
        onExited: { hoverTimer.stop(); cell.left() }
    }
    Timer {
        id: hoverTimer
        interval: 700
        onTriggered: cell.hovered()
    }
}
