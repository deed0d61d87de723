import QtQuick 2.15
import QtWebEngine 1.10
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The web button's page inside the main window: a small tool bar (back, forward, reload) above the web view that
// shows the helper's resolved address. Pages that open new windows go to the browser; the program's own links
// leave through the helper. The main window loads this file only while the view is current.
Item {
    id: view

    readonly property var handler: rootWindow.webButtonHandler
    readonly property var helper: rootWindow.webButtonUiHelper
    // The last load failed (the text of the failure stays until the next load starts).
    property bool failed: false
    property string failure: ""
    // A reload waits for a fresh login token; the address it resolves to may be the one shown already.
    property bool awaitingToken: false
    property string addressBeforeToken: ""

    function reload() {
        if (!helper)
            return
        if (helper.unresolvedUrl !== "" && helper.isLoginTokenRequired(helper.unresolvedUrl)) {
            awaitingToken = true
            addressBeforeToken = helper.url
            helper.handleLink(helper.unresolvedUrl, true)
        } else {
            web.reload()
        }
    }

    Connections {
        target: view.handler
        ignoreUnknownSignals: true
        // The helper took the token first (it was connected before the scene): when the address came out the same,
        // the page is fetched again all the same.
        function onLoginTokenReceived(requestId, token) {
            if (!view.awaitingToken)
                return
            view.awaitingToken = false
            if (view.helper && view.helper.url === view.addressBeforeToken)
                web.reload()
        }
    }

    Rectangle {
        id: toolBar
        objectName: "webButtonToolBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 30
        color: dornStyle.bottomBarBackground

        Row {
            id: navigation
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Repeater {
                model: [
                    { name: "webButtonBack", image: "wb_back.svg" },
                    { name: "webButtonForward", image: "wb_forward.svg" },
                    { name: "webButtonReload", image: "wb_reload.svg" }
                ]
                delegate: Rectangle {
                    id: toolButton
                    objectName: modelData.name
                    readonly property bool available: index === 0 ? web.canGoBack
                                                      : index === 1 ? web.canGoForward
                                                                    : view.helper !== null && view.helper.url !== ""
                    width: 26
                    height: 24
                    radius: 3
                    color: toolMouse.containsMouse && available ? dornStyle.hoverBackground : "transparent"
                    Image {
                        anchors.centerIn: parent
                        source: modelData.image
                        sourceSize: Qt.size(16, 16)
                        opacity: toolButton.available ? 1 : 0.35
                    }
                    ToolTip {
                        id: toolTip
                    }
                    MouseArea {
                        id: toolMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: toolButton.available
                        onClicked: {
                            if (index === 0)
                                web.goBack()
                            else if (index === 1)
                                web.goForward()
                            else
                                view.reload()
                        }
                        onContainsMouseChanged: {
                            if (!containsMouse) {
                                toolTip.hideToolTip()
                                return
                            }
                            toolTip.showToolTip(index === 0 ? qsTr("Back") : index === 1 ? qsTr("Forward")
                                                                                         : qsTr("Reload"))
                        }
                    }
                }
            }
        }

        Velloro.TextLabel {
            objectName: "webButtonTitle"
            anchors.left: navigation.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: 12
            color: dornStyle.darkText
            text: web.title !== "" ? web.title : (view.handler ? view.handler.title : "")
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: dornStyle.hoverBackground
        }

        // How far the page has loaded.
        Rectangle {
            objectName: "webButtonProgress"
            anchors.bottom: parent.bottom
            height: 2
            width: parent.width * web.loadProgress / 100
            visible: web.loading
            color: dornStyle.activeIndicator
        }
    }

    WebEngineView {
        id: web
        objectName: "webButtonWebView"
        anchors.top: toolBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        url: view.helper ? view.helper.url : ""
        visible: !view.failed

        onLoadingChanged: {
            if (loadRequest.status === WebEngineView.LoadStartedStatus) {
                view.failed = false
                view.failure = ""
            } else if (loadRequest.status === WebEngineView.LoadFailedStatus
                       && loadRequest.errorDomain !== WebEngineView.NoErrorDomain) {
                view.failed = true
                view.failure = loadRequest.errorString
            }
        }
        // The program's own links leave through the helper; the page stays.
        onNavigationRequested: {
            if (view.helper && view.helper.isDorn(request.url.toString())) {
                request.action = WebEngineNavigationRequest.IgnoreRequest
                view.helper.dornLinkClicked(request.url.toString())
            }
        }
        // Pages that want a window of their own get the browser.
        onNewViewRequested: {
            if (view.helper)
                view.helper.handleLink(request.requestedUrl.toString(), false)
        }
    }

    // Nothing to show yet: the address is being resolved (a login token is on its way).
    Velloro.TextLabel {
        objectName: "webButtonWaiting"
        anchors.centerIn: web
        visible: !view.failed && (!view.helper || view.helper.url === "")
        font.pixelSize: 12
        color: dornStyle.mediumText
        text: qsTr("Loading...") + rootWindow.languageChangeProperty
    }

    Column {
        objectName: "webButtonFailure"
        anchors.centerIn: web
        width: web.width - 40
        spacing: 6
        visible: view.failed

        Velloro.TextLabel {
            objectName: "webButtonFailureText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            font.bold: true
            color: dornStyle.darkText
            text: (view.helper ? view.helper.getTooltip(2) : "") + rootWindow.languageChangeProperty
        }
        Velloro.TextLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: dornStyle.mediumText
            text: view.failure
        }
        Velloro.TextButton {
            objectName: "webButtonTryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Try Again") + rootWindow.languageChangeProperty
            onClicked: view.reload()
        }
    }
}
