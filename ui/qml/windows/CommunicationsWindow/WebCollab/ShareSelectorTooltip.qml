import QtQuick 2.15
import Velloro 2.0

// The larger preview of a display or an application under the mouse in the share selector, with its names; when
// it cannot be captured, why.
Rectangle {
    id: root
    width: 400
    height: preview.loaded ? 350 : names.height + loading.height + 40
    color: "white"
    border.width: 2
    border.color: dornStyle.mediumDivider

    property QtObject target: previewTarget
    // A display or an application has a name, a window a title.
    readonly property string targetName: !target ? "" : target.name !== undefined ? target.name
                                         : target.title !== undefined ? target.title : ""
    readonly property string applicationName: target && target.applicationName !== undefined
                                              ? target.applicationName : ""

    Connections {
        target: rootWindow
        function onPreviewTargetChanged(windowInfo) {
            preview.failed = false
            preview.loaded = false
            if (!windowInfo)
                return
            if (windowInfo.windowId !== undefined)
                preview.loadWindowImage(windowInfo.windowId)
            else if (windowInfo.type === ScrapingObject.Application)
                preview.loadApplicationImage(windowInfo.scrapingTarget)
            else
                preview.loadDisplayImage(windowInfo.scrapingTarget)
        }
    }

    Column {
        id: names
        x: 10
        y: 8
        width: parent.width - 20
        spacing: 2
        Text {
            visible: root.applicationName !== ""
            width: parent.width
            elide: Text.ElideRight
            font.family: dornStyle.fontFamily
            font.pixelSize: 13
            font.bold: true
            color: dornStyle.blackText
            text: root.applicationName
        }
        Text {
            objectName: "targetName"
            width: parent.width
            elide: Text.ElideRight
            font.family: dornStyle.fontFamily
            font.pixelSize: 13
            font.bold: root.applicationName === ""
            color: dornStyle.blackText
            text: root.targetName
        }
        Rectangle {
            width: parent.width
            height: 2
            color: dornStyle.activeBackground
        }
    }

    FutureImage {
        id: preview
        objectName: "tooltipPreview"
        property bool failed: false
        property bool loaded: false
        visible: loaded
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: names.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 10
        backgroundColor: "white"
        smooth: true
        onLoadingSuccess: loaded = true
        onLoadingFailed: failed = true
    }

    Column {
        id: loading
        objectName: "tooltipLoading"
        visible: !preview.loaded
        anchors.top: names.bottom
        anchors.topMargin: 14
        x: 10
        width: parent.width - 20
        spacing: 6
        LoadingDots {
            visible: !preview.failed
            anchors.horizontalCenter: parent.horizontalCenter
            color: dornStyle.mediumDivider
        }
        Text {
            objectName: "tooltipText"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: preview.failed ? Text.AlignLeft : Text.AlignHCenter
            font.family: dornStyle.fontFamily
            font.pixelSize: 12
            color: dornStyle.blackText
            text: (!preview.failed ? qsTr("Loading Preview")
                   : (!isAeroSupported || isAeroEnabled)
                     ? qsTr("%1 cannot be shared because the application window is minimized or not compatible with application share. Try to expand the application window or select display to share.").arg(root.targetName)
                     : qsTr("%1 cannot be shared because the application window is minimized, not compatible with application share or Aero is disabled on your Windows 7. Try to expand the application window, select display to share or enable Aero.").arg(root.targetName))
                  + rootWindow.languageChangeProperty
        }
    }
}
