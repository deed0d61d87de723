import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// The share target selector: a live preview of the chosen display or application on top, the displays and the
// applications that can be shared side by side below, and "Start Sharing" and "Cancel".
Rectangle {
    id: root
    width: 653
    height: 450
    color: dornStyle.whiteBackground

    property QtObject webCollab: session ? session.webcollab : null
    property QtObject glintHandler: session ? session.glintHandler : null
    property QtObject windowModel: webCollab ? webCollab.windowModel : null
    property QtObject currentScraper: webCollab ? webCollab.currentScraper : null
    readonly property bool shareRefused: session !== null && session.isGroup && glintHandler !== null
                                         && !glintHandler.isSessionOwner() && !glintHandler.isParticipantShareEnabled
    readonly property int margin: 10

    function choose(scraper) {
        rootWindow.hideTooltip()
        if (windowModel)
            windowModel.unSelectWindows()
        if (webCollab)
            webCollab.currentScraper = scraper
    }

    function startSharing() {
        if (!webCollab || !glintHandler)
            return
        webCollab.currentScraper = currentScraper
        if (windowModel && currentScraper === windowModel.windowScraper)
            windowModel.setWindowsForScraping()
        if (glintHandler.isSessionOwner())
            glintHandler.startShare()
        else
            glintHandler.requestSharePass()
        rootWindow.accepted()
    }

    function cancel() {
        rootWindow.reEnableAero()
        if (windowModel) {
            windowModel.rollBackWindowSelection()
            if (webCollab && webCollab.currentScraper === windowModel.windowScraper)
                windowModel.setWindowsForScraping()
        }
        rootWindow.cancelled()
    }

    onCurrentScraperChanged: {
        previewImage.loaded = false
        if (currentScraper)
            previewImage.loadFromScraper(currentScraper)
    }

    Component.onCompleted: {
        if (webCollab) {
            if (!webCollab.canStart)
                webCollab.setDefaultScraper()
            webCollab.setAero(false)
        }
    }

    Text {
        objectName: "refusalText"
        visible: root.shareRefused
        anchors.right: parent.right
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: root.margin
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.WordWrap
        font.family: dornStyle.fontFamily
        font.pixelSize: 12
        color: dornStyle.errorText
        text: qsTr("Owner has disabled sharing for participants. Sharing is view only.")
              + rootWindow.languageChangeProperty
    }

    Rectangle {
        id: previewPanel
        objectName: "previewPanel"
        visible: !root.shareRefused
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 185
        color: dornStyle.darkBackground

        Text {
            id: previewTitle
            x: root.margin
            y: 6
            font.family: dornStyle.fontFamily
            font.pixelSize: 12
            color: "white"
            text: qsTr("Preview") + rootWindow.languageChangeProperty
        }

        FutureImage {
            id: previewImage
            objectName: "previewImage"
            property bool loaded: false
            anchors.fill: parent
            anchors.margins: root.margin
            anchors.topMargin: previewTitle.y + previewTitle.height + 4
            smooth: true
            reloadInterval: 400
            backgroundColor: dornStyle.darkBackground
            onLoadingSuccess: loaded = true
        }

        Column {
            objectName: "loadingColumn"
            visible: !previewImage.loaded
            anchors.centerIn: parent
            spacing: 6
            LoadingDots {
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
            }
            Text {
                font.family: dornStyle.fontFamily
                font.pixelSize: 12
                color: "white"
                text: qsTr("Loading Preview") + rootWindow.languageChangeProperty
            }
        }
    }

    Text {
        id: listTitle
        visible: !root.shareRefused
        x: root.margin
        anchors.top: previewPanel.bottom
        anchors.topMargin: 8
        font.family: dornStyle.fontFamily
        font.pixelSize: 12
        font.bold: true
        color: dornStyle.blackText
        text: qsTr("Select Display or Application") + rootWindow.languageChangeProperty
    }

    Item {
        id: lists
        visible: !root.shareRefused
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: listTitle.bottom
        anchors.topMargin: 6
        anchors.bottom: buttonDivider.top
        anchors.leftMargin: root.margin
        anchors.rightMargin: root.margin

        GridView {
            id: displays
            objectName: "displayGrid"
            property int columns: count > 1 ? 2 : 1
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: columns * 85 + 10
            cellWidth: 85
            cellHeight: 85
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.webCollab ? root.webCollab.displayScraperModel : null
            delegate: DisplayDelegate {
                scraper: model.scraper
                marked: model.scraper === root.currentScraper
                onChosen: root.choose(model.scraper)
                onHovered: rootWindow.showTooltip(model.scraper)
                onLeft: rootWindow.hideTooltip()
            }
        }

        Rectangle {
            id: divider
            anchors.left: displays.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: dornStyle.mediumDivider
        }

        GridView {
            id: applications
            objectName: "applicationGrid"
            anchors.left: divider.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            cellWidth: 60
            cellHeight: 85
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.webCollab ? root.webCollab.applicationScraperModel : null
            delegate: ApplicationSelectorDelegate {
                scraper: model.scraper
                webCollab: root.webCollab
                marked: model.scraper === root.currentScraper
                onChosen: root.choose(model.scraper)
                onRefused: rootWindow.showTooltip(model.scraper)
                onHovered: rootWindow.showTooltip(model.scraper)
                onLeft: rootWindow.hideTooltip()
                onCaptureFailed: {
                    if (marked && root.webCollab)
                        root.webCollab.setDefaultScraper()
                }
            }
        }
    }

    Rectangle {
        id: buttonDivider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: root.margin
        height: 1
        color: dornStyle.darkDivider
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.margin
        spacing: 10

        Velloro.TextButton {
            objectName: "startSharingButton"
            width: 100
            height: 30
            font.bold: true
            enabled: root.webCollab !== null && root.webCollab.canStart && !root.shareRefused
            opacity: enabled ? 1.0 : 0.4
            text: qsTr("Start Sharing") + rootWindow.languageChangeProperty
            onClicked: root.startSharing()
        }
        Velloro.TextButton {
            objectName: "cancelButton"
            width: 100
            height: 30
            font.bold: true
            color: dornStyle.declineButton
            text: qsTr("Cancel") + rootWindow.languageChangeProperty
            onClicked: root.cancel()
        }
    }
}
